/*
 * Turns a set of on/off settings into a small text file and back, and works out where that file
 * lives. The two path functions build a path purely from the strings they are given, and an empty
 * result means no usable folder. Reading passes the file's text through one parser that never
 * fails as a whole: it gathers values and counts bad lines, which become a single warning. Writing
 * makes the folder first and then hands freshly generated text to the engine's file helpers.
 * Changing one setting joins both halves, parsing the current text and generating it anew inside
 * one update.
 */
#include "app/SettingsFile.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string_view>

#include "engine/core/FileUpdate.h"
#include "engine/core/FileWriter.h"

namespace {

constexpr const char* kFolderName = "tindlebrook";
// Shared by both path functions, while the folder name above serves only the XDG one; the Windows
// path spells its folder with a capital.
constexpr const char* kFileName = "settings.ini";
// Far more than the file ever holds; anything bigger is not a settings file.
constexpr std::size_t kMaxFileSize = std::size_t{64} * 1024;

// The result is a view into the argument, so it is valid only as long as that text. Stripping "\r"
// lets a file with Windows line ends parse like any other.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// The match is exact and case-sensitive: "On", "1" or an empty value gives nullopt, which the
// parser reports as a problem.
std::optional<bool> parseOnOff(std::string_view v) {
    if (v == "on") {
        return true;
    }
    if (v == "off") {
        return false;
    }
    return std::nullopt;
}

// A piece of a line as a warning can show it: quoted, cut to a few
// characters, and with every byte that is not printable ASCII (terminal
// escapes, text in other encodings) written as \xNN.
std::string quoted(std::string_view text) {
    constexpr std::size_t kMaxShown = 40;
    std::string out = "'";
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so that a byte such as 0xe9 compares as 233 and prints as \xe9 instead of a
        // sign-extended number.
        const auto byte = static_cast<unsigned char>(text[i]);
        // Five chars hold the longest piece, "\x1b" with its terminator. A zero byte takes the
        // escape branch too, so strlen below never sees an empty piece.
        char piece[5] = {static_cast<char>(byte), '\0', '\0', '\0', '\0'};
        if (byte < 0x20 || byte >= 0x7f) {
            std::snprintf(piece, sizeof piece, "\\x%02x", byte);
        } else if (byte == '\\' || byte == '\'') {
            piece[0] = '\\';
            piece[1] = static_cast<char>(byte);
        }
        const std::size_t width = std::strlen(piece);
        // The limit counts characters as shown, without the quotes, and an escape is never split:
        // after 39 plain characters a \x1b would make 43, so the text ends at 39 and gets the
        // dots.
        if (shown + width > kMaxShown) {
            return out + "'...";
        }
        out += piece;
        shown += width;
    }
    return out + "'";
}

// The values of a settings text and what was wrong with it.
struct ParsedText {
    Settings values;
    int problems = 0;
    std::string first;  // the first line that could not be understood, and why
};

// Lines are handled in order, so a later valid line for the same setting is applied over an
// earlier one.
ParsedText parseSettingsText(const std::string& text) {
    ParsedText parsed;
    int lineNo = 0;
    std::istringstream lines(text);
    for (std::string raw; std::getline(lines, raw);) {
        // Blank and comment lines count as well, so the number matches what an editor shows.
        ++lineNo;
        const std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // Only the first '=' splits the line: "a=b=on" has the value "b=on", which is then
        // refused.
        const auto eq = line.find('=');
        std::string problem;
        if (eq == std::string_view::npos) {
            problem = "not a 'name=value' line: " + quoted(line);
        } else {
            const std::string_view name = trim(line.substr(0, eq));
            const std::string_view value = trim(line.substr(eq + 1));
            const std::optional<Setting> which = findSetting(name);
            const std::optional<bool> on = parseOnOff(value);
            // The name is judged before the value, so a line wrong in both is reported as an
            // unknown setting.
            if (!which) {
                problem = "unknown setting " + quoted(name);
            } else if (!on) {
                problem = quoted(name) + " wants on or off, not " + quoted(value);
            } else {
                parsed.values.set(*which, *on);
            }
        }
        if (!problem.empty()) {
            if (parsed.problems == 0) {
                parsed.first = "line " + std::to_string(lineNo) + ": " + problem;
            }
            ++parsed.problems;
        }
    }
    return parsed;
}

#ifdef _WIN32
// Both kinds count, since a Windows path here may mix the slashes APPDATA came with and the
// backslashes added to it.
constexpr const char* kSeparators = "/\\";
constexpr const char* kNoFolder = "no config folder (APPDATA is not set)";
#else
constexpr const char* kSeparators = "/";
constexpr const char* kNoFolder = "no config folder (neither XDG_CONFIG_HOME nor HOME is set)";
#endif

// Makes the folder that `path` goes in; says why when it cannot.
std::optional<std::string> makeFolderFor(const std::string& path) {
    // An empty path is how the path functions say there is no folder; here it becomes a message
    // before anything touches the disk.
    if (path.empty()) {
        return kNoFolder;
    }
    const auto slash = path.find_last_of(kSeparators);
    // For a file directly in the root, as "/settings.ini", the part before the slash is empty, so
    // the root is named outright.
    const std::string dir = slash == 0 ? "/" : path.substr(0, slash);
    std::string error;
    if (!engine::makeFolders(dir, error)) {
        return error;
    }
    return std::nullopt;
}

}  // namespace

std::string settingsFilePath(const char* xdgConfigHome, const char* home) {
    std::string base;
    // The XDG rules ignore a relative XDG_CONFIG_HOME.
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') {
        base = xdgConfigHome;
    } else if (home != nullptr && home[0] == '/') {
        base = std::string(home) + "/.config";
    } else {
        return {};
    }
    // "/cfg//" becomes "/cfg", so the join below adds the only slash; a lone "/" is not emptied.
    while (base.size() > 1 && base.back() == '/') {
        base.pop_back();
    }
    return base + "/" + kFolderName + "/" + kFileName;
}

std::string windowsSettingsFilePath(const char* appData) {
    const std::string_view base = appData != nullptr ? appData : "";
    const auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
    // The size test comes first because it guards the indexing. "C:work" fails, as it depends on
    // the drive's current folder.
    const bool onDrive = base.size() >= 3 && std::isalpha(static_cast<unsigned char>(base[0])) != 0 && base[1] == ':' &&
                         isSeparator(base[2]);
    const bool onShare = base.size() >= 3 && isSeparator(base[0]) && isSeparator(base[1]) && !isSeparator(base[2]);
    if (!onDrive && !onShare) {
        return {};
    }
    std::string folder(base);
    // Stopping at three characters keeps the root of a drive: "C:\" stays whole, since "C:" alone
    // would mean something else. It already ends in a separator, so none is added below.
    while (folder.size() > 3 && isSeparator(folder.back())) {
        folder.pop_back();
    }
    if (!isSeparator(folder.back())) {
        folder += '\\';
    }
    return folder + "Tindlebrook\\" + kFileName;
}

SettingsRead readSettingsFile(const std::string& path) {
    const engine::SmallFile file = engine::readSmallFile(path, kMaxFileSize);
    // Every state but Read returns from inside the switch, so the parsing below only meets text
    // that was read.
    switch (file.state) {
        case engine::SmallFileState::Read:
            break;
        case engine::SmallFileState::Missing:
            return {};
        case engine::SmallFileState::TooLarge:
            return {Settings{}, "the settings file " + path + " is too large to be one; using the default settings"};
        case engine::SmallFileState::NotRegular:
        case engine::SmallFileState::Failed:
            return {Settings{},
                    "cannot read the settings file " + path + " (" + file.reason + "); using the default settings"};
    }
    const ParsedText parsed = parseSettingsText(file.text);
    SettingsRead result{parsed.values, std::nullopt};
    if (parsed.problems > 0) {
        std::string more;
        // The first bad line is already spelled out, so only the others are counted: three
        // problems give "(and 2 more lines)", two give "(and 1 more line)".
        if (parsed.problems > 1) {
            more =
                " (and " + std::to_string(parsed.problems - 1) + " more line" + (parsed.problems > 2 ? "s" : "") + ")";
        }
        result.warning = "settings file " + path + ", " + parsed.first + more +
                         "; such lines are skipped and their settings keep the defaults";
    }
    return result;
}

std::string settingsFileText(const Settings& settings) {
    // The leading '#' makes the parser skip this line when the file is read back.
    std::string text = "# Tindlebrook's settings, as the parents' corner keeps them: on or off.\n";
    // The names and the on/off words must stay ones that findSetting and parseOnOff accept, or the
    // program would warn about its own file.
    for (const SettingInfo& info : kSettingInfo) {
        text += info.name;
        text += settings.get(info.which) ? "=on\n" : "=off\n";
    }
    return text;
}

std::optional<std::string> writeSettingsFile(const std::string& path, const Settings& settings) {
    if (auto error = makeFolderFor(path)) {
        return error;
    }
    const std::string text = settingsFileText(settings);
    return engine::writeWholeFile(path, text.data(), text.size());
}

std::optional<std::string> keepSetting(const std::string& path, Setting which, bool on) {
    if (auto error = makeFolderFor(path)) {
        return error;
    }
    // The callback works from the text the update hands it, not from values read earlier. With no
    // text it starts from the defaults. The whole file is generated again, so comments and lines
    // that were not understood are not carried over, and their problems are not reported here.
    return engine::updateFile(path, kMaxFileSize, [which, on](const std::optional<std::string>& now) {
        Settings values = now ? parseSettingsText(*now).values : Settings{};
        values.set(which, on);
        return settingsFileText(values);
    });
}
