#include "engine/headless/HeadlessPlatform.h"

#include <array>
#include <fstream>

#include "engine/headless/PngInfo.h"

namespace engine::headless {
namespace {

// An MP3 starts with an ID3 tag or an MPEG audio frame header.
std::optional<LoadError> checkMp3(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return LoadError{"file not found"};
    }
    std::array<unsigned char, 3> head{};
    in.read(reinterpret_cast<char*>(head.data()), 3);
    if (in.gcount() != 3) {
        return LoadError{"too short to be a sound"};
    }
    const bool id3 = head[0] == 'I' && head[1] == 'D' && head[2] == '3';
    const bool frame = head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;
    if (!id3 && !frame) {
        return LoadError{"not an MP3 file"};
    }
    return std::nullopt;
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(std::string assetDir) : m_assetDir(std::move(assetDir)) {}

std::string HeadlessPlatform::pathOf(const std::string& file) const {
    return m_assetDir.empty() ? file : m_assetDir + "/" + file;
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
        it = m_sounds.emplace(file, checkMp3(pathOf(file))).first;
    }
    return it->second;
}

std::optional<HostMethod> HeadlessPlatform::findStaticMethod(std::string_view classPath, std::string_view name,
                                                             std::string_view signature) {
    return activeHost().find(classPath, name, signature);
}

}  // namespace engine::headless
