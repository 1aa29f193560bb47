#pragma once
// An advisory lock on a file, shared or exclusive, held for a scope.

#include <memory>
#include <optional>
#include <string>

#include "record/RecordFiles.h"

namespace record {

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
    LockFile(LockFile&& other) noexcept = default;
    LockFile& operator=(LockFile&& other) noexcept = default;
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    /// The lock while it is held.
    class Held {
    public:
        ~Held();
        Held(Held&& other) noexcept : m_file(other.m_file) { other.m_file = nullptr; }
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        Held& operator=(Held&&) = delete;

    private:
        friend class LockFile;
        explicit Held(files::OpenFile* file) : m_file(file) {}
        files::OpenFile* m_file;
    };
    /// Waits until the lock of `kind` is this process's and holds it.
    [[nodiscard]] Held hold(LockKind kind);

private:
    explicit LockFile(std::unique_ptr<files::OpenFile> file) : m_file(std::move(file)) {}
    // Held apart, so a lock held stays valid when the LockFile moves.
    std::unique_ptr<files::OpenFile> m_file;
};

}  // namespace record
