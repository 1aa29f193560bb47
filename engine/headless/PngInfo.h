#pragma once
// Reads a PNG file's pixel size from its header, without decoding it.

#include <string>

#include "engine/core/Platform.h"

namespace engine::headless {

/// The width and height in a PNG's header, or why the file is not a PNG.
[[nodiscard]] ImageResult readPngSize(const std::string& path);

}  // namespace engine::headless
