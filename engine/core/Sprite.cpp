/*
 * Builds picture nodes whose content size follows the file they show, as read through the assets
 * they were given.
 */
#include "engine/core/Sprite.h"

#include "engine/core/Assets.h"

namespace engine {

Sprite::Sprite(Assets& assets) : m_assets(assets) {
    setAnchorPoint({0.5f, 0.5f});
}

std::unique_ptr<Sprite> Sprite::create(Assets& assets, const std::string& file) {
    auto s = std::make_unique<Sprite>(assets);
    s->setTexture(file);
    return s;
}

std::unique_ptr<Sprite> Sprite::createEmpty(Assets& assets) {
    return std::make_unique<Sprite>(assets);
}

void Sprite::setTexture(const std::string& file) {
    if (file != m_file) {
        markChanged();
    }
    m_file = file;
    const ImageResult r = m_assets.openImage(file);
    // After a failed open the new name stays while the size drops to zero, so hasTexture, not the
    // name, tells whether there is a picture.
    m_loaded = r.ok();
    setContentSize(r.ok() ? *r.size : Size{});
}

}  // namespace engine
