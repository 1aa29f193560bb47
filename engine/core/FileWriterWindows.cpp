// The Windows form of the whole-file writer: the same promise as on other
// systems, through the wide functions so that any UTF-8 name works.

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "engine/core/FileWriter.h"
#include "engine/core/WindowsFiles.h"

namespace engine {
namespace {

std::string failure(const std::string& path, int error) {
    return "cannot write " + path + ": " + std::strerror(error);
}

// Writes everything, going on after short writes; 0 or the errno of the failure.
int writeAll(int fd, const void* data, std::size_t size) {
    const auto* at = static_cast<const unsigned char*>(data);
    while (size > 0) {
        const unsigned chunk = size > (1u << 30) ? (1u << 30) : static_cast<unsigned>(size);
        const int n = ::_write(fd, at, chunk);
        if (n < 0) {
            return errno;
        }
        if (n == 0) {
            return EIO;
        }
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

// The write-through move returns only once the new name is on the disk, so
// no folder needs flushing after it (nor can a folder be flushed here).
int replaceFile(const char* from, const char* to) {
    const std::wstring wideFrom = windows::widePath(from);
    const std::wstring wideTo = windows::widePath(to);
    if (::MoveFileExW(wideFrom.c_str(), wideTo.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        errno = windows::errnoFor(::GetLastError());
        return -1;
    }
    return 0;
}

// A device or a pipe by that name (NUL, CON, \\.\pipe\...) is written in
// place; a missing name or a file on a disk is not.
bool isDevice(const std::wstring& path) {
    const windows::Handle h(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return h.isOpen() && ::GetFileType(h.get()) != FILE_TYPE_DISK;
}

std::optional<std::string> writeInPlace(const std::string& path, const void* data, std::size_t size) {
    const int fd = ::_wopen(windows::widePath(path).c_str(), _O_WRONLY | _O_TRUNC | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) {
        return failure(path, errno);
    }
    int error = writeAll(fd, data, size);
    if (::_close(fd) != 0 && error == 0) {
        error = errno;
    }
    return error == 0 ? std::nullopt : std::optional<std::string>(failure(path, error));
}

// Opens a new file beside `path` under a name no one else has; -1 and errno
// when none can be made.
int openTemporary(const std::string& path, std::string& temp) {
    static std::atomic<unsigned> counter{0};
    const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned long long seed = (static_cast<unsigned long long>(::GetCurrentProcessId()) << 32) ^
                                  ::GetTickCount64() ^ (static_cast<unsigned long long>(counter++) * 2654435761u);
        temp = path + ".";
        for (int i = 0; i < 6; ++i) {
            temp += digits[seed % 36];
            seed /= 36;
        }
        const int fd = ::_wopen(windows::widePath(temp).c_str(),
                                _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

std::optional<std::string> writeWholeFile(const std::string& path, const void* data, std::size_t size) {
    return writeWholeFile(path, data, size, FileSyncCalls{});
}

std::optional<std::string> writeWholeFile(const std::string& path, const void* data, std::size_t size,
                                          const FileSyncCalls& calls) {
    // _commit flushes the file's buffers to the disk (FlushFileBuffers).
    int (*const sync)(int) = calls.sync != nullptr ? calls.sync : ::_commit;
    int (*const rename)(const char*, const char*) = calls.rename != nullptr ? calls.rename : replaceFile;
    if (path.empty()) {
        return std::string("cannot write a file with no name");
    }
    const std::wstring wide = windows::widePath(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return failure(path, EISDIR);
    }
    if (isDevice(wide)) {
        return writeInPlace(path, data, size);
    }
    std::string temp;
    const int fd = openTemporary(path, temp);
    if (fd < 0) {
        return failure(path, errno);
    }
    int error = writeAll(fd, data, size);
    // A full disk may only show when the data goes out.
    if (error == 0 && sync(fd) != 0) {
        error = errno;
    }
    if (::_close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && rename(temp.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::_wunlink(windows::widePath(temp).c_str());
        return failure(path, error);
    }
    return std::nullopt;
}

}  // namespace engine
