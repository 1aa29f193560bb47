#pragma once
// An advisory lock on a file, shared or exclusive, held for a scope.

#include <optional>
#include <string>

namespace record {

/// Many may hold a shared lock at once; an exclusive one is held alone.
enum class LockKind { Shared, Exclusive };

/// A lock file kept open; `hold` waits for the lock and gives it back when the
/// returned value goes. Readers and writers that agree on one lock file never
/// see each other's half-done work; the lock goes with the process, so a crash
/// never leaves it held.
/// @code
/// auto lock = record::LockFile::open(folder + "/lock", error);
/// { auto held = lock->hold(record::LockKind::Exclusive); /* ... */ }
/// @endcode
class LockFile {
public:
    /// Opens (making it if needed) the lock file at `path`; says why on failure.
    [[nodiscard]] static std::optional<LockFile> open(const std::string& path, std::string& error);
    ~LockFile();
    LockFile(LockFile&& other) noexcept;
    LockFile& operator=(LockFile&& other) noexcept;
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    /// The lock while it is held.
    class Held {
    public:
        ~Held();
        Held(Held&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        Held& operator=(Held&&) = delete;

    private:
        friend class LockFile;
        explicit Held(int fd) : m_fd(fd) {}
        int m_fd;
    };
    /// Waits until the lock of `kind` is this process's and holds it.
    [[nodiscard]] Held hold(LockKind kind);

private:
    explicit LockFile(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

}  // namespace record
