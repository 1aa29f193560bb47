#pragma once
// Where an asset file lies.

#include <string>

namespace engine {

/// The path of asset `file` in the folder `assetDir` (the file itself when the folder is empty).
[[nodiscard]] inline std::string assetPath(const std::string& assetDir, const std::string& file) {
    return assetDir.empty() ? file : assetDir + "/" + file;
}

}  // namespace engine
