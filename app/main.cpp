// The tindlebrook command: the game in a window, or headless on a script.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/AssetFolder.h"
#include "app/CommandLine.h"
#include "app/HeadlessSession.h"
#include "app/SettingsFile.h"
#include "engine/core/Engine.h"
#include "framework/Settings.h"

#ifdef TB_WITH_WINDOW
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/WindowRun.h"
#endif

#ifndef TB_DEFAULT_ASSETS
#define TB_DEFAULT_ASSETS "assets"
#endif
#ifndef TB_INSTALLED_ASSETS
#define TB_INSTALLED_ASSETS "../share/tindlebrook"
#endif
#ifndef TB_VERSION
#define TB_VERSION "unknown"
#endif
#ifndef TB_APP_ID
#define TB_APP_ID "tindlebrook"
#endif

namespace {

// argv0 is the program's first argument, for systems without /proc/self/exe.
std::string assetFolder(const CommandLine& cl, const char* argv0) {
    const char* env = std::getenv("TB_ASSETS");
    return chooseAssetFolder({.flag = cl.assetDir,
                              .environment = env != nullptr ? env : "",
                              .executable = runningExecutable(argv0),
                              .installedRelative = TB_INSTALLED_ASSETS,
                              .builtIn = TB_DEFAULT_ASSETS});
}

std::uint64_t seedFor(const CommandLine& cl) {
    if (cl.seed) {
        return *cl.seed;
    }
    std::random_device rd;
    const std::uint64_t seed = (std::uint64_t{rd()} << 32) ^ rd();
    std::cerr << "tindlebrook: seed " << seed << '\n';
    return seed;
}

int runHeadless(const CommandLine& cl, const char* argv0) {
    std::vector<engine::headless::ScriptCommand> commands;
    std::optional<engine::headless::ScriptError> error;
    const std::string name = cl.script == "-" ? "standard input" : cl.script;
    if (cl.script == "-") {
        error = engine::headless::parseScript(std::cin, commands);
    } else {
        std::error_code ec;
        if (std::filesystem::is_directory(cl.script, ec)) {
            std::cerr << "tindlebrook: cannot read script " << cl.script << ": it is a folder\n";
            return 1;
        }
        std::ifstream in(cl.script);
        if (!in) {
            std::cerr << "tindlebrook: cannot read script " << cl.script << '\n';
            return 1;
        }
        error = engine::headless::parseScript(in, commands);
        if (!error && in.bad()) {
            std::cerr << "tindlebrook: cannot read script " << cl.script << ": read error\n";
            return 1;
        }
    }
    if (error) {
        std::cerr << "tindlebrook: " << name << ", line " << error->line << ": " << error->message << '\n';
        return 1;
    }
    SessionOptions options;
    options.surface = {static_cast<float>(cl.width), static_cast<float>(cl.height)};
    options.seed = seedFor(cl);
    options.assetDir = assetFolder(cl, argv0);
    options.trace = &std::cout;
    // A script run is the same whatever the user has chosen: it reads no
    // settings file and keeps no change; only the flags count.
    options.settings = cl.applyTo(Settings{});
    HeadlessSession session(options);
#ifdef TB_WITH_WINDOW
    session.runner().setShotWriter([&session, dir = options.assetDir](const std::string& file) {
        return engine::sdl::writeScreenshot(session.getEngine(), dir, file);
    });
#endif
    session.launch();
    return session.runner().run(commands);
}

#ifdef TB_WITH_WINDOW
// The user's settings from their file, with the flags put over them for this run
// only: a change in the parents' corner writes the file's values with that one
// change, never the flags.
class KeptSettings {
public:
    explicit KeptSettings(const CommandLine& cl)
        : m_path(settingsFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"))) {
        if (!m_path.empty()) {
            SettingsRead read = readSettingsFile(m_path);
            m_file = read.values;
            if (read.warning) {
                std::cerr << "tindlebrook: " << *read.warning << '\n';
            }
        }
        m_run = cl.applyTo(m_file);
    }
    [[nodiscard]] const Settings& forRun() const { return m_run; }
    void keep(Setting which, bool on) {
        m_file.set(which, on);
        if (auto err = writeSettingsFile(m_path, m_file)) {
            // Once a run is enough; the change still holds until the game closes.
            if (!m_warned) {
                engine::Engine::current().log().warn("cannot keep the settings: %s", err->c_str());
            }
            m_warned = true;
        }
    }

private:
    std::string m_path;
    Settings m_file;
    Settings m_run;
    bool m_warned = false;
};

int runWindow(const CommandLine& cl, const char* argv0) {
    engine::sdl::WindowOptions options;
    options.width = cl.width;
    options.height = cl.height;
    options.fullscreen = cl.fullscreen;
    options.mute = cl.mute;
    options.assetDir = assetFolder(cl, argv0);
    options.seed = seedFor(cl);
    options.iconFile = "tindlebrook_icon_128.png";
    options.appId = TB_APP_ID;
    AppDelegate app;
    KeptSettings kept(cl);
    resetSettingsForNewRun();
    useSettings(kept.forRun());
    setSettingKeeper([&kept](Setting which, bool on) { kept.keep(which, on); });
    std::unique_ptr<engine::headless::TraceRecorder> trace;
    return engine::sdl::runWindowed(options, app, [&](engine::Engine& eng) {
        applySettingsToEngine();
        if (cl.trace) {
            trace = std::make_unique<engine::headless::TraceRecorder>(eng.director(), &std::cout);
            eng.setObserver(trace.get());
        }
    });
}
#endif

}  // namespace

int main(int argc, char** argv) {
    CommandLine cl;
    if (auto err = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), cl)) {
        std::cerr << "tindlebrook: " << *err << '\n' << usageText();
        return 2;
    }
    if (cl.help) {
        std::cout << usageText();
        return 0;
    }
    if (cl.version) {
        std::cout << "tindlebrook " << TB_VERSION << '\n';
        return 0;
    }
    if (cl.headless) {
        return runHeadless(cl, argv[0]);
    }
#ifdef TB_WITH_WINDOW
    return runWindow(cl, argv[0]);
#else
    std::cerr << "tindlebrook: this build has no window; run with --headless --script FILE\n";
    return 2;
#endif
}
