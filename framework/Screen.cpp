/*
 * Gives a screen its scale factors, places its pictures, and joins touch and key events to the
 * virtual handlers. Real touches arrive through the touch listener, while those the keyboard makes
 * go through keyboardTouch() to the same handlers. The scale factors start at zero, so
 * computeScaleFactors() has to run before anything is placed or scaled with them.
 */
#include "framework/Screen.h"

#include "engine/core/NumberFormat.h"
#include "framework/SceneContext.h"

Screen::Screen(SceneContext& context)
    : engine::Layer(context.director()),
      m_context(context),
      m_focus(
          *this, [this](engine::TouchPhase phase, const engine::TouchBatch& touches) { keyboardTouch(phase, touches); },
          context) {}

void Screen::describeState(std::vector<std::pair<std::string, std::string>>& fields) const {
    addField(fields, "scaleW", scaleW);
    addField(fields, "scaleH", scaleH);
    addField(fields, "scaleMean", scaleMean);
}

// A 1280 x 768 window gives scaleW 1.25, scaleH 1 and scaleMean 1.125, so a picture scaled by the
// mean keeps its proportions while positions stretch with the window.
engine::Size Screen::computeScaleFactors() {
    const engine::Size win = m_context.director().getWinSize();
    scaleW = win.width / kCanvasWidth;
    scaleH = win.height / kCanvasHeight;
    scaleMean = (scaleW + scaleH) / 2.0f;
    return win;
}

engine::Sprite* Screen::addBackground(const std::string& file, std::string name) {
    const engine::Size visible = m_context.director().getVisibleSize();
    auto sprite = engine::Sprite::create(m_context.assets(), file);
    sprite->setName(std::move(name));
    sprite->setPosition({visible.width / 2.0f, visible.height / 2.0f});
    // The layer owns the sprite from here on; the returned pointer is valid only while the sprite
    // lives.
    engine::Sprite* raw = addChild(std::move(sprite), kBackgroundLayer);
    raw->setScaleX(scaleW);
    raw->setScaleY(scaleH);
    return raw;
}

engine::Sprite* Screen::addPicture(const std::string& file, std::string name, engine::Vec2 position, int z,
                                   float scale) {
    auto sprite = engine::Sprite::create(m_context.assets(), file);
    sprite->setName(std::move(name));
    sprite->setPosition(position);
    engine::Sprite* raw = addChild(std::move(sprite), z);
    raw->setScale(scale);
    return raw;
}

void Screen::registerTouchListener() {
    engine::TouchListener l;
    l.onBegan = [this](const engine::TouchBatch& t) {
        // An empty batch counts as a real touch, and testing for it first keeps front() from being
        // called on it.
        if (t.empty() || t.front()->getId() != kKeyboardTouchId) {
            m_focus.onRealTouch();
        }
        onTouchesBegan(t);
    };
    l.onMoved = [this](const engine::TouchBatch& t) { onTouchesMoved(t); };
    l.onEnded = [this](const engine::TouchBatch& t) { onTouchesEnded(t); };
    l.onCancelled = [this](const engine::TouchBatch& t) { onTouchesEnded(t); };
    m_context.events().addTouchListener(this, std::move(l));
}

void Screen::registerKeyListener() {
    engine::KeyListener l;
    l.onReleased = [this](engine::KeyCode k) {
        // A key that went down on the screen before (Enter held on the
        // wordmark, say) is not a press on this one when it comes up.
        const bool heldFromBefore = m_keysHeldAtStart.erase(k) > 0;
        m_context.keyWentUp(k);
        onKeyReleased(k);
        if (!heldFromBefore) {
            m_focus.onKeyReleased(k, m_context.isOn(Setting::FocusRing));
        }
    };
    l.onPressed = [this](engine::KeyCode k) {
        // A new press ends the held-over state, so the release that follows counts as a press on
        // this screen.
        m_keysHeldAtStart.erase(k);
        m_context.keyWentDown(k);
        m_focus.onKeyPressed(k, m_context.isOn(Setting::FocusRing));
    };
    m_context.events().addKeyListener(this, std::move(l));
}

void Screen::onEnter() {
    engine::Layer::onEnter();
    // A copy, because the context's set keeps changing with later keys, while this one only loses
    // keys until the screen is entered again.
    m_keysHeldAtStart = m_context.keysDown();
    if (m_context.isOn(Setting::FocusRing)) {
        m_focus.onOwnerStarted();
    }
}

void Screen::keyboardTouch(engine::TouchPhase phase, const engine::TouchBatch& touches) {
    switch (phase) {
        case engine::TouchPhase::Began:
            onTouchesBegan(touches);
            break;
        case engine::TouchPhase::Moved:
            onTouchesMoved(touches);
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            onTouchesEnded(touches);
            break;
    }
}

engine::Vec2 Screen::touchPoint(const engine::TouchBatch& touches) const {
    // An empty batch yields a default point, which a caller cannot tell from a real touch there.
    if (touches.empty()) {
        return {};
    }
    return convertToNodeSpace(touches.front()->getLocation());
}

void addField(std::vector<std::pair<std::string, std::string>>& fields, std::string name, double value) {
    fields.emplace_back(std::move(name), engine::formatNumber(value));
}
