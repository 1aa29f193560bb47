// The running program's own file, on Windows: the system names it.

#include <windows.h>

#include <string>

#include "app/AssetFolder.h"

std::filesystem::path runningExecutable(const char* argv0) {
    // The name is not cut short, however long, and is read in full.
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) {
            break;
        }
        if (n < name.size()) {
            name.resize(n);
            return std::filesystem::path(name);
        }
        name.resize(name.size() * 2);
    }
    // Without it, the name the program was started by, when it names a file.
    if (argv0 == nullptr || *argv0 == '\0') {
        return {};
    }
    std::error_code ec;
    const std::string given(argv0);
    std::filesystem::path absolute = std::filesystem::absolute(std::u8string(given.begin(), given.end()), ec);
    if (ec || !std::filesystem::is_regular_file(absolute, ec)) {
        return {};
    }
    return absolute;
}
