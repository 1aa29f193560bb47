// The record's file calls on POSIX systems: descriptors opened O_APPEND, so
// each line is one write() at the end, and flock for the lock.

#include "record/RecordFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace record::files {

namespace {

int fdOf(std::intptr_t handle) {
    return static_cast<int>(handle);
}

}  // namespace

PathInfo pathInfo(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        return {errno == ENOENT ? Kind::Missing : Kind::Failed, 0};
    }
    if (S_ISREG(st.st_mode)) {
        return {Kind::File, static_cast<std::int64_t>(st.st_size)};
    }
    return {S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other, 0};
}

bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::unique_ptr<OpenFile> OpenFile::openToRead(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return fd < 0 ? nullptr : std::unique_ptr<OpenFile>(new OpenFile(fd));
}

std::unique_ptr<OpenFile> OpenFile::openToAppend(const std::string& path) {
    // O_APPEND: the system puts each write at the end as one piece, whoever
    // else is appending.
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
    return fd < 0 ? nullptr : std::unique_ptr<OpenFile>(new OpenFile(fd));
}

std::unique_ptr<OpenFile> OpenFile::openLock(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    return fd < 0 ? nullptr : std::unique_ptr<OpenFile>(new OpenFile(fd));
}

OpenFile::~OpenFile() {
    const int saved = errno;
    ::close(fdOf(m_handle));
    errno = saved;
}

std::int64_t OpenFile::read(char* buffer, std::size_t size) {
    ssize_t got = 0;
    while ((got = ::read(fdOf(m_handle), buffer, size)) < 0 && errno == EINTR) {
    }
    return got;
}

std::int64_t OpenFile::readAt(char* buffer, std::size_t size, std::int64_t at) const {
    return ::pread(fdOf(m_handle), buffer, size, static_cast<off_t>(at));
}

std::int64_t OpenFile::size() const {
    struct stat st {};
    return ::fstat(fdOf(m_handle), &st) == 0 ? static_cast<std::int64_t>(st.st_size) : -1;
}

std::int64_t OpenFile::append(const char* data, std::size_t size) {
    return ::write(fdOf(m_handle), data, size);
}

bool OpenFile::isFileAt(const std::string& path) const {
    struct stat open {};
    struct stat named {};
    return ::fstat(fdOf(m_handle), &open) == 0 && ::stat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

void OpenFile::lock(LockKind kind) {
    // flock locks belong to the open file, so two descriptors of one process
    // (two games in two threads) exclude each other as two processes do.
    while (::flock(fdOf(m_handle), kind == LockKind::Shared ? LOCK_SH : LOCK_EX) != 0 && errno == EINTR) {
    }
}

void OpenFile::unlock() {
    ::flock(fdOf(m_handle), LOCK_UN);
}

bool renameFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool removeFile(const std::string& path) {
    // The name goes at once; a program that has the file open keeps reading
    // and writing it until it closes it.
    return std::remove(path.c_str()) == 0;
}

}  // namespace record::files
