#include "app/AssetFolder.h"

#include <system_error>

namespace fs = std::filesystem;

std::string chooseAssetFolder(const AssetFolderSources& sources) {
    if (!sources.flag.empty()) {
        return sources.flag;
    }
    if (!sources.environment.empty()) {
        return sources.environment;
    }
    if (!sources.executable.empty() && !sources.installedRelative.empty()) {
        const fs::path installed = sources.executable.parent_path() / sources.installedRelative;
        std::error_code ec;
        if (fs::is_directory(installed, ec)) {
            return installed.lexically_normal().string();
        }
    }
    return sources.builtIn;
}

fs::path runningExecutable(const char* argv0) {
    std::error_code ec;
    // Through the link, so a program started by a symbolic link (or from a
    // moved prefix) still finds the folder beside its real file.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) {
        return self;
    }
    if (argv0 == nullptr || *argv0 == '\0') {
        return {};
    }
    const fs::path given(argv0);
    // A bare name was found on PATH; its folder is not known from here.
    if (!given.has_parent_path()) {
        return {};
    }
    fs::path absolute = fs::absolute(given, ec);
    if (ec || !fs::is_regular_file(absolute, ec)) {
        return {};
    }
    return fs::canonical(absolute, ec);
}
