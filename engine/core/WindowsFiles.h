#pragma once
// What the Windows forms of the file functions share: UTF-8 paths made wide
// for the wide functions, and system error codes as errno values, so that a
// message reads as it does on other systems. Included only by Windows sources.

#include <windows.h>

#include <cerrno>
#include <string>

#include "engine/core/Utf16.h"

namespace engine::windows {

/// The path as the wide functions take it.
[[nodiscard]] inline std::wstring widePath(const std::string& utf8) {
    const std::u16string wide = toUtf16(utf8);
    return {wide.begin(), wide.end()};
}

/// The errno value nearest to a system error code.
[[nodiscard]] inline int errnoFor(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
            return EACCES;
        case ERROR_ALREADY_EXISTS:
        case ERROR_FILE_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_INVALID_NAME:
            return EINVAL;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        default:
            return EIO;
    }
}

/// Holds a handle and closes it when it goes.
class Handle {
public:
    explicit Handle(HANDLE h) : m_h(h) {}
    ~Handle() {
        if (isOpen()) {
            ::CloseHandle(m_h);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    [[nodiscard]] bool isOpen() const { return m_h != INVALID_HANDLE_VALUE && m_h != nullptr; }
    [[nodiscard]] HANDLE get() const { return m_h; }

private:
    HANDLE m_h;
};

}  // namespace engine::windows
