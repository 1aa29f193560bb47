// libFuzzer target that plays what it parses. The input is a settings file's
// text and a script, split at the first line "%%" (no such line: all script,
// no settings file). The settings text goes through the game's own file reader
// (from a temporary file), the script through the script parser, and the
// script is then run on a whole headless game with those settings, its game
// time capped so that a long wait costs no more than a short one.
// Besides not crashing: the settings the reader gives must read back the same
// from the text the game would write for them, and every screen must start
// after one that leads to it.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessSession.h"
#include "app/SettingsFile.h"
#include "engine/headless/ScriptRunner.h"

namespace {

using engine::headless::ScriptCommand;

// Game time one input may run, in seconds: long enough for a hold on the
// wordmark, an answer's pause and a screen change, short enough for many inputs a second.
constexpr double kMaxGameSeconds = 12.0;
constexpr double kFrame = 1.0 / 60.0;

void require(bool ok) {
    if (!ok) {
        std::abort();
    }
}

std::string& settingsPath() {
    static std::string path;
    return path;
}

std::string assetDir() {
    if (const char* env = std::getenv("TB_ASSETS"); env != nullptr && *env != '\0') {
        return env;
    }
    return TB_ASSETS_DIR;
}

// The settings the text gives, read as the game reads its file.
SettingsRead readSettingsText(const std::string& text) {
    {
        std::ofstream out(settingsPath(), std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    return readSettingsFile(settingsPath());
}

// The commands cut to the game time cap: a wait or frame count that crosses it
// is shortened, and nothing after it runs. `shot` writes files, so it goes.
std::vector<ScriptCommand> capped(const std::vector<ScriptCommand>& commands) {
    std::vector<ScriptCommand> out;
    double left = kMaxGameSeconds;
    for (ScriptCommand c : commands) {
        double cost = 0.0;
        if (c.kind == ScriptCommand::Kind::Wait) {
            cost = c.seconds;
        } else if (c.kind == ScriptCommand::Kind::Frame) {
            cost = static_cast<double>(c.frames) * kFrame;
        } else if (c.kind == ScriptCommand::Kind::Tap) {
            cost = kFrame;
        } else if (c.kind == ScriptCommand::Kind::Shot) {
            continue;
        }
        if (cost > left) {
            if (c.kind == ScriptCommand::Kind::Wait) {
                c.seconds = left;
            } else if (c.kind == ScriptCommand::Kind::Frame) {
                c.frames = static_cast<long>(left / kFrame);
            } else {
                break;
            }
            out.push_back(c);
            break;
        }
        left -= cost;
        out.push_back(c);
    }
    return out;
}

// The screens each screen may start after; "" is the start of the run.
const std::map<std::string, std::set<std::string>>& mayFollow() {
    static const std::map<std::string, std::set<std::string>> table{
        {"MainScreen", {"", "LevelScreen", "ParentsCorner"}},
        {"LevelScreen", {"MainScreen", "HelloWorld", "SecodLevel", "TPalyerLevel", "FPlayLayer", "FifthPlayer"}},
        {"ParentsCorner", {"MainScreen"}},
        {"HelloWorld", {"LevelScreen"}},
        {"SecodLevel", {"LevelScreen", "SecodLevel"}},
        {"TPalyerLevel", {"LevelScreen", "TPalyerLevel"}},
        {"FPlayLayer", {"LevelScreen", "FPlayLayer"}},
        {"FifthPlayer", {"LevelScreen", "FifthPlayer"}},
    };
    return table;
}

void requireScreenOrder(const std::vector<std::string>& lines) {
    std::string last;
    for (const std::string& line : lines) {
        const auto at = line.find(" scene ");
        if (at == std::string::npos) {
            continue;
        }
        const std::string screen = line.substr(at + 7);
        const auto it = mayFollow().find(screen);
        require(it != mayFollow().end() && it->second.count(last) == 1);
        last = screen;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    char name[] = "/tmp/tindlebrook-play-fuzz-XXXXXX";
    const int fd = ::mkstemp(name);
    require(fd >= 0);
    ::close(fd);
    settingsPath() = name;
    std::atexit([] { std::remove(settingsPath().c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string settingsText;
    std::string scriptText = input;
    if (input.rfind("%%\n", 0) == 0) {
        settingsText.clear();
        scriptText = input.substr(3);
    } else if (const auto split = input.find("\n%%\n"); split != std::string::npos) {
        settingsText = input.substr(0, split + 1);
        scriptText = input.substr(split + 4);
    }

    SettingsRead read;
    if (!settingsText.empty()) {
        read = readSettingsText(settingsText);
        // What the game would write for these values reads back as them, quietly.
        const SettingsRead again = readSettingsText(settingsFileText(read.values));
        require(!again.warning);
        for (const SettingInfo& info : kSettingInfo) {
            require(again.values.get(info.which) == read.values.get(info.which));
        }
    }

    std::istringstream in(scriptText);
    std::vector<ScriptCommand> commands;
    if (engine::headless::parseScript(in, commands)) {
        return 0;
    }
    std::ostringstream trace;
    std::ostringstream errors;
    SessionOptions options;
    options.assetDir = assetDir();
    options.trace = &trace;
    options.settings = read.values;
    HeadlessSession session(options);
    session.getEngine().log().setWarningsToStderr(false);
    const int code = session.launchAndRun(capped(commands), errors);
    require(code == 0 || code == 1);
    requireScreenOrder(session.getTrace().getLines());
    return 0;
}
