// The record's file calls on Windows, through the wide functions: the journal
// opened for appending only (each WriteFile goes whole to the end), LockFileEx
// for the lock, and every file opened so that others may rename and remove it
// while it is open, as a fold must.

#include <atomic>
#include <cerrno>

#include "engine/core/WindowsFiles.h"
#include "record/RecordFiles.h"

namespace record::files {

namespace {

namespace windows = engine::windows;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// The high half of the byte offset whose lock is an appender's turn: 2^62,
// far past the largest record file.
constexpr DWORD kAppendTurnAt = 0x40000000;

HANDLE handleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::intptr_t numberOf(HANDLE handle) {
    return reinterpret_cast<std::intptr_t>(handle);
}

// errno for the last failed call.
void setErrno() {
    errno = windows::errnoFor(::GetLastError());
}

HANDLE openShared(const std::string& path, DWORD access, DWORD disposition, DWORD flags = FILE_ATTRIBUTE_NORMAL) {
    return ::CreateFileW(windows::widePath(path).c_str(), access, kShareAll, nullptr, disposition, flags, nullptr);
}

DWORD attributesOf(const std::string& path) {
    return ::GetFileAttributesW(windows::widePath(path).c_str());
}

}  // namespace

PathInfo pathInfo(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (::GetFileAttributesExW(windows::widePath(path).c_str(), GetFileExInfoStandard, &data) == 0) {
        const DWORD error = ::GetLastError();
        errno = windows::errnoFor(error);
        return {errno == ENOENT ? Kind::Missing : Kind::Failed, 0};
    }
    // A link (symbolic or a junction) is not followed, as lstat does not.
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return {Kind::Other, 0};
    }
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return {Kind::Folder, 0};
    }
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0) {
        return {Kind::Other, 0};
    }
    const auto size = (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return {Kind::File, size};
}

bool isFolder(const std::string& path) {
    const DWORD attributes = attributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::unique_ptr<OpenFile> OpenFile::openToRead(const std::string& path) {
    const HANDLE h = openShared(path, GENERIC_READ, OPEN_EXISTING);
    if (h == INVALID_HANDLE_VALUE) {
        setErrno();
        return nullptr;
    }
    return std::unique_ptr<OpenFile>(new OpenFile(numberOf(h)));
}

std::unique_ptr<OpenFile> OpenFile::openToAppend(const std::string& path) {
    // Appending without the right to write anywhere else: the system puts
    // each write at the end of the file as one piece, whoever else appends.
    const HANDLE h = openShared(path, GENERIC_READ | FILE_APPEND_DATA, OPEN_EXISTING);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // A folder cannot be opened as a file: say so as POSIX does.
        errno = error == ERROR_ACCESS_DENIED && isFolder(path) ? EISDIR : windows::errnoFor(error);
        return nullptr;
    }
    return std::unique_ptr<OpenFile>(new OpenFile(numberOf(h)));
}

std::unique_ptr<OpenFile> OpenFile::openLock(const std::string& path) {
    const HANDLE h = openShared(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
    if (h == INVALID_HANDLE_VALUE) {
        setErrno();
        return nullptr;
    }
    return std::unique_ptr<OpenFile>(new OpenFile(numberOf(h)));
}

OpenFile::~OpenFile() {
    const int saved = errno;
    ::CloseHandle(handleOf(m_handle));
    errno = saved;
}

std::int64_t OpenFile::read(char* buffer, std::size_t size) {
    DWORD got = 0;
    const DWORD want = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    if (::ReadFile(handleOf(m_handle), buffer, want, &got, nullptr) == 0) {
        setErrno();
        return -1;
    }
    return got;
}

std::int64_t OpenFile::readAt(char* buffer, std::size_t size, std::int64_t at) const {
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(at) & 0xffffffffu);
    where.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(at) >> 32);
    DWORD got = 0;
    const DWORD want = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    if (::ReadFile(handleOf(m_handle), buffer, want, &got, &where) == 0) {
        // Reading at or past the end is no failure: there is nothing there.
        if (::GetLastError() == ERROR_HANDLE_EOF) {
            return 0;
        }
        setErrno();
        return -1;
    }
    return got;
}

std::int64_t OpenFile::size() const {
    LARGE_INTEGER size{};
    if (::GetFileSizeEx(handleOf(m_handle), &size) == 0) {
        setErrno();
        return -1;
    }
    return size.QuadPart;
}

std::int64_t OpenFile::append(const char* data, std::size_t size) {
    // Windows puts each write of a handle opened for appending only at the
    // end as one piece; Wine finds the end and then writes there, so two
    // games may find the same end and one line overwrite the other. A lock on
    // one byte far past any end of a record file makes the appenders of the
    // file take turns on both, and stands in the way of no read or write.
    OVERLAPPED beyond{};
    beyond.OffsetHigh = kAppendTurnAt;
    const bool turn = ::LockFileEx(handleOf(m_handle), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &beyond) != 0;
    DWORD wrote = 0;
    const bool ok = ::WriteFile(handleOf(m_handle), data, static_cast<DWORD>(size), &wrote, nullptr) != 0;
    if (!ok) {
        setErrno();
    }
    if (turn) {
        ::UnlockFileEx(handleOf(m_handle), 0, 1, 0, &beyond);
    }
    return ok ? static_cast<std::int64_t>(wrote) : -1;
}

bool OpenFile::isFileAt(const std::string& path) const {
    // The file's index tells one file from another as the inode number does
    // elsewhere; a name opened to ask, with no right to read it, stands in no
    // one's way. The volume is not compared: the name is in the folder the
    // open file was opened in, so on its volume, and Wine forgets the volume's
    // number of a file renamed while open.
    BY_HANDLE_FILE_INFORMATION open{};
    if (::GetFileInformationByHandle(handleOf(m_handle), &open) == 0) {
        return false;
    }
    const windows::Handle named(openShared(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS));
    BY_HANDLE_FILE_INFORMATION there{};
    return named.isOpen() && ::GetFileInformationByHandle(named.get(), &there) != 0 &&
           open.nFileIndexHigh == there.nFileIndexHigh && open.nFileIndexLow == there.nFileIndexLow;
}

void OpenFile::lock(LockKind kind) {
    // Locks belong to the open file, so two opens in one program (two games
    // in two threads) exclude each other as two programs do. Without
    // LOCKFILE_FAIL_IMMEDIATELY the call waits for the lock.
    OVERLAPPED whole{};
    ::LockFileEx(handleOf(m_handle), kind == LockKind::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0, 0, MAXDWORD, MAXDWORD,
                 &whole);
}

void OpenFile::unlock() {
    OVERLAPPED whole{};
    ::UnlockFileEx(handleOf(m_handle), 0, MAXDWORD, MAXDWORD, &whole);
}

bool renameFile(const std::string& from, const std::string& to) {
    const std::wstring wideFrom = windows::widePath(from);
    // A folder is moved only to a free name (replacing is for files).
    const DWORD attributes = ::GetFileAttributesW(wideFrom.c_str());
    const DWORD flags = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                            ? 0
                            : MOVEFILE_REPLACE_EXISTING;
    if (::MoveFileExW(wideFrom.c_str(), windows::widePath(to).c_str(), flags) == 0) {
        setErrno();
        return false;
    }
    return true;
}

bool removeFile(const std::string& path) {
    const std::wstring wide = windows::widePath(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        setErrno();
        return false;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        if (::RemoveDirectoryW(wide.c_str()) == 0) {
            setErrno();
            return false;
        }
        return true;
    }
    // A file another program still has open stays under its name until that
    // program closes it, and meanwhile no new file can take the name. So it
    // is first renamed to one of its own, then removed.
    static std::atomic<unsigned> counter{0};
    const std::string gone = path + ".gone-" + std::to_string(::GetCurrentProcessId()) + "-" +
                             std::to_string(counter.fetch_add(1)) + "-" + std::to_string(::GetTickCount64());
    const std::wstring wideGone = windows::widePath(gone);
    const bool moved = ::MoveFileExW(wide.c_str(), wideGone.c_str(), 0) != 0;
    if (::DeleteFileW(moved ? wideGone.c_str() : wide.c_str()) == 0) {
        setErrno();
        if (moved) {
            // Kept under its own name rather than lost.
            ::MoveFileExW(wideGone.c_str(), wide.c_str(), 0);
        }
        return false;
    }
    return true;
}

}  // namespace record::files
