#pragma once
// A text node.

#include <memory>
#include <string>

#include "engine/core/Node.h"

namespace engine {

class Assets;

/// A single-line text in a TrueType font, anchored at its centre, sized by the
/// font's own metrics. A font that cannot be opened gives an empty label and
/// one warning for that file. The label is made with the assets that measure
/// its text, and keeps them for every later text.
/// @code
/// auto q = engine::Label::create(assets, "Q1", "arial.ttf", 40);
/// q->setText("Q2");
/// @endcode
class Label : public Node {
public:
    /// A label with `text` in `font` at `size` pixels, measured through `assets`.
    [[nodiscard]] static std::unique_ptr<Label> create(Assets& assets, const std::string& text, const std::string& font,
                                                       float size);

    Label(Assets& assets, std::string font, float size);
    [[nodiscard]] std::string_view getTypeName() const override { return "Label"; }

    /// Changes the text and the size that follows from it.
    void setText(const std::string& text);
    /// The text.
    [[nodiscard]] const std::string& getText() const { return m_text; }
    /// The font file.
    [[nodiscard]] const std::string& getFontFile() const { return m_font; }
    /// The font size in pixels.
    [[nodiscard]] float getFontSize() const { return m_fontSize; }
    /// Increases each time the text changes (lets renderers cache).
    [[nodiscard]] unsigned getRevision() const { return m_revision; }

private:
    Assets& m_assets;
    std::string m_font;
    std::string m_text;
    float m_fontSize;
    unsigned m_revision = 0;
};

}  // namespace engine
