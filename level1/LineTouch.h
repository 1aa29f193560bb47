#pragma once
// The touch that makes a line on level 1's board.

#include <cstddef>
#include <optional>

/// How the line being made stands: the letter dot it starts from, which the
/// screen's `dragState` names (13 to 18 for the six letter dots in the order
/// a touch tests them; 0, or 1 after a page turn, when no line is made),
/// whether the finger has left that dot, and, with tap-to-join, whether the
/// line waits for the tap on its second dot. Every change of the three goes
/// through here, so they never disagree.
/// @code
/// LineTouch line(dragState);
/// line.start(14);                    // the second letter dot
/// if (line.wasTap()) line.waitForSecondTap();
/// @endcode
class LineTouch {
public:
    /// The dot values a line starts with, and the one a page turn leaves.
    static constexpr int kFirstLetterDot = 13;
    static constexpr int kLetterDots = 6;
    static constexpr int kAfterPageTurn = 1;

    /// Keeps its state in `dragState`, the screen's own field of that name.
    explicit LineTouch(int& dragState) : m_state(dragState) {}
    LineTouch(const LineTouch&) = delete;
    LineTouch& operator=(const LineTouch&) = delete;

    /// The letter dot (0 to 5) a line is being made from, if one is.
    [[nodiscard]] std::optional<std::size_t> letterDot() const {
        const int which = m_state - kFirstLetterDot;
        if (which < 0 || which >= kLetterDots) {
            return std::nullopt;
        }
        return static_cast<std::size_t>(which);
    }
    /// A line starts on the letter dot of value `dotValue` (13 to 18).
    void start(int dotValue) {
        m_state = dotValue;
        m_leftStartDot = false;
        m_waitsForTap = false;
    }
    /// The finger has been outside the start dot.
    void leftStartDot() { m_leftStartDot = true; }
    /// Whether the touch of a line that is being made never left its start dot.
    [[nodiscard]] bool wasTap() const { return letterDot().has_value() && !m_leftStartDot; }
    /// With tap-to-join: the line follows nothing until the next tap.
    void waitForSecondTap() { m_waitsForTap = true; }
    [[nodiscard]] bool waitsForTap() const { return m_waitsForTap; }
    /// The line is complete, dropped or no longer followed.
    void end() {
        m_state = 0;
        m_waitsForTap = false;
    }
    /// A page turn drops any line and leaves the page-turn value.
    void pageTurned() {
        m_state = kAfterPageTurn;
        m_waitsForTap = false;
    }

private:
    int& m_state;
    bool m_leftStartDot = false;
    bool m_waitsForTap = false;
};
