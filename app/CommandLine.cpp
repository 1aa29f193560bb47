/*
 * Turns the argument list into a CommandLine and produces the help texts, with one table of flags
 * behind both. parseCommandLine() tries each argument as a setting flag first and then in the
 * table, whose row either sets a switch or checks and stores a value. Errors travel back as text,
 * and an empty optional means success. The rules between flags are tested after the last argument,
 * so the order in which flags are given does not matter to them.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>

namespace {

// Reads "960x640" as 960 and 640. The numbers go straight into w and h, so a failed parse may
// already have changed them: "800x" stores 800 and then fails for want of a height.
bool parseSize(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos) {
        return false;
    }
    const char* b = s.data();
    auto [p1, e1] = std::from_chars(b, b + x, w);
    auto [p2, e2] = std::from_chars(b + x + 1, b + s.size(), h);
    // Both end pointers must sit exactly where their number should stop, which rejects "960x640px"
    // and "1x2x3". A minus sign does parse, so the sign is tested separately, and that test also
    // rejects zero.
    return e1 == std::errc() && e2 == std::errc() && p1 == b + x && p2 == b + s.size() && w > 0 && h > 0;
}

// `--NAME on|off` for a setting named NAME; true when `a` is such a flag.
bool isSettingFlag(const std::string& a, std::size_t& index) {
    for (std::size_t i = 0; i < kSettingInfo.size(); ++i) {
        // The length test comes first because comparing from position 2 throws on a shorter
        // string. It also keeps a bare "--" from being looked up.
        if (a.size() > 2 && a.compare(0, 2, "--") == 0 && a.compare(2, std::string::npos, kSettingInfo[i].name) == 0) {
            // This position in kSettingInfo is also the slot in CommandLine::settingFlags, which
            // is how the parser and applyTo() agree on the setting.
            index = i;
            return true;
        }
    }
    return false;
}

// Takes the value of a flag that has one; `v` is null when the flag is last.
using TakeValue = std::optional<std::string> (*)(CommandLine& out, const std::string* v);

/// One flag: its name, the placeholder of its value (null for a switch), its
/// help line, and what it does: `set` for a switch, `take` (with its checks)
/// for a flag with a value.
struct Flag {
    const char* name;
    const char* alias;
    // Decides how the parser treats the row: null calls `set`, anything else calls `take`. The
    // matching pointer must therefore be filled in, because it is called without a null test.
    const char* value;
    const char* help;
    void (*set)(CommandLine& out);
    // Gives back an error text, or nothing once the value is stored.
    TakeValue take;
};

std::optional<std::string> takeSize(CommandLine& out, const std::string* v) {
    // The null test must stay first, since the value is dereferenced right after it; the other
    // flags with values follow the same pattern.
    if (v == nullptr || !parseSize(*v, out.width, out.height)) {
        return "--size wants WIDTHxHEIGHT in pixels, for example 960x640";
    }
    // Checked once both sides are known to be positive, so 4096x4096 passes and 4097x1 is refused
    // with the limit in the message.
    if (out.width > kMaxSurfaceSide || out.height > kMaxSurfaceSide) {
        return "--size is at most " + std::to_string(kMaxSurfaceSide) + "x" + std::to_string(kMaxSurfaceSide) +
               " pixels, got " + *v;
    }
    return std::nullopt;
}

std::optional<std::string> takeSeed(CommandLine& out, const std::string* v) {
    if (v == nullptr) {
        return "--seed wants a whole number";
    }
    // Parsed into a local, so out.seed stays unset unless the whole text is a number.
    std::uint64_t seed = 0;
    auto [p, e] = std::from_chars(v->data(), v->data() + v->size(), seed);
    // Refuses trailing text such as "12abc", a minus sign, which an unsigned parse does not
    // accept, and numbers too large for 64 bits.
    if (e != std::errc() || p != v->data() + v->size()) {
        return "--seed wants a whole number, got '" + *v + "'";
    }
    out.seed = seed;
    return std::nullopt;
}

std::optional<std::string> takeScript(CommandLine& out, const std::string* v) {
    if (v == nullptr || v->empty()) {
        return "--script wants a file name, or - for standard input";
    }
    out.script = *v;
    return std::nullopt;
}

std::optional<std::string> takeRenderer(CommandLine& out, const std::string* v) {
    // The match is exact and case-sensitive. An empty value is refused too, so an empty renderer
    // field still means that the flag was not given.
    if (v == nullptr || (*v != "software" && *v != "accelerated")) {
        return "--renderer wants software or accelerated";
    }
    out.renderer = *v;
    return std::nullopt;
}

std::optional<std::string> takeAssets(CommandLine& out, const std::string* v) {
    if (v == nullptr || v->empty()) {
        return "--assets wants a folder";
    }
    out.assetDir = *v;
    return std::nullopt;
}

std::optional<std::string> takeRecord(CommandLine& out, const std::string* v) {
    if (v == nullptr || v->empty()) {
        return "--record wants a folder";
    }
    out.recordDir = *v;
    return std::nullopt;
}

std::optional<std::string> takeProgressReport(CommandLine& out, const std::string* v) {
    if (v == nullptr || v->empty()) {
        return "--progress-report wants a file name, for example progress.csv";
    }
    out.progressReport = *v;
    return std::nullopt;
}

// The row order is the order of the flags in both the usage text and the manual page. A new row is
// parsed and listed without further work, but the synopsis in usageText() is written by hand and
// needs its own entry.
const Flag kFlags[] = {
    {"--size", nullptr, "WxH", "the drawing surface in pixels (default 1024x768)", nullptr, takeSize},
    {"--fullscreen", nullptr, nullptr, "use the whole display", [](CommandLine& o) { o.fullscreen = true; }, nullptr},
    {"--mute", nullptr, nullptr, "play no sound", [](CommandLine& o) { o.mute = true; }, nullptr},
    {"--trace", nullptr, nullptr, "print the trace on standard output in the window",
     [](CommandLine& o) { o.trace = true; }, nullptr},
    {"--renderer", nullptr, "software|accelerated", "SDL's software or OpenGL renderer (default: by measurement)",
     nullptr, takeRenderer},
    {"--assets", nullptr, "DIR", "read pictures, sounds and fonts from DIR", nullptr, takeAssets},
    {"--seed", nullptr, "N", "fix the random source", nullptr, takeSeed},
    {"--headless", nullptr, nullptr, "run without a window on a fixed 1/60 s clock, driven by a script",
     [](CommandLine& o) { o.headless = true; }, nullptr},
    {"--script", nullptr, "FILE|-", "the script of a headless run; - reads standard input", nullptr, takeScript},
    {"--record", nullptr, "DIR", "keep the learning record in DIR (a headless run keeps none without it)", nullptr,
     takeRecord},
    {"--progress-report", nullptr, "FILE.csv", "write the learning record as a table to FILE.csv and exit", nullptr,
     takeProgressReport},
    {"--host-jvm", nullptr, nullptr, "host calls go to the desktop host app in a Java VM",
     [](CommandLine& o) { o.hostJvm = true; }, nullptr},
    {"--help", "-h", nullptr, "print the usage text", [](CommandLine& o) { o.help = true; }, nullptr},
    {"--version", nullptr, nullptr, "print the version", [](CommandLine& o) { o.version = true; }, nullptr},
};

// Gives the table row for a name or its alias, or null when there is none. Only whole names match,
// so "--size=960x640" is not found.
const Flag* findFlag(const std::string& a) {
    for (const Flag& f : kFlags) {
        if (a == f.name || (f.alias != nullptr && a == f.alias)) {
            return &f;
        }
    }
    return nullptr;
}

// The rules between flags, once all are read.
std::optional<std::string> checkCombination(const CommandLine& out) {
    // Tested before the other rules so that --headless with --progress-report gets this message
    // and not the demand for a script.
    if (!out.progressReport.empty() && (out.headless || !out.script.empty())) {
        return "--progress-report writes the table and exits; it runs without --headless and --script";
    }
    if (out.headless && out.script.empty()) {
        return "--headless needs --script FILE (or --script - for standard input)";
    }
    if (out.headless && !out.renderer.empty()) {
        return "--renderer is for the window; --headless draws nothing on screen";
    }
    // By now a headless run is known to have a script, so what remains is a script given for the
    // window.
    if (!out.headless && !out.script.empty()) {
        return "--script runs only with --headless";
    }
    return std::nullopt;
}

}  // namespace

Settings CommandLine::applyTo(Settings base) const {
    for (std::size_t i = 0; i < kSettingInfo.size(); ++i) {
        // An unset entry leaves the base value alone, while an explicit off overrides a base value
        // of on. The base is a copy, so the caller's settings do not change.
        if (settingFlags[i]) {
            base.set(kSettingInfo[i].which, *settingFlags[i]);
        }
    }
    return base;
}

// Stops at the first bad argument, and what earlier arguments stored in `out` stays there. When a
// flag is repeated, the later one wins, since it writes the same field.
std::optional<std::string> parseCommandLine(const std::vector<std::string>& args, CommandLine& out) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The following argument serves as the value even when it starts with a hyphen, which lets
        // "--script -" through. It is null at the end of the list.
        const std::string* value = i + 1 < args.size() ? &args[i + 1] : nullptr;
        std::size_t setting = 0;
        if (isSettingFlag(a, setting)) {
            if (value == nullptr || (*value != "on" && *value != "off")) {
                return a + " wants on or off";
            }
            out.settingFlags[setting] = *value == "on";
            // Steps over the on or off, which would otherwise be read as an argument of its own
            // and refused as unknown.
            ++i;
            continue;
        }
        const Flag* flag = findFlag(a);
        if (flag == nullptr) {
            return "unknown argument '" + a + "'";
        }
        if (flag->value == nullptr) {
            flag->set(out);
            continue;
        }
        // A missing value is passed on as null, so each flag words its own complaint.
        if (auto error = flag->take(out, value)) {
            return error;
        }
        ++i;
    }
    return checkCombination(out);
}

std::string usageText() {
    std::string text =
        "usage: tindlebrook [--size WxH] [--fullscreen] [--mute] [--trace] [--renderer software|accelerated]\n"
        "                   [--assets DIR] [--seed N] [SETTINGS] [--record DIR] [--host-jvm]\n"
        "       tindlebrook --headless --script FILE|- [--size WxH] [--seed N] [--assets DIR] [SETTINGS] "
        "[--record DIR] [--host-jvm]\n"
        "       tindlebrook --progress-report FILE.csv [--record DIR]\n"
        "       tindlebrook --version | --help\n"
        "settings: --sound on|off  --tap-to-join on|off  --focus-ring on|off  --practice on|off\n"
        "flags:\n";
    for (const Flag& f : kFlags) {
        std::string left = std::string("  ") + f.name;
        if (f.alias != nullptr) {
            left += std::string(", ") + f.alias;
        }
        if (f.value != nullptr) {
            left += std::string(" ") + f.value;
        }
        // Pads the left part to 35 characters but leaves at least two spaces before the help.
        // "--renderer software|accelerated" takes 33 with its indent and so just fits; a longer
        // entry would push its own help to the right.
        left.resize(std::max<std::size_t>(left.size() + 2, 35), ' ');
        text += left + f.help + "\n";
    }
    return text;
}

namespace {

// Text for roff: a backslash and a hyphen written so that they print as themselves.
std::string roff(std::string_view text) {
    // Builds a separate string in one pass, so the backslashes it adds are not escaped again:
    // "--tap-to-join" becomes "\-\-tap\-to\-join".
    std::string out;
    for (const char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// The version and date come from the caller and no clock is read, so equal arguments give an equal
// page.
std::string manualPage(std::string_view version, std::string_view date) {
    std::string page =
        ".TH TINDLEBROOK 6 \"" + std::string(date) + "\" \"tindlebrook " + std::string(version) +
        "\" \"Games\"\n"
        ".SH NAME\n"
        "tindlebrook \\- alphabet game for children of three to six\n"
        ".SH SYNOPSIS\n"
        ".B tindlebrook\n"
        "[\\fIFLAG\\fR ...]\n"
        ".br\n"
        ".B tindlebrook \\-\\-headless \\-\\-script\n"
        "\\fIFILE\\fR|\\- [\\fIFLAG\\fR ...]\n"
        ".SH DESCRIPTION\n"
        "Tindlebrook teaches the letters of the English alphabet and the sounds at the start and in the\n"
        "middle of short words, in five levels: joining letters to pictures, and four picture quizzes.\n"
        "The mouse is a finger; the keyboard plays too (Tab moves the focus ring, Enter or Space taps).\n"
        "Escape goes back a screen and closes the game on the main menu; F11 switches to the whole screen.\n"
        "A press held for three seconds on the name on the main menu opens the parents' corner.\n"
        ".SH OPTIONS\n";
    for (const Flag& f : kFlags) {
        page += ".TP\n.B " + roff(f.name);
        if (f.alias != nullptr) {
            page += ", " + roff(f.alias);
        }
        // The placeholder switches to italic and back to roman inside the bold line, so the name
        // and its value look different.
        page += f.value != nullptr ? " \\fI" + roff(f.value) + "\\fR\n" : "\n";
        // The help stands at the start of a roff line, so a help text must not begin with a period
        // or an apostrophe, which roff would take as a request.
        page += roff(f.help) + "\n";
    }
    for (const SettingInfo& s : kSettingInfo) {
        // .BR alternates bold and roman between its arguments, so the name is bold and the quoted
        // " on|off" is roman with its leading space kept.
        page += ".TP\n.BR \\-\\-" + roff(s.name) + " \" on|off\"\n" + roff(s.label) + " for this run (default " +
                (s.byDefault ? "on" : "off") + "), without changing the settings file\n";
    }
    page +=
        ".SH FILES\n"
        ".TP\n.I $XDG_CONFIG_HOME/tindlebrook/settings.ini\n"
        "The settings the parents' corner keeps (\\fI~/.config/tindlebrook/settings.ini\\fR when\n"
        "XDG_CONFIG_HOME is not set); a headless run never reads or writes it.\n"
        ".SH EXIT STATUS\n"
        "0 when the game or the script ends; 1 for a script that cannot be read or has an error, or a\n"
        "shot that fails; 2 for a bad command line, or no display for the window.\n";
    return page;
}
