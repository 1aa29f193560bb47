#include "record/FileLock.h"

#include <cerrno>
#include <cstring>

#include "record/PosixFiles.h"

namespace record {

std::optional<LockFile> LockFile::open(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot open the lock file " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return LockFile(fd);
}

LockFile::~LockFile() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

LockFile::LockFile(LockFile&& other) noexcept : m_fd(other.m_fd) {
    other.m_fd = -1;
}

LockFile& LockFile::operator=(LockFile&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

LockFile::Held LockFile::hold(LockKind kind) {
    // flock locks belong to the open file, so two descriptors of one process
    // (two games in two threads) exclude each other as two processes do.
    while (::flock(m_fd, kind == LockKind::Shared ? LOCK_SH : LOCK_EX) != 0 && errno == EINTR) {
    }
    return Held(m_fd);
}

LockFile::Held::~Held() {
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
    }
}

}  // namespace record
