#pragma once
// Writing a whole file so that it is either all there or not changed at all.

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

/// Writes `size` bytes as the whole content of `path` and says why when it
/// cannot (the message names the file and the reason). A regular file is
/// written beside the target under a temporary name and renamed over it at the
/// end, so a failed write never leaves a cut-off file behind; a target that is
/// not a regular file (a device such as /dev/stdout) is written in place.
/// Every write, the flush to the disk and the close are checked; after the
/// rename the folder is synced too, so the new file survives a power cut.
/// @code
/// if (auto error = engine::writeWholeFile("out.png", bytes.data(), bytes.size())) std::cerr << *error << "\n";
/// @endcode
[[nodiscard]] std::optional<std::string> writeWholeFile(const std::string& path, const void* data, std::size_t size);

/// The system calls whose order makes a write whole: the flush of a file or a
/// folder to the disk, and the rename. A test puts its own in to see the
/// order or to make one fail; an empty member is the system's own call.
struct FileSyncCalls {
    int (*sync)(int fd) = nullptr;
    int (*rename)(const char* from, const char* to) = nullptr;
};

/// writeWholeFile with `calls` in place of the system's flush and rename.
[[nodiscard]] std::optional<std::string> writeWholeFile(const std::string& path, const void* data, std::size_t size,
                                                        const FileSyncCalls& calls);

}  // namespace engine
