#include "app/SettingsFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/core/FileWriter.h"

namespace {

constexpr const char* kFolderName = "tindlebrook";
constexpr const char* kFileName = "settings.ini";
// Far more than the file ever holds; anything bigger is not a settings file.
constexpr std::streamsize kMaxFileSize = std::streamsize{64} * 1024;

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

std::optional<bool> parseOnOff(std::string_view v) {
    if (v == "on") {
        return true;
    }
    if (v == "off") {
        return false;
    }
    return std::nullopt;
}

std::string errnoText() {
    return std::strerror(errno);
}

// Makes `dir` and any missing folder above it, as private folders.
bool makeFolders(const std::string& dir, std::string& error) {
    for (std::size_t at = 1; at <= dir.size(); ++at) {
        if (at != dir.size() && dir[at] != '/') {
            continue;
        }
        const std::string part = dir.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot make folder " + part + ": " + errnoText();
            return false;
        }
    }
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = dir + " is not a folder";
        return false;
    }
    return true;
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
    while (base.size() > 1 && base.back() == '/') {
        base.pop_back();
    }
    return base + "/" + kFolderName + "/" + kFileName;
}

SettingsRead readSettingsFile(const std::string& path) {
    SettingsRead result;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) {
            return result;
        }
        result.warning = "cannot read the settings file " + path + "; using the default settings";
        return result;
    }
    std::string text(static_cast<std::size_t>(kMaxFileSize) + 1, '\0');
    in.read(text.data(), kMaxFileSize + 1);
    if (in.bad()) {
        result.warning = "cannot read the settings file " + path + "; using the default settings";
        return result;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (static_cast<std::streamsize>(text.size()) > kMaxFileSize) {
        result.warning = "the settings file " + path + " is too large to be one; using the default settings";
        return result;
    }
    int lineNo = 0;
    int problems = 0;
    std::string first;
    std::istringstream lines(text);
    for (std::string raw; std::getline(lines, raw);) {
        ++lineNo;
        const std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const auto eq = line.find('=');
        std::string problem;
        if (eq == std::string_view::npos) {
            problem = "not a 'name=value' line";
        } else {
            const std::string_view name = trim(line.substr(0, eq));
            const std::string_view value = trim(line.substr(eq + 1));
            const std::optional<Setting> which = findSetting(name);
            const std::optional<bool> on = parseOnOff(value);
            if (!which) {
                problem = "unknown setting '" + std::string(name) + "'";
            } else if (!on) {
                problem = "'" + std::string(name) + "' wants on or off, not '" + std::string(value) + "'";
            } else {
                result.values.set(*which, *on);
            }
        }
        if (!problem.empty()) {
            if (problems == 0) {
                first = "line " + std::to_string(lineNo) + ": " + problem;
            }
            ++problems;
        }
    }
    if (problems > 0) {
        std::string more;
        if (problems > 1) {
            more = " (and " + std::to_string(problems - 1) + " more line" + (problems > 2 ? "s" : "") + ")";
        }
        result.warning = "settings file " + path + ", " + first + more +
                         "; such lines are skipped and their settings keep the defaults";
    }
    return result;
}

std::string settingsFileText(const Settings& settings) {
    std::string text = "# Tindlebrook's settings, as the parents' corner keeps them: on or off.\n";
    for (const SettingInfo& info : kSettingInfo) {
        text += info.name;
        text += settings.get(info.which) ? "=on\n" : "=off\n";
    }
    return text;
}

std::optional<std::string> writeSettingsFile(const std::string& path, const Settings& settings) {
    if (path.empty()) {
        return "no config folder (neither XDG_CONFIG_HOME nor HOME is set)";
    }
    const auto slash = path.rfind('/');
    const std::string dir = slash == 0 ? "/" : path.substr(0, slash);
    std::string error;
    if (!makeFolders(dir, error)) {
        return error;
    }
    const std::string text = settingsFileText(settings);
    return engine::writeWholeFile(path, text.data(), text.size());
}
