#pragma once
// Level 1: join each letter to its picture by drawing a line.

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/LineNode.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Time.h"
#include "framework/Screen.h"
#include "level1/LineTouch.h"

/// The alphabet-matching board: three rows of plates with an uppercase
/// letter, a picture and a lowercase letter, twelve connection dots, nine
/// pages of letters turned by the page buttons, and 100 slots for the lines
/// the child draws from a letter's dot to its picture's dot.
class HelloWorld : public Screen {
public:
    /// Line slots, numbered 1 to 100.
    static constexpr int kLineSlots = 100;

    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* plateL1 = nullptr;
    engine::Sprite* plateL2 = nullptr;
    engine::Sprite* plateM1 = nullptr;
    engine::Sprite* plateR1 = nullptr;
    engine::Sprite* plateM2 = nullptr;
    engine::Sprite* plateR2 = nullptr;
    engine::Sprite* plateL3 = nullptr;
    engine::Sprite* plateM3 = nullptr;
    engine::Sprite* plateR3 = nullptr;
    engine::Sprite* background = nullptr;
    /// The pictures of the page's first, second and third letter, standing in rows 1, 3 and 2.
    engine::Sprite* picture1 = nullptr;
    engine::Sprite* picture2 = nullptr;
    engine::Sprite* picture3 = nullptr;
    /// Dots: A right of the uppercase letters, B left of the pictures, C right
    /// of the pictures, D left of the lowercase letters; the digit is the row.
    engine::Sprite* dotA1 = nullptr;
    engine::Sprite* dotA2 = nullptr;
    engine::Sprite* dotA3 = nullptr;
    engine::Sprite* dotB1 = nullptr;
    engine::Sprite* dotB2 = nullptr;
    engine::Sprite* dotB3 = nullptr;
    engine::Sprite* dotC1 = nullptr;
    engine::Sprite* dotC2 = nullptr;
    engine::Sprite* dotC3 = nullptr;
    engine::Sprite* dotD1 = nullptr;
    engine::Sprite* dotD2 = nullptr;
    engine::Sprite* dotD3 = nullptr;
    engine::Sprite* menuButton = nullptr;
    engine::Sprite* levelButton = nullptr;
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* prevButton = nullptr;
    /// 13 to 18 while a line is drawn from a letter dot; 0 or 1 otherwise.
    int dragState = 0;
    /// The slot (1 to 100) that the current or next line is drawn in.
    int lineIndex = 0;
    /// The page shown, 0 (ABC) to 8 (YZ).
    int pageIndex = 0;
    /// Labels 1 to 3 are the uppercase letters of rows 1 to 3, 4 to 6 the
    /// lowercase ones; element 0 stays null so the numbers index the array.
    std::array<engine::Label*, 7> letterLabel{};
    /// Element 0 stays null so slot numbers index the array.
    std::array<engine::LineNode*, kLineSlots + 1> lineSlot{};
    /// Layout units the top bar is raised by on the phone classes (0 or 15).
    int deviceOffsetY = 0;

    /// A screen of the run of `context`, not built yet; create() makes and builds one.
    explicit HelloWorld(SceneContext& context) : Screen(context) {}
    /// A new level-1 screen, built; none on failure.
    [[nodiscard]] static std::unique_ptr<HelloWorld> create(SceneContext& context);

    [[nodiscard]] std::string_view getTypeName() const override { return "HelloWorld"; }
    bool init() override;
    void describeState(std::vector<std::pair<std::string, std::string>>& fields) const override;

    /// The intro step: plays the level's voice-over.
    void new_view();

    /// Page displays: each erases every line and shows its page's letters,
    /// pictures and plate colours; none of them touches pageIndex, the dots,
    /// the buttons or lineIndex.
    void abc_show();
    void def_show();
    void ghi_show();
    void jkl_show();
    void mno_show();
    void pqr_show();
    void stu_show();
    void vwx_show();
    void yz_show();

    void onTouchesBegan(const engine::TouchBatch& touches) override;
    void onTouchesMoved(const engine::TouchBatch& touches) override;
    void onTouchesEnded(const engine::TouchBatch& touches) override;
    void onKeyReleased(engine::KeyCode key) override;

private:
    void showPage(int page);
    void turnPage(int step);
    [[nodiscard]] bool isOnPlateOrPicture(engine::Vec2 p) const;
    [[nodiscard]] bool isOnDot(engine::Vec2 p) const;
    /// Draws the line being made to `p` and completes it when `p` reaches its target.
    void drawLineTo(engine::Vec2 p);
    /// With tap-to-join: a second tap on a dot ends the waiting line there, a
    /// tap elsewhere drops it. True when the tap was spent on the line.
    bool endWaitingLine(engine::Vec2 p);
    /// Shows the halo on the dot a tap-to-join line waits on, or hides it.
    void markWaitingDot(bool on);
    /// A line that ends at `p` without reaching its target: when `p` is on
    /// another dot than the two of the line, the record hears a wrong answer
    /// for the line's letter.
    void judgeMiss(engine::Vec2 p);
    /// Tells the record how the line from letter dot `which` (0 to 5) was
    /// judged, `given` the letter of the dot it ended on.
    void recordLine(std::size_t which, int given, bool right);
    /// With the practice setting on: shows the first page that holds a
    /// letter the record does not show as known.
    void openPracticePage();

    /// The line being made, kept in dragState.
    LineTouch m_line{dragState};
    /// The halo of markWaitingDot; null until tap-to-join first needs it.
    engine::Sprite* m_tapMark = nullptr;
    /// When the page was shown, or the page's last line judged.
    engine::Ticks m_judgedAt = 0;
    /// Letter dots whose line has been judged since the page was shown.
    std::array<bool, 6> m_lineJudged{};
};
