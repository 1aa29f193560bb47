#pragma once
// A picture node.

#include <memory>
#include <string>

#include "engine/core/Node.h"

namespace engine {

class Assets;

/// A node that shows a picture at its own pixel size, anchored at its centre.
/// A picture that cannot be opened leaves the sprite empty (size 0) and logs
/// one warning for that file. The sprite is made with the assets it reads its
/// pictures' sizes from, and keeps them for every later picture.
/// @code
/// auto s = engine::Sprite::create(assets, "btn_play.png");
/// s->setPosition({468, 274});
/// @endcode
class Sprite : public Node {
public:
    /// A sprite showing `file`, its size read through `assets`.
    [[nodiscard]] static std::unique_ptr<Sprite> create(Assets& assets, const std::string& file);
    /// A sprite with no picture (size 0) that takes its pictures from `assets`.
    [[nodiscard]] static std::unique_ptr<Sprite> createEmpty(Assets& assets);

    explicit Sprite(Assets& assets);
    [[nodiscard]] std::string_view getTypeName() const override { return "Sprite"; }

    /// Changes the picture; the sprite takes the new picture's size.
    void setTexture(const std::string& file);
    /// The picture's file name, empty for an empty sprite.
    [[nodiscard]] const std::string& getTextureName() const { return m_file; }
    /// Whether the picture was opened.
    [[nodiscard]] bool hasTexture() const { return m_loaded; }

private:
    Assets& m_assets;
    std::string m_file;
    bool m_loaded = false;
};

}  // namespace engine
