/*
 * Opens a lock file and hands out scope-bound holds on it, each giving the lock back in its
 * destructor.
 */
#include "record/FileLock.h"

#include <cerrno>
#include <cstring>

namespace record {

std::optional<LockFile> LockFile::open(const std::string& path, std::string& error) {
    std::unique_ptr<files::OpenFile> file = files::OpenFile::openLock(path);
    if (!file) {
        error = "cannot open the lock file " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return LockFile(std::move(file));
}

LockFile::Held LockFile::hold(LockKind kind) {
    m_file->lock(kind);
    // A borrowed pointer: the open file must outlive the Held.
    return Held(m_file.get());
}

LockFile::Held::~Held() {
    // Null after a move, so just the final owner unlocks.
    if (m_file != nullptr) {
        m_file->unlock();
    }
}

}  // namespace record
