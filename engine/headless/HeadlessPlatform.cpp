/*
 * Answers the engine's asset and host requests from files alone, turning each asset name into a
 * path under the asset folder. Image sizes and sound checks are kept per name, failures included,
 * so a file that changes on disk during a run is not read again.
 */
#include "engine/headless/HeadlessPlatform.h"

#include "engine/core/AssetCheck.h"
#include "engine/core/AssetPath.h"
#include "engine/headless/PngInfo.h"

namespace engine::headless {
namespace {

std::optional<LoadError> checkSound(const std::string& path) {
    FileBytes bytes;
    if (auto error = readFileBytes(path, bytes)) {
        return LoadError{*error};
    }
    if (auto error = checkMp3(bytes)) {
        return LoadError{*error};
    }
    return std::nullopt;
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(std::string assetDir) : m_assetDir(std::move(assetDir)) {}

std::string HeadlessPlatform::pathOf(const std::string& file) const {
    return assetPath(m_assetDir, file);
}

ImageResult HeadlessPlatform::loadImage(const std::string& file) {
    auto it = m_images.find(file);
    if (it == m_images.end()) {
        it = m_images.emplace(file, readPngSize(pathOf(file))).first;
    }
    return it->second;
}

TextResult HeadlessPlatform::measureText(const std::string& font, float size, const std::string& text) {
    return m_fonts.measure(pathOf(font), size, text);
}

std::optional<LoadError> HeadlessPlatform::playEffect(const std::string& file) {
    auto it = m_sounds.find(file);
    if (it == m_sounds.end()) {
        it = m_sounds.emplace(file, checkSound(pathOf(file))).first;
    }
    return it->second;
}

// The reference number in the result belongs to the host that was active here, so setHost must not
// switch hosts before the method has been called and released.
std::optional<HostMethod> HeadlessPlatform::findStaticMethod(std::string_view classPath, std::string_view name,
                                                             std::string_view signature) {
    return activeHost().find(classPath, name, signature);
}

}  // namespace engine::headless
