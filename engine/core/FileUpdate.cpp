#include "engine/core/FileUpdate.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/FileWriter.h"

namespace engine {
namespace {

// As many links as the kernel follows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a pipe";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    return "not a regular file";
}

SmallFile notRead(SmallFileState state, std::string reason) {
    SmallFile f;
    f.state = state;
    f.reason = std::move(reason);
    return f;
}

// Holds an exclusive flock for as long as it lives.
class FileLock {
public:
    FileLock(const std::string& path, std::chrono::milliseconds wait) {
        // The lock file is never renamed over or removed, so everyone who opens
        // it locks the same file; removing it could let two writers in at once.
        m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
        if (m_fd < 0) {
            m_error = "cannot open the lock file " + path + ": " + std::strerror(errno);
            return;
        }
        // A bounded wait: a program stuck while holding the lock must not stop this one.
        const auto until = std::chrono::steady_clock::now() + wait;
        // Others hold it for one small write, so the first retries come soon.
        std::chrono::microseconds pause(50);
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno != EWOULDBLOCK) {
                m_error = "cannot lock " + path + ": " + std::strerror(errno);
                return;
            }
            if (std::chrono::steady_clock::now() >= until) {
                m_error = path + " is held by another program";
                return;
            }
            std::this_thread::sleep_for(pause);
            pause = std::min(pause * 2, std::chrono::microseconds(5000));
        }
        m_locked = true;
    }
    ~FileLock() {
        if (m_fd >= 0) {
            ::close(m_fd);  // closing lets the lock go
        }
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    [[nodiscard]] bool isLocked() const { return m_locked; }
    [[nodiscard]] const std::string& getError() const { return m_error; }

private:
    int m_fd = -1;
    bool m_locked = false;
    std::string m_error;
};

}  // namespace

SmallFile readSmallFile(const std::string& path, std::size_t maxSize) {
    // O_NONBLOCK: opening a pipe with no writer, or a device that waits for a
    // line, returns at once instead of waiting.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) {
            return {};
        }
        // A socket cannot be opened at all.
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            return notRead(SmallFileState::NotRegular, "it is " + kindOf(st.st_mode));
        }
        return notRead(SmallFileState::Failed, std::strerror(error));
    }
    SmallFile f;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        f = notRead(SmallFileState::Failed, std::strerror(errno));
    } else if (!S_ISREG(st.st_mode)) {
        f = notRead(SmallFileState::NotRegular, "it is " + kindOf(st.st_mode));
    } else if (static_cast<std::uintmax_t>(st.st_size) > maxSize) {
        f = notRead(SmallFileState::TooLarge, "it is larger than " + std::to_string(maxSize) + " bytes");
    } else {
        // One byte over the limit shows a file that grew after the fstat.
        std::vector<char> buf(maxSize + 1);
        std::size_t got = 0;
        while (got < buf.size()) {
            const ssize_t n = ::read(fd, buf.data() + got, buf.size() - got);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                f = notRead(SmallFileState::Failed, std::strerror(errno));
                break;
            }
            if (n == 0) {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        if (f.reason.empty() && got > maxSize) {
            f = notRead(SmallFileState::TooLarge, "it is larger than " + std::to_string(maxSize) + " bytes");
        } else if (f.reason.empty()) {
            f.state = SmallFileState::Read;
            f.text.assign(buf.data(), got);
        }
    }
    ::close(fd);
    return f;
}

std::string followLinks(const std::string& path, std::string& error) {
    std::string at = path;
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return at;
        }
        std::vector<char> buf(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(at.c_str(), buf.data(), buf.size());
        if (n < 0 || static_cast<std::size_t>(n) >= buf.size()) {
            error = "cannot follow the link " + at + ": " + std::strerror(n < 0 ? errno : ENAMETOOLONG);
            return {};
        }
        std::string next(buf.data(), static_cast<std::size_t>(n));
        if (next.empty()) {
            error = "cannot follow the link " + at + ": it is empty";
            return {};
        }
        if (next.front() != '/') {
            const auto slash = at.rfind('/');
            if (slash != std::string::npos) {
                next.insert(0, at, 0, slash + 1);
            }
        }
        at = std::move(next);
    }
    error = "cannot follow the link " + path + ": " + std::strerror(ELOOP);
    return {};
}

bool makeFolders(const std::string& dir, std::string& error) {
    for (std::size_t at = 1; at <= dir.size(); ++at) {
        if (at != dir.size() && dir[at] != '/') {
            continue;
        }
        const std::string part = dir.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot make folder " + part + ": " + std::strerror(errno);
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

std::optional<std::string> updateFile(const std::string& path, std::size_t maxSize, const FileChange& change,
                                      std::chrono::milliseconds lockWait) {
    if (path.empty()) {
        return std::string("cannot change a file with no name");
    }
    const FileLock lock(path + ".lock", lockWait);
    if (!lock.isLocked()) {
        return lock.getError();
    }
    std::string error;
    // The link is resolved under the lock, so another writer cannot swap it in between.
    const std::string target = followLinks(path, error);
    if (target.empty()) {
        return error;
    }
    const SmallFile now = readSmallFile(target, maxSize);
    std::optional<std::string> before;
    switch (now.state) {
        case SmallFileState::Read:
            before = now.text;
            break;
        case SmallFileState::Missing:
            break;
        case SmallFileState::NotRegular:
        case SmallFileState::TooLarge:
        case SmallFileState::Failed:
            return "cannot change " + target + ": " + now.reason + "; it is left as it is";
    }
    const std::string after = change(before);
    return writeWholeFile(target, after.data(), after.size());
}

}  // namespace engine
