#include "engine/core/FileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {
namespace {

std::string failure(const std::string& path, int error) {
    return "cannot write " + path + ": " + std::strerror(error);
}

// Writes everything, going on after short writes; 0 or the errno of the failure.
int writeAll(int fd, const void* data, std::size_t size) {
    const auto* at = static_cast<const unsigned char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, at, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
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

std::optional<std::string> writeInPlace(const std::string& path, const void* data, std::size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        return failure(path, errno);
    }
    int error = writeAll(fd, data, size);
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    return error == 0 ? std::nullopt : std::optional<std::string>(failure(path, error));
}

}  // namespace

std::optional<std::string> writeWholeFile(const std::string& path, const void* data, std::size_t size) {
    return writeWholeFile(path, data, size, FileSyncCalls{});
}

std::optional<std::string> writeWholeFile(const std::string& path, const void* data, std::size_t size,
                                          const FileSyncCalls& calls) {
    int (*const sync)(int) = calls.sync != nullptr ? calls.sync : ::fsync;
    int (*const rename)(const char*, const char*) = calls.rename != nullptr ? calls.rename : std::rename;
    if (path.empty()) {
        return std::string("cannot write a file with no name");
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) {
            return failure(path, EISDIR);
        }
        return writeInPlace(path, data, size);
    }
    std::vector<char> temp(path.begin(), path.end());
    const char suffix[] = ".XXXXXX";
    temp.insert(temp.end(), suffix, suffix + sizeof suffix);
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return failure(path, errno);
    }
    // mkstemp makes the file private; a written file gets the usual permissions,
    // and its owner can always read it back (a mask of 0777, as the browser's
    // file system reports, would otherwise leave a file nobody may open).
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A folder that cannot take permissions still takes the data.
    static_cast<void>(::fchmod(fd, (0666 & ~mask) | 0600));
    int error = writeAll(fd, data, size);
    // A full disk may only show when the data goes out.
    if (error == 0 && sync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && rename(temp.data(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temp.data());
        return failure(path, error);
    }
    // The rename itself reaches the disk once the folder is synced.
    const auto slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        static_cast<void>(sync(dirFd));
        ::close(dirFd);
    }
    return std::nullopt;
}

}  // namespace engine
