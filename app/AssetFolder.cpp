/*
 * Tries the sources in order and returns the first that applies. Only the installed folder is
 * looked up on disk; the other values are returned as given, so a mistyped flag does not fall
 * through to the next source.
 */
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
        // With an error code the check does not throw; a folder that cannot be examined counts as
        // absent.
        std::error_code ec;
        if (fs::is_directory(installed, ec)) {
            // Normalizing turns /opt/bin/../share/x into /opt/share/x, and the UTF-8 bytes are
            // then copied into a plain string.
            const std::u8string name = installed.lexically_normal().u8string();
            return {name.begin(), name.end()};
        }
    }
    return sources.builtIn;
}
