#include "engine/core/Sprite.h"

#include "engine/core/Engine.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
    auto s = std::make_unique<Sprite>();
    s->setTexture(file);
    return s;
}

std::unique_ptr<Sprite> Sprite::createEmpty() {
    return std::make_unique<Sprite>();
}

void Sprite::setTexture(const std::string& file) {
    if (file != m_file) {
        markChanged();
    }
    m_file = file;
    const ImageResult r = Engine::current().assets().openImage(file);
    m_loaded = r.ok();
    setContentSize(r.ok() ? *r.size : Size{});
}

}  // namespace engine
