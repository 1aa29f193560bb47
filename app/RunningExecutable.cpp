// The running program's own file, on systems with /proc.

#include <system_error>

#include "app/AssetFolder.h"

namespace fs = std::filesystem;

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
