#pragma once
// Checks a whole PNG file and reads its pixel size from its header.

#include <string>

#include "engine/core/Platform.h"

namespace engine::headless {

/// The width and height in a PNG's header once the whole file has passed
/// checkPng, or why the file cannot be used.
[[nodiscard]] ImageResult readPngSize(const std::string& path);

}  // namespace engine::headless
