// The Windows form of the small-file reader and the locked file change: the
// same promises as on other systems, through the wide functions, with
// LockFileEx for the lock.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/FileUpdate.h"
#include "engine/core/FileWriter.h"
#include "engine/core/WindowsFiles.h"

namespace engine {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::string reasonFor(DWORD error) {
    return std::strerror(windows::errnoFor(error));
}

SmallFile notRead(SmallFileState state, std::string reason) {
    SmallFile f;
    f.state = state;
    f.reason = std::move(reason);
    return f;
}

bool isMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Holds an exclusive lock on the whole lock file for as long as it lives.
class FileLock {
public:
    FileLock(const std::string& path, std::chrono::milliseconds wait)
        : m_file(::CreateFileW(windows::widePath(path).c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                               OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)) {
        // The lock file is never renamed over or removed, so everyone who opens
        // it locks the same file; removing it could let two writers in at once.
        if (!m_file.isOpen()) {
            m_error = "cannot open the lock file " + path + ": " + reasonFor(::GetLastError());
            return;
        }
        // A bounded wait: a program stuck while holding the lock must not stop this one.
        const auto until = std::chrono::steady_clock::now() + wait;
        // Others hold it for one small write, so the first retries come soon.
        std::chrono::microseconds pause(50);
        for (;;) {
            OVERLAPPED at{};
            if (::LockFileEx(m_file.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                             &at) != 0) {
                break;
            }
            const DWORD error = ::GetLastError();
            if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) {
                m_error = "cannot lock " + path + ": " + reasonFor(error);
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
        if (m_locked) {
            OVERLAPPED at{};
            ::UnlockFileEx(m_file.get(), 0, MAXDWORD, MAXDWORD, &at);
        }
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    [[nodiscard]] bool isLocked() const { return m_locked; }
    [[nodiscard]] const std::string& getError() const { return m_error; }

private:
    windows::Handle m_file;
    bool m_locked = false;
    std::string m_error;
};

}  // namespace

SmallFile readSmallFile(const std::string& path, std::size_t maxSize) {
    const std::wstring wide = windows::widePath(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return notRead(SmallFileState::NotRegular, "it is a folder");
    }
    // Other programs may read, write, rename and delete it meanwhile, as they
    // may on other systems: reading never stands in a writer's way.
    const windows::Handle file(
        ::CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.isOpen()) {
        const DWORD error = ::GetLastError();
        if (isMissing(error)) {
            return {};
        }
        return notRead(SmallFileState::Failed, reasonFor(error));
    }
    // A pipe or a console is not read: reading it could wait for ever.
    switch (::GetFileType(file.get())) {
        case FILE_TYPE_DISK:
            break;
        case FILE_TYPE_PIPE:
            return notRead(SmallFileState::NotRegular, "it is a pipe");
        case FILE_TYPE_CHAR:
            return notRead(SmallFileState::NotRegular, "it is a device");
        default:
            return notRead(SmallFileState::NotRegular, "it is not a regular file");
    }
    LARGE_INTEGER size{};
    if (::GetFileSizeEx(file.get(), &size) == 0) {
        return notRead(SmallFileState::Failed, reasonFor(::GetLastError()));
    }
    if (static_cast<unsigned long long>(size.QuadPart) > maxSize) {
        return notRead(SmallFileState::TooLarge, "it is larger than " + std::to_string(maxSize) + " bytes");
    }
    // One byte over the limit shows a file that grew after the size was read.
    std::vector<char> buf(maxSize + 1);
    std::size_t got = 0;
    while (got < buf.size()) {
        const std::size_t want = std::min<std::size_t>(buf.size() - got, 1u << 30);
        DWORD n = 0;
        if (::ReadFile(file.get(), buf.data() + got, static_cast<DWORD>(want), &n, nullptr) == 0) {
            return notRead(SmallFileState::Failed, reasonFor(::GetLastError()));
        }
        if (n == 0) {
            break;
        }
        got += n;
    }
    if (got > maxSize) {
        return notRead(SmallFileState::TooLarge, "it is larger than " + std::to_string(maxSize) + " bytes");
    }
    SmallFile f;
    f.state = SmallFileState::Read;
    f.text.assign(buf.data(), got);
    return f;
}

std::string followLinks(const std::string& path, std::string& error) {
    const std::wstring wide = windows::widePath(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return path;
    }
    // The system follows the whole chain of links when it opens the file.
    const windows::Handle file(
        ::CreateFileW(wide.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.isOpen()) {
        error = "cannot follow the link " + path + ": " + reasonFor(::GetLastError());
        return {};
    }
    std::wstring target(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetFinalPathNameByHandleW(file.get(), target.data(), static_cast<DWORD>(target.size()),
                                                    FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (n == 0) {
            error = "cannot follow the link " + path + ": " + reasonFor(::GetLastError());
            return {};
        }
        if (n < target.size()) {
            target.resize(n);
            break;
        }
        target.resize(n + 1);
    }
    // The answer starts with \\?\ (or \\?\UNC\ for a share), which ordinary names do not.
    if (target.rfind(L"\\\\?\\UNC\\", 0) == 0) {
        target = L"\\\\" + target.substr(8);
    } else if (target.rfind(L"\\\\?\\", 0) == 0) {
        target = target.substr(4);
    }
    return toUtf8(std::u16string(target.begin(), target.end()));
}

bool makeFolders(const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path folder(std::u8string(dir.begin(), dir.end()));
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot make folder " + dir + ": " + ec.message();
        return false;
    }
    if (!fs::is_directory(folder, ec)) {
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
