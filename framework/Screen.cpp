#include "framework/Screen.h"

#include "engine/core/Engine.h"
#include "engine/core/NumberFormat.h"
#include "framework/Settings.h"

Screen::Screen() : engine::Layer(engine::Engine::current().director()) {}

void Screen::describeState(std::vector<std::pair<std::string, std::string>>& fields) const {
    addField(fields, "scaleW", scaleW);
    addField(fields, "scaleH", scaleH);
    addField(fields, "scaleMean", scaleMean);
}

engine::Size Screen::computeScaleFactors() {
    const engine::Size win = engine::Engine::current().director().getWinSize();
    scaleW = win.width / kCanvasWidth;
    scaleH = win.height / kCanvasHeight;
    scaleMean = (scaleW + scaleH) / 2.0f;
    return win;
}

engine::Sprite* Screen::addBackground(const std::string& file, std::string name) {
    const engine::Size visible = engine::Engine::current().director().getVisibleSize();
    auto sprite = engine::Sprite::create(engine::Engine::current().assets(), file);
    sprite->setName(std::move(name));
    sprite->setPosition({visible.width / 2.0f, visible.height / 2.0f});
    engine::Sprite* raw = addChild(std::move(sprite), kBackgroundLayer);
    raw->setScaleX(scaleW);
    raw->setScaleY(scaleH);
    return raw;
}

engine::Sprite* Screen::addPicture(const std::string& file, std::string name, engine::Vec2 position, int z,
                                   float scale) {
    auto sprite = engine::Sprite::create(engine::Engine::current().assets(), file);
    sprite->setName(std::move(name));
    sprite->setPosition(position);
    engine::Sprite* raw = addChild(std::move(sprite), z);
    raw->setScale(scale);
    return raw;
}

void Screen::registerTouchListener() {
    engine::TouchListener l;
    l.onBegan = [this](const engine::TouchBatch& t) {
        if (t.empty() || t.front()->getId() != kKeyboardTouchId) {
            m_focus.onRealTouch();
        }
        onTouchesBegan(t);
    };
    l.onMoved = [this](const engine::TouchBatch& t) { onTouchesMoved(t); };
    l.onEnded = [this](const engine::TouchBatch& t) { onTouchesEnded(t); };
    l.onCancelled = [this](const engine::TouchBatch& t) { onTouchesEnded(t); };
    engine::Engine::current().events().addTouchListener(this, std::move(l));
}

void Screen::registerKeyListener() {
    engine::KeyListener l;
    l.onReleased = [this](engine::KeyCode k) {
        onKeyReleased(k);
        m_focus.onKeyReleased(k, isOn(Setting::FocusRing));
    };
    engine::Engine::current().events().addKeyListener(this, std::move(l));
}

void Screen::onEnter() {
    engine::Layer::onEnter();
    if (isOn(Setting::FocusRing)) {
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
    if (touches.empty()) {
        return {};
    }
    return convertToNodeSpace(touches.front()->getLocation());
}

void addField(std::vector<std::pair<std::string, std::string>>& fields, std::string name, double value) {
    fields.emplace_back(std::move(name), engine::formatNumber(value));
}
