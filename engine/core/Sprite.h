#pragma once
// A picture node.

#include <memory>
#include <string>

#include "engine/core/Node.h"

namespace engine {

/// A node that shows a picture at its own pixel size, anchored at its centre.
/// A picture that cannot be opened leaves the sprite empty (size 0) and logs
/// one warning for that file.
/// @code
/// auto s = engine::Sprite::create("btn_play.png");
/// s->setPosition({468, 274});
/// @endcode
class Sprite : public Node {
public:
    /// A sprite showing `file`.
    [[nodiscard]] static std::unique_ptr<Sprite> create(const std::string& file);
    /// A sprite with no picture (size 0).
    [[nodiscard]] static std::unique_ptr<Sprite> createEmpty();

    Sprite();
    [[nodiscard]] std::string_view getTypeName() const override { return "Sprite"; }

    /// Changes the picture; the sprite takes the new picture's size.
    void setTexture(const std::string& file);
    /// The picture's file name, empty for an empty sprite.
    [[nodiscard]] const std::string& getTextureName() const { return m_file; }
    /// Whether the picture was opened.
    [[nodiscard]] bool hasTexture() const { return m_loaded; }

private:
    std::string m_file;
    bool m_loaded = false;
};

}  // namespace engine
