#pragma once
// The few POSIX file calls the record uses, given the same names where the
// C library lacks them (Windows with MinGW), so the record's code reads alike.
// The Windows build keeps no learning record yet (app/LearningRecord.cpp says
// so and opens none), so there they only need to build.

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

#ifdef _WIN32
#include <direct.h>
#include <io.h>
#include <sys/types.h>

#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif

inline constexpr int LOCK_SH = 1;
inline constexpr int LOCK_EX = 2;
inline constexpr int LOCK_UN = 8;

// No advisory locks here: the call says it cannot lock.
inline int flock(int /*fd*/, int /*operation*/) {
    errno = ENOSYS;
    return -1;
}
inline int lstat(const char* path, struct stat* st) {
    return ::stat(path, st);
}
inline int mkdir(const char* path, int /*mode*/) {
    return ::_mkdir(path);
}
inline ssize_t pread(int fd, void* buffer, std::size_t size, off_t at) {
    if (::_lseeki64(fd, at, SEEK_SET) < 0) {
        return -1;
    }
    return ::_read(fd, buffer, static_cast<unsigned>(size));
}
inline std::tm* localtime_r(const std::time_t* t, std::tm* out) {
    return ::localtime_s(out, t) == 0 ? out : nullptr;
}
#else
#include <sys/file.h>
#include <unistd.h>
#endif
