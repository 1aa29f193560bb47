#pragma once
// Keyboard and switch play: a focus ring over the things a child can touch,
// moved by the arrow keys and Tab, and Enter or Space as a tap.

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/Geometry.h"
#include "engine/core/KeyCode.h"
#include "engine/core/LineNode.h"
#include "engine/core/Node.h"

class SceneContext;

/// What Enter and Space do on a focused thing.
enum class FocusAction {
    /// A tap at its centre: the touch begins now and ends at the next frame.
    Tap,
    /// One end of a line: the first press puts a finger down at its centre and
    /// keeps it there; the next press, on whatever thing is focused then, drags
    /// that finger onto the focused thing's centre and lifts it at the next frame.
    Join,
    /// A press held on it: the key going down puts a finger down at its
    /// centre, and the key coming up lifts it there, however long it was held.
    Hold,
};

/// The id of the touches the keyboard makes, so that a screen can tell them
/// from a real finger.
inline constexpr int kKeyboardTouchId = -4242;

/// The focus ring of one screen. The screen declares its focusable things
/// (in any order: the ring visits them in reading order, rows from the top,
/// left to right in a row, skipping what is hidden) and hands it every key
/// release and every real touch.
///
/// The ring is drawn only from the first navigation key on, and hidden again
/// by the next real touch, so touch play looks exactly as without it. Whether
/// the child plays by keyboard is the run's (SceneContext::isKeyboardInUse), so
/// the next screen shows its ring at once.
/// @code
/// focus.add([this] { return playButton; });
/// focus.onKeyReleased(engine::KeyCode::Tab);    // shows the ring on the first thing
/// focus.onKeyReleased(engine::KeyCode::Enter);  // taps its centre
/// @endcode
class KeyboardFocus {
public:
    /// Receives the touches the keyboard makes, in the owner's handlers' terms.
    using TouchSink = std::function<void(engine::TouchPhase, const engine::TouchBatch&)>;

    /// Focus over things drawn in `owner`, whose touch handlers `sink` calls,
    /// in the run of `context` (whose input queue takes the keyboard's lifts).
    KeyboardFocus(engine::Node& owner, TouchSink sink, SceneContext& context)
        : m_owner(owner), m_sink(std::move(sink)), m_context(context) {}

    /// Declares a focusable thing; `find` gives the node at the time of a key (may be null).
    void add(std::function<engine::Node*()> find, FocusAction action = FocusAction::Tap);
    /// The thing the ring shows first, when reachable; else the first in reading order.
    void startAt(std::function<engine::Node*()> find) { m_first = std::move(find); }

    /// Handles a released key: Tab and Right go to the next thing, Left to the
    /// previous, Up and Down to the nearest thing of the row above or below;
    /// Enter and Space act on the focused thing. The first of these keys only
    /// shows the ring. Does nothing while `enabled` is false. True when the
    /// key was one of these.
    bool onKeyReleased(engine::KeyCode key, bool enabled = true);
    /// Handles a key going down: Enter or Space on a focused Hold thing puts
    /// the keyboard's finger down there until the key's release. True when it did.
    bool onKeyPressed(engine::KeyCode key, bool enabled = true);
    /// A real finger touched: the ring hides and a held keyboard line is let go.
    void onRealTouch();
    /// The owner has started running: when the child was playing by keyboard
    /// on the screen before, the ring is shown at once.
    void onOwnerStarted();

    /// The focused thing, or null while the ring is hidden.
    [[nodiscard]] engine::Node* getFocused() const;
    /// Whether the ring is shown.
    [[nodiscard]] bool isShown() const { return m_shown; }
    /// Whether a Join press holds a keyboard finger down.
    [[nodiscard]] bool isHolding() const { return m_holding; }
    /// The focusable things that can be reached now, in reading order.
    [[nodiscard]] std::vector<engine::Node*> reachable() const;
    /// The same, row by row.
    [[nodiscard]] std::vector<std::vector<engine::Node*>> rows() const;
    /// A node's box in the owner's space.
    [[nodiscard]] engine::Rect boxInOwner(const engine::Node& node) const;

private:
    struct Entry {
        std::function<engine::Node*()> find;
        FocusAction action;
    };

    [[nodiscard]] bool isReachable(const engine::Node& node) const;
    [[nodiscard]] const Entry* entryOf(const engine::Node* node) const;
    void show();
    void move(engine::KeyCode key);
    void act();
    void touch(engine::TouchPhase phase, engine::Vec2 ownerPoint, bool now);
    void refresh();
    [[nodiscard]] engine::Node* successorIn(const std::vector<engine::Node*>& order) const;
    void drawRing();

    engine::Node& m_owner;
    TouchSink m_sink;
    SceneContext& m_context;
    std::vector<Entry> m_entries;
    engine::Node* m_focused = nullptr;
    /// The reachable things when the ring was last drawn (compared, never followed).
    std::vector<engine::Node*> m_lastOrder;
    engine::LineNode* m_ring = nullptr;
    bool m_shown = false;
    bool m_holding = false;
    engine::Vec2 m_holdPoint;
    /// Whether a key held on a Hold thing keeps the keyboard's finger down, and where.
    bool m_pressHeld = false;
    engine::Vec2 m_pressPoint;
    std::function<engine::Node*()> m_first;
};
