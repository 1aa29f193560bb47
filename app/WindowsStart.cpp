#include "app/WindowsStart.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

// After windows.h, whose types it uses.
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/Utf16.h"

namespace {

std::string utf8(const wchar_t* text) {
    const std::wstring wide(text);
    return engine::toUtf8(std::u16string(wide.begin(), wide.end()));
}

bool hasStream(DWORD which) {
    const HANDLE h = ::GetStdHandle(which);
    return h != nullptr && h != INVALID_HANDLE_VALUE;
}

}  // namespace

std::vector<std::string> windowsArguments() {
    std::vector<std::string> args;
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) {
        return args;
    }
    for (int i = 0; i < count; ++i) {
        args.push_back(utf8(wide[i]));
    }
    ::LocalFree(static_cast<HLOCAL>(wide));
    return args;
}

std::string windowsEnvironment(const wchar_t* name) {
    const wchar_t* value = ::_wgetenv(name);
    return value != nullptr ? utf8(value) : std::string();
}

void prepareWindowsStreams() {
    // Redirected streams (a file, a pipe) are inherited as they are; only a
    // program whose streams lead nowhere borrows the console it was started from.
    if (!hasStream(STD_OUTPUT_HANDLE) || !hasStream(STD_ERROR_HANDLE)) {
        if (::AttachConsole(ATTACH_PARENT_PROCESS) != 0) {
            if (!hasStream(STD_OUTPUT_HANDLE)) {
                static_cast<void>(std::freopen("CONOUT$", "w", stdout));
            }
            if (!hasStream(STD_ERROR_HANDLE)) {
                static_cast<void>(std::freopen("CONOUT$", "w", stderr));
            }
        }
    }
    static_cast<void>(::_setmode(::_fileno(stdout), _O_BINARY));
    static_cast<void>(::_setmode(::_fileno(stderr), _O_BINARY));
}
