#pragma once
// The file calls the record makes, one form for each system, so that the
// record's logic (RecordFolder, LockFile) reads the same everywhere. Paths are
// UTF-8. A call that fails leaves errno set, so its reason reads as
// std::strerror(errno) on every system.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace record {

/// Many may hold a shared lock at once; an exclusive one is held alone.
enum class LockKind { Shared, Exclusive };

namespace files {

/// What a path names; a link is not followed (it is Other).
enum class Kind { Missing, File, Folder, Other, Failed };

/// What a path names, and a file's size.
struct PathInfo {
    Kind kind = Kind::Missing;
    std::int64_t size = 0;  ///< File: its size in bytes
};

/// What `path` names now, without following a link; Failed (errno set) when
/// that cannot be told.
[[nodiscard]] PathInfo pathInfo(const std::string& path);

/// Whether `path` is a folder, following links.
[[nodiscard]] bool isFolder(const std::string& path);

/// One file of the record, open. Every open lets other programs read, write,
/// rename and remove the file meanwhile, so a game that holds its journal
/// open never stops another from folding it away. The file closes when the
/// object goes; closing never changes errno.
/// @code
/// auto journal = record::files::OpenFile::openToAppend(path);
/// if (journal && journal->isFileAt(path)) journal->append(line.data(), line.size());
/// @endcode
class OpenFile {
public:
    /// An existing file, to read from its start; null (errno set) on failure.
    [[nodiscard]] static std::unique_ptr<OpenFile> openToRead(const std::string& path);
    /// An existing file, to read anywhere and append to; null on failure,
    /// errno ENOENT when it is missing and EISDIR when it is a folder.
    [[nodiscard]] static std::unique_ptr<OpenFile> openToAppend(const std::string& path);
    /// A lock file, made empty when it is missing; null (errno set) on failure.
    [[nodiscard]] static std::unique_ptr<OpenFile> openLock(const std::string& path);

    ~OpenFile();
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    /// Reads on from where the last read ended: the bytes read, 0 at the end,
    /// -1 on failure.
    [[nodiscard]] std::int64_t read(char* buffer, std::size_t size);
    /// Reads from byte `at`: the bytes read, 0 at the end, -1 on failure.
    [[nodiscard]] std::int64_t readAt(char* buffer, std::size_t size, std::int64_t at) const;
    /// The file's size now, -1 on failure.
    [[nodiscard]] std::int64_t size() const;
    /// Writes `size` bytes at the end of the file in one write, so that lines
    /// appended by several programs at once never mix: the bytes written
    /// (fewer when the disk is full), -1 on failure.
    [[nodiscard]] std::int64_t append(const char* data, std::size_t size);
    /// Whether `path` names this very file now (not one made since under its name).
    [[nodiscard]] bool isFileAt(const std::string& path) const;

    /// Waits until this open file holds the lock of `kind` on the whole file.
    /// Two opens of one file exclude each other, in one program as in two;
    /// the lock goes when the file closes or the program ends.
    void lock(LockKind kind);
    /// Gives the lock back.
    void unlock();

private:
    explicit OpenFile(std::intptr_t handle) : m_handle(handle) {}
    // A descriptor, or a system handle, as a number; -1 for none.
    std::intptr_t m_handle;
};

/// Renames `from` to `to`, replacing a file there; false (errno set) on failure.
[[nodiscard]] bool renameFile(const std::string& from, const std::string& to);

/// Removes the file (or empty folder) at `path`; false (errno set, ENOENT when
/// it is missing) on failure. Once it returns, the name is free for a new file
/// even while another program still has the old one open.
[[nodiscard]] bool removeFile(const std::string& path);

}  // namespace files
}  // namespace record
