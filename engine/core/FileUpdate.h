#pragma once
// Reading a small file without ever blocking, and changing one so that two
// programs changing it at the same time lose nothing of each other's.

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace engine {

/// What reading a small file found.
enum class SmallFileState {
    Read,        ///< a regular file, read whole
    Missing,     ///< nothing there
    NotRegular,  ///< a folder, a pipe, a socket or a device, not opened for reading
    TooLarge,    ///< a regular file over the size allowed, not read
    Failed,      ///< there, but it could not be opened or read
};

/// The content of a small file, or why there is none.
struct SmallFile {
    SmallFileState state = SmallFileState::Missing;
    std::string text;    ///< the whole content when read
    std::string reason;  ///< why it was not read, e.g. "it is a pipe" (empty when read or missing)
};

/// Reads `path` whole if it is a regular file of at most `maxSize` bytes. A
/// link is followed. Opening and reading never wait: a pipe, a socket, a
/// device or a folder is reported, not read, and no more than `maxSize` + 1
/// bytes are ever taken.
/// @code
/// engine::SmallFile f = engine::readSmallFile(path, 4096);
/// if (f.state == engine::SmallFileState::Read) use(f.text);
/// @endcode
[[nodiscard]] SmallFile readSmallFile(const std::string& path, std::size_t maxSize);

/// The file that `path` stands for once every symbolic link on it is followed
/// (relative links from the link's own folder); `path` itself when it is no
/// link. The file at the end need not exist. Empty, with `error` set, when the
/// links go round in a circle or cannot be read.
[[nodiscard]] std::string followLinks(const std::string& path, std::string& error);

/// Makes `dir` and any missing folder above it (new ones private to the user);
/// false, with `error` set, when one cannot be made or `dir` is no folder.
[[nodiscard]] bool makeFolders(const std::string& dir, std::string& error);

/// Makes the new text of a file from its text now (nothing: there is no file yet).
using FileChange = std::function<std::string(const std::optional<std::string>& now)>;

/// Changes the small file at `path` so that other programs doing the same at
/// the same time lose nothing: under an exclusive advisory lock on
/// `path` + ".lock" it reads the file as it is now, hands that to `change` and
/// writes what comes back whole with writeWholeFile. A link at `path` stays a
/// link: the file it leads to is the one written. A file that is not regular
/// (a device, a pipe, a folder), is over `maxSize` or cannot be read is left
/// as it is, and so is everything when the lock is not had within `lockWait`;
/// each of those, and a failed write, is said in the message returned.
/// @code
/// auto error = engine::updateFile(path, 4096, [](const std::optional<std::string>& now) {
///     return now.value_or("") + "one more line\n";
/// });
/// @endcode
[[nodiscard]] std::optional<std::string> updateFile(const std::string& path, std::size_t maxSize,
                                                    const FileChange& change,
                                                    std::chrono::milliseconds lockWait = std::chrono::seconds(2));

}  // namespace engine
