#pragma once
// What every screen of the game shares: the reference canvas and its scale
// factors, placement of items, the input listeners and the touch point.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "framework/KeyboardFocus.h"

class SceneContext;

/// Width and height of the reference canvas on which every layout is given.
inline constexpr float kCanvasWidth = 1024.0f;
inline constexpr float kCanvasHeight = 768.0f;
/// Drawing layers of a screen (z-orders), bottom to top.
inline constexpr int kBackgroundLayer = 1;
/// Pictures, plates and buttons.
inline constexpr int kItemLayer = 50;
/// The quiz options and level 2's speakers, above their plates.
inline constexpr int kOptionLayer = 55;
/// Text, drawn lines and answer marks, above everything else.
inline constexpr int kTextLayer = 100;
/// Delay from a screen's start to its intro voice-over, in seconds.
inline constexpr double kIntroDelay = 0.5;
/// Length of the slide-in and slide-back transitions, in seconds.
inline constexpr double kTransitionTime = 0.3;

/// A screen: a full-screen layer laid out on the 1024 x 768 reference canvas.
///
/// A canvas point (x, y) stands at (x * scaleW, y * scaleH) in layout units.
/// Subclasses override the handlers they need and register the listeners in
/// their build step. A screen is made with the run's SceneContext (through its
/// static create(), see framework/ScreenFactory.h), belongs to the context's
/// director from the start, and reaches every service and setting through
/// context().
/// @code
/// explicit MyScreen(SceneContext& context) : Screen(context) {}
/// bool MyScreen::init() {
///     if (!Screen::init()) return false;
///     computeScaleFactors();
///     background = addBackground("bg.png", "background");
///     registerTouchListener();
///     return true;
/// }
/// @endcode
class Screen : public engine::Layer {
public:
    float scaleW = 0.0f;
    float scaleH = 0.0f;
    float scaleMean = 0.0f;

    /// A screen of the run of `context`, not built yet (init() builds it).
    explicit Screen(SceneContext& context);

    /// The run's context, which the screen hands to what it makes.
    [[nodiscard]] SceneContext& context() const { return m_context; }

    /// First touch of a batch began.
    virtual void onTouchesBegan(const engine::TouchBatch& /*touches*/) {}
    /// Touches moved.
    virtual void onTouchesMoved(const engine::TouchBatch& /*touches*/) {}
    /// Touches ended or were cancelled.
    virtual void onTouchesEnded(const engine::TouchBatch& /*touches*/) {}
    /// A key was released.
    virtual void onKeyReleased(engine::KeyCode /*key*/) {}

    void describeState(std::vector<std::pair<std::string, std::string>>& fields) const override;

    /// Shows the focus ring at once when the child plays by keyboard.
    void onEnter() override;

    /// The keyboard's focus ring over the screen's focusable things.
    [[nodiscard]] KeyboardFocus& keyboardFocus() { return m_focus; }
    [[nodiscard]] const KeyboardFocus& keyboardFocus() const { return m_focus; }

protected:
    /// Lets the keyboard reach the item a field points at (whatever it points
    /// at when a key is pressed; a null or hidden item is skipped):
    /// `addFocusable(&playButton);`
    template <class T>
    void addFocusable(T* const* field, FocusAction action = FocusAction::Tap) {
        m_focus.add([field]() -> engine::Node* { return *field; }, action);
    }
    /// The focusable item the ring shows first (else the first in reading order).
    template <class T>
    void focusFirst(T* const* field) {
        m_focus.startAt([field]() -> engine::Node* { return *field; });
    }
    /// Reads the window size (which runs the phone-class detection) and sets
    /// the three scale factors from it in single precision.
    engine::Size computeScaleFactors();
    /// The canvas point (x, y) in layout units.
    [[nodiscard]] engine::Vec2 canvas(float x, float y) const { return {x * scaleW, y * scaleH}; }
    /// The full-screen background: centre of the visible area, stretched by
    /// scaleW and scaleH, z-order 1.
    engine::Sprite* addBackground(const std::string& file, std::string name);
    /// A picture at a layout position, added at `z`, then scaled uniformly.
    engine::Sprite* addPicture(const std::string& file, std::string name, engine::Vec2 position, int z, float scale);
    /// Registers began, moved and ended (cancelled goes to ended) handlers; a
    /// real touch also hides the keyboard's focus ring.
    void registerTouchListener();
    /// Registers the key-release handler, followed by the keyboard's focus ring
    /// (while the focus-ring setting is on).
    void registerKeyListener();
    /// The first touch of a batch in the screen's own coordinates.
    [[nodiscard]] engine::Vec2 touchPoint(const engine::TouchBatch& touches) const;
    /// Calls `step` once, `seconds` after the screen starts running.
    template <class S>
    void scheduleStep(void (S::*step)(), double seconds) {
        S* self = static_cast<S*>(this);
        scheduleOnce([self, step] { (self->*step)(); }, seconds);
    }

private:
    void keyboardTouch(engine::TouchPhase phase, const engine::TouchBatch& touches);

    SceneContext& m_context;
    KeyboardFocus m_focus;
    /// The keys already down when the screen started; their release is not a key press here.
    std::set<engine::KeyCode> m_keysHeldAtStart;
};

/// Appends (name, value) with the value printed as the trace prints numbers.
void addField(std::vector<std::pair<std::string, std::string>>& fields, std::string name, double value);
