#include "app/CommandLine.h"

#include <charconv>

namespace {

bool parseSize(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos) {
        return false;
    }
    const char* b = s.data();
    auto [p1, e1] = std::from_chars(b, b + x, w);
    auto [p2, e2] = std::from_chars(b + x + 1, b + s.size(), h);
    return e1 == std::errc() && e2 == std::errc() && p1 == b + x && p2 == b + s.size() && w > 0 && h > 0;
}

// `--NAME on|off` for a setting named NAME; true when `a` is such a flag.
bool isSettingFlag(const std::string& a, std::size_t& index) {
    for (std::size_t i = 0; i < kSettingInfo.size(); ++i) {
        if (a.size() > 2 && a.compare(0, 2, "--") == 0 && a.compare(2, std::string::npos, kSettingInfo[i].name) == 0) {
            index = i;
            return true;
        }
    }
    return false;
}

}  // namespace

Settings CommandLine::applyTo(Settings base) const {
    for (std::size_t i = 0; i < kSettingInfo.size(); ++i) {
        if (settingFlags[i]) {
            base.set(kSettingInfo[i].which, *settingFlags[i]);
        }
    }
    return base;
}

std::optional<std::string> parseCommandLine(const std::vector<std::string>& args, CommandLine& out) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* flag) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                return std::nullopt;
            }
            (void)flag;
            return args[++i];
        };
        std::size_t setting = 0;
        if (isSettingFlag(a, setting)) {
            auto v = value(a.c_str());
            if (!v || (*v != "on" && *v != "off")) {
                return a + " wants on or off";
            }
            out.settingFlags[setting] = *v == "on";
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--version") {
            out.version = true;
        } else if (a == "--fullscreen") {
            out.fullscreen = true;
        } else if (a == "--mute") {
            out.mute = true;
        } else if (a == "--trace") {
            out.trace = true;
        } else if (a == "--host-jvm") {
            out.hostJvm = true;
        } else if (a == "--size") {
            auto v = value("--size");
            if (!v || !parseSize(*v, out.width, out.height)) {
                return "--size wants WIDTHxHEIGHT in pixels, for example 960x640";
            }
            if (out.width > kMaxSurfaceSide || out.height > kMaxSurfaceSide) {
                return "--size is at most " + std::to_string(kMaxSurfaceSide) + "x" + std::to_string(kMaxSurfaceSide) +
                       " pixels, got " + *v;
            }
        } else if (a == "--seed") {
            auto v = value("--seed");
            std::uint64_t seed = 0;
            if (!v) {
                return "--seed wants a whole number";
            }
            auto [p, e] = std::from_chars(v->data(), v->data() + v->size(), seed);
            if (e != std::errc() || p != v->data() + v->size()) {
                return "--seed wants a whole number, got '" + *v + "'";
            }
            out.seed = seed;
        } else if (a == "--script") {
            auto v = value("--script");
            if (!v || v->empty()) {
                return "--script wants a file name, or - for standard input";
            }
            out.script = *v;
        } else if (a == "--renderer") {
            auto v = value("--renderer");
            if (!v || (*v != "software" && *v != "accelerated")) {
                return "--renderer wants software or accelerated";
            }
            out.renderer = *v;
        } else if (a == "--assets") {
            auto v = value("--assets");
            if (!v || v->empty()) {
                return "--assets wants a folder";
            }
            out.assetDir = *v;
        } else {
            return "unknown argument '" + a + "'";
        }
    }
    if (out.headless && out.script.empty()) {
        return "--headless needs --script FILE (or --script - for standard input)";
    }
    if (out.headless && !out.renderer.empty()) {
        return "--renderer is for the window; --headless draws nothing on screen";
    }
    if (!out.headless && !out.script.empty()) {
        return "--script runs only with --headless";
    }
    return std::nullopt;
}

const char* usageText() {
    return "usage: tindlebrook [--size WxH] [--fullscreen] [--mute] [--trace] [--renderer software|accelerated]\n"
           "                   [--assets DIR] [--seed N] [SETTINGS] [--host-jvm]\n"
           "       tindlebrook --headless --script FILE|- [--size WxH] [--seed N] [--assets DIR] [SETTINGS] "
           "[--host-jvm]\n"
           "       tindlebrook --version | --help\n"
           "settings: --sound on|off  --tap-to-join on|off  --focus-ring on|off\n";
}
