#pragma once
// Whole-file checks of the three kinds of asset, shared by every backend: a
// file that passes can be used whole, one that fails says why in words.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// The bytes of a file.
using FileBytes = std::vector<unsigned char>;

/// Reads a whole file; says why when it cannot ("file not found", ...).
[[nodiscard]] std::optional<std::string> readFileBytes(const std::string& path, FileBytes& out);

/// A PNG: the signature, IHDR first, every chunk whole with its CRC right, at
/// least one IDAT, and IEND at the end. Returns why it fails, or nothing.
[[nodiscard]] std::optional<std::string> checkPng(const FileBytes& bytes);

/// A TrueType or OpenType font: its table directory and every table it lists
/// lie inside the file, the tables a text needs are there, every table sums to
/// the checksum its directory entry holds, and the whole file to the one in
/// its head table.
[[nodiscard]] std::optional<std::string> checkFont(const FileBytes& bytes);

/// An MP3: an optional ID3v2 tag, then MPEG audio frames up to the end (an
/// ID3v1 tag may close the file). A frame cut off at the end, or fewer frames
/// or bytes than the file's own Xing or Info header counts, means the file is
/// cut short.
[[nodiscard]] std::optional<std::string> checkMp3(const FileBytes& bytes);

}  // namespace engine
