/*
 * Starts a headless session from a test's options and answers questions about the game from its
 * front scene and its trace. events(), count() and timeOf() walk the trace lines from an index and
 * strip each time stamp first. A test takes mark() before an action and passes it as `from`, so
 * that earlier lines do not count.
 */
#include "tests/support/GameDriver.h"

#include <cstdlib>

namespace {

std::string assetDir() {
    // A TB_ASSETS that is set but empty counts as unset.
    if (const char* env = std::getenv("TB_ASSETS"); env != nullptr && *env != '\0') {
        return env;
    }
    return TB_ASSETS_DIR;
}

// "1.234 sound click.mp3" -> "sound click.mp3"
std::string_view withoutStamp(std::string_view line) {
    const auto space = line.find(' ');
    return space == std::string_view::npos ? line : line.substr(space + 1);
}

}  // namespace

GameDriver::GameDriver(const DriverOptions& options) {
    SessionOptions s;
    s.surface = options.surface;
    s.seed = options.seed;
    s.assetDir = options.assetDir.empty() ? assetDir() : options.assetDir;
    s.host = options.host;
    s.settings = options.settings;
    s.record = options.record;
    m_session = std::make_unique<HeadlessSession>(s);
    m_session->getEngine().log().setWarningsToStderr(false);
    // Done before the launch, so that the methods are already missing when the first screen comes
    // up.
    for (const std::string& m : options.missingHostMethods) {
        m_session->getPlatform().host().setMissing(m);
    }
    if (options.launch) {
        m_session->launch();
    }
}

// The screen is the scene's first child. Null when there is no front scene or it has no children.
engine::Node* GameDriver::frontScreen() const {
    const engine::Scene* scene = m_session->getEngine().director().getFrontScene();
    if (scene == nullptr || scene->getChildren().empty()) {
        return nullptr;
    }
    return scene->getChildren().front().get();
}

std::string GameDriver::screenName() const {
    const engine::Node* s = frontScreen();
    return s == nullptr ? std::string() : std::string(s->getTypeName());
}

double GameDriver::now() const {
    return engine::ticksToSeconds(m_session->getEngine().director().getTime());
}

std::vector<std::string> GameDriver::events(std::size_t from) const {
    std::vector<std::string> out;
    for (std::size_t i = from; i < lines().size(); ++i) {
        out.emplace_back(withoutStamp(lines()[i]));
    }
    return out;
}

int GameDriver::count(std::string_view event, std::size_t from) const {
    int n = 0;
    for (std::size_t i = from; i < lines().size(); ++i) {
        n += withoutStamp(lines()[i]) == event ? 1 : 0;
    }
    return n;
}

double GameDriver::timeOf(std::string_view event, std::size_t from) const {
    for (std::size_t i = from; i < lines().size(); ++i) {
        if (withoutStamp(lines()[i]) == event) {
            // strtod stops at the space after the stamp, so "1.234 sound click.mp3" gives 1.234.
            return std::strtod(lines()[i].c_str(), nullptr);
        }
    }
    return -1.0;
}
