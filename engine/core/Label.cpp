/*
 * Keeps a text node's content size in step with its text by measuring through the assets in
 * setText.
 */
#include "engine/core/Label.h"

#include "engine/core/Assets.h"

namespace engine {

Label::Label(Assets& assets, std::string font, float size)
    : m_assets(assets), m_font(std::move(font)), m_fontSize(size) {
    setAnchorPoint({0.5f, 0.5f});
    setColor({255, 255, 255});
}

std::unique_ptr<Label> Label::create(Assets& assets, const std::string& text, const std::string& font, float size) {
    auto l = std::make_unique<Label>(assets, font, size);
    // Going through setText gives the new label its measured size at once.
    l->setText(text);
    return l;
}

void Label::setText(const std::string& text) {
    if (text != m_text) {
        markChanged();
    }
    m_text = text;
    ++m_revision;
    const TextResult r = m_assets.measureText(m_font, m_fontSize, text);
    // A failed measurement sets a zero size, so the previous text's size does not linger.
    setContentSize(r.ok() ? *r.size : Size{});
}

}  // namespace engine
