#include "level1/HelloWorld.h"

#include <cstdint>
#include <string>

#include "framework/DeviceClass.h"
#include "framework/Feedback.h"
#include "framework/LevelReturn.h"
#include "framework/Navigation.h"
#include "framework/SceneChange.h"
#include "framework/SceneContext.h"
#include "framework/ScreenFactory.h"
#include "framework/Settings.h"
#include "level1/LetterTable.h"
#include "record/Practice.h"

namespace {

using SpriteField = engine::Sprite* HelloWorld::*;

enum class Place { Board, TopBar, TopBarHidden };

struct BoardItem {
    SpriteField field;
    const char* name;
    const char* image;
    float x;
    float y;
    Place place = Place::Board;
};

// In the order they are added: items of equal z-order are drawn in that order,
// so each picture lies over its plate. Plates and pictures start on page ABC.
constexpr std::array<BoardItem, 29> kBoard{{
    {&HelloWorld::menuButton, "menuButton", "menu.png", 45, 624, Place::TopBar},
    {&HelloWorld::levelButton, "levelButton", "level.png", 120, 624, Place::TopBarHidden},
    {&HelloWorld::titleSprite, "titleSprite", "Match_the_Alphabet_title_1.png", 540, 618, Place::TopBar},
    {&HelloWorld::plateL1, "plateL1", kLetterTable[0].plate, 146, 503},
    {&HelloWorld::dotA1, "dotA1", "Ellipse.png", 277, 499},
    {&HelloWorld::plateM1, "plateM1", kLetterTable[0].plate, 548, 503},
    {&HelloWorld::picture1, "picture1", kLetterTable[0].picture, 541, 507},
    {&HelloWorld::dotC1, "dotC1", "Ellipse.png", 674, 490},
    {&HelloWorld::dotA2, "dotA2", "Ellipse.png", 277, 306},
    {&HelloWorld::plateR1, "plateR1", kLetterTable[0].plate, 897, 503},
    {&HelloWorld::dotA3, "dotA3", "Ellipse.png", 277, 107},
    {&HelloWorld::plateL2, "plateL2", kLetterTable[1].plate, 147, 304},
    {&HelloWorld::dotB1, "dotB1", "Ellipse.png", 408, 498},
    {&HelloWorld::dotB2, "dotB2", "Ellipse.png", 414, 306},
    {&HelloWorld::plateM2, "plateM2", kLetterTable[1].plate, 547, 304},
    {&HelloWorld::picture3, "picture3", kLetterTable[2].picture, 542, 308},
    {&HelloWorld::dotC2, "dotC2", "Ellipse.png", 674, 294},
    {&HelloWorld::plateR2, "plateR2", kLetterTable[1].plate, 897, 304},
    {&HelloWorld::dotB3, "dotB3", "Ellipse.png", 408, 109},
    {&HelloWorld::plateL3, "plateL3", kLetterTable[2].plate, 146, 117},
    {&HelloWorld::dotD1, "dotD1", "Ellipse.png", 766, 491},
    {&HelloWorld::plateM3, "plateM3", kLetterTable[2].plate, 546, 117},
    {&HelloWorld::picture2, "picture2", kLetterTable[1].picture, 545, 121},
    {&HelloWorld::dotC3, "dotC3", "Ellipse.png", 674, 98},
    {&HelloWorld::dotD2, "dotD2", "Ellipse.png", 766, 296},
    {&HelloWorld::plateR3, "plateR3", kLetterTable[2].plate, 897, 117},
    {&HelloWorld::dotD3, "dotD3", "Ellipse.png", 767, 99},
    {&HelloWorld::nextButton, "nextButton", "btn_next.png", 890, 620, Place::TopBar},
    {&HelloWorld::prevButton, "prevButton", "btn_prev.png", 190, 620, Place::TopBarHidden},
}};

// Labels 1 to 6: the uppercase letters of rows 1 to 3, then the lowercase ones.
constexpr std::array<engine::Vec2, 6> kLabelPlaces{
    {{136, 500}, {146, 302}, {146, 114}, {894, 508}, {886, 302}, {886, 114}}};
constexpr const char* kLetterFont = "Marker Felt.ttf";
constexpr float kLetterFontSize = 72;

// A letter dot, the picture dot its line must reach and the letter's row.
struct LetterDot {
    SpriteField start;
    SpriteField target;
    int dragState;
    int row;
};

// In the order a touch tests them. The targets follow the picture rows: the
// page's letters 1, 2, 3 have their pictures in rows 1, 3, 2.
constexpr std::array<LetterDot, 6> kLetterDots{{
    {&HelloWorld::dotA1, &HelloWorld::dotB1, 13, 1},
    {&HelloWorld::dotA2, &HelloWorld::dotB3, 14, 2},
    {&HelloWorld::dotA3, &HelloWorld::dotB2, 15, 3},
    {&HelloWorld::dotD1, &HelloWorld::dotC1, 16, 1},
    {&HelloWorld::dotD2, &HelloWorld::dotC3, 17, 2},
    {&HelloWorld::dotD3, &HelloWorld::dotC2, 18, 3},
}};

constexpr std::array<SpriteField, 12> kAllDots{
    &HelloWorld::dotA1, &HelloWorld::dotA2, &HelloWorld::dotA3, &HelloWorld::dotB1,
    &HelloWorld::dotB2, &HelloWorld::dotB3, &HelloWorld::dotC1, &HelloWorld::dotC2,
    &HelloWorld::dotC3, &HelloWorld::dotD1, &HelloWorld::dotD2, &HelloWorld::dotD3,
};

// Every dot with the page row of the letter it stands for: a letter dot its
// own row's, a picture dot the row of the letter whose picture it is beside.
struct DotLetter {
    SpriteField dot;
    int row;
};
constexpr std::array<DotLetter, 12> kDotLetters{{
    {&HelloWorld::dotA1, 1},
    {&HelloWorld::dotA2, 2},
    {&HelloWorld::dotA3, 3},
    {&HelloWorld::dotD1, 1},
    {&HelloWorld::dotD2, 2},
    {&HelloWorld::dotD3, 3},
    {&HelloWorld::dotB1, 1},
    {&HelloWorld::dotC1, 1},
    {&HelloWorld::dotB3, 2},
    {&HelloWorld::dotC3, 2},
    {&HelloWorld::dotB2, 3},
    {&HelloWorld::dotC2, 3},
}};

// The letter number (a = 1) in `row` of `page`; 0 where the last page has none.
int letterNumberAt(int page, int row) {
    const LetterRow* letter = letterAt(page, row);
    return letter == nullptr ? 0 : static_cast<int>(letter - kLetterTable.data()) + 1;
}

// Tested in this order; a touch inside any of them never starts a line.
constexpr std::array<SpriteField, 12> kPlatesAndPictures{
    &HelloWorld::plateL1, &HelloWorld::plateM1,  &HelloWorld::plateR1,  &HelloWorld::plateL2,
    &HelloWorld::plateM2, &HelloWorld::plateR2,  &HelloWorld::plateL3,  &HelloWorld::plateM3,
    &HelloWorld::plateR3, &HelloWorld::picture1, &HelloWorld::picture2, &HelloWorld::picture3,
};

// The plates of rows 1 to 3, left to right.
constexpr std::array<std::array<SpriteField, 3>, 3> kPlateRows{{
    {&HelloWorld::plateL1, &HelloWorld::plateM1, &HelloWorld::plateR1},
    {&HelloWorld::plateL2, &HelloWorld::plateM2, &HelloWorld::plateR2},
    {&HelloWorld::plateL3, &HelloWorld::plateM3, &HelloWorld::plateR3},
}};

// The picture of the page's first, second and third letter.
constexpr std::array<SpriteField, 3> kPictures{&HelloWorld::picture1, &HelloWorld::picture2, &HelloWorld::picture3};

constexpr std::array<void (HelloWorld::*)(), kPageCount> kPageDisplays{
    &HelloWorld::abc_show, &HelloWorld::def_show, &HelloWorld::ghi_show, &HelloWorld::jkl_show, &HelloWorld::mno_show,
    &HelloWorld::pqr_show, &HelloWorld::stu_show, &HelloWorld::vwx_show, &HelloWorld::yz_show,
};

// A dot is used once its line is complete; the two values look the same.
constexpr std::uint8_t kDotFree = 255;
constexpr std::uint8_t kDotUsed = 254;
constexpr float kLineRadius = 4.0f;
// With tap-to-join, the dot a line waits on sits in a yellow halo: the dot's
// own picture, larger and tinted, behind it.
constexpr const char* kTapMarkPicture = "Ellipse.png";
constexpr float kTapMarkScale = 1.8f;
constexpr engine::Color3B kTapMarkColour{255, 210, 0};
constexpr engine::Color4F kLineColour{1.0f, 1.0f, 1.0f, 1.0f};
// The square to the upper right of the finger that must touch the target dot.
constexpr float kReachSide = 10.0f;

}  // namespace

std::unique_ptr<HelloWorld> HelloWorld::create(SceneContext& context) {
    return createScreen<HelloWorld>(context);
}

bool HelloWorld::init() {
    if (!Screen::init()) {
        return false;
    }
    scheduleStep(&HelloWorld::new_view, kIntroDelay);
    computeScaleFactors();
    if (isPhoneClass()) {
        deviceOffsetY = kPhoneOffset;
    }
    background = addBackground("bg_ipad.png", "background");
    for (const BoardItem& item : kBoard) {
        engine::Vec2 at = canvas(item.x, item.y);
        // The top bar's offset is in layout units, added after scaling.
        if (item.place != Place::Board) {
            at.y += static_cast<float>(deviceOffsetY);
        }
        engine::Sprite* sprite = addPicture(item.image, item.name, at, kItemLayer, scaleMean);
        sprite->setVisible(item.place != Place::TopBarHidden);
        this->*item.field = sprite;
    }
    for (SpriteField f :
         {&HelloWorld::menuButton, &HelloWorld::levelButton, &HelloWorld::nextButton, &HelloWorld::prevButton}) {
        addFocusable(&(this->*f));
    }
    // On the keyboard a line is drawn by pressing Enter on its two dots.
    for (SpriteField f : kAllDots) {
        addFocusable(&(this->*f), FocusAction::Join);
    }
    for (int i = 1; i <= 6; ++i) {
        const int row = (i - 1) % kLettersPerPage + 1;
        const LetterRow* letter = letterAt(0, row);
        auto label =
            engine::Label::create(context().assets(), i <= kLettersPerPage ? letter->uppercase : letter->lowercase,
                                  kLetterFont, kLetterFontSize);
        label->setName("letterLabel" + std::to_string(i));
        letterLabel[static_cast<std::size_t>(i)] = addChild(std::move(label), kTextLayer);
    }
    for (int i = 1; i <= 6; ++i) {
        const engine::Vec2 place = kLabelPlaces[static_cast<std::size_t>(i - 1)];
        letterLabel[static_cast<std::size_t>(i)]->setPosition(canvas(place.x, place.y));
    }
    registerTouchListener();
    registerKeyListener();
    for (int i = 1; i <= kLineSlots; ++i) {
        auto line = std::make_unique<engine::LineNode>();
        line->setName("lineSlot" + std::to_string(i));
        lineSlot[static_cast<std::size_t>(i)] = addChild(std::move(line), kTextLayer);
    }
    lineIndex = 1;
    if (record::Recorder* recorder = context().recorder()) {
        recorder->levelStarted(1);
    }
    m_judgedAt = context().director().getTime();
    openPracticePage();
    return true;
}

void HelloWorld::openPracticePage() {
    if (!context().isOn(Setting::Practice)) {
        return;
    }
    const record::RecordRead read = context().readRecord();
    const int page = record::firstPageToPractise(read.totals, kPageCount, kLettersPerPage);
    if (page == 0) {
        return;
    }
    // As a page turn shows it, without the button's click and pulse.
    pageIndex = page;
    m_line.pageTurned();
    prevButton->setVisible(true);
    nextButton->setVisible(pageIndex < kPageCount - 1);
    (this->*kPageDisplays[static_cast<std::size_t>(pageIndex)])();
}

void HelloWorld::recordLine(std::size_t which, int given, bool right) {
    const LetterDot& d = kLetterDots[which];
    const int asked = letterNumberAt(pageIndex, d.row);
    const engine::Ticks now = context().director().getTime();
    record::Recorder* recorder = context().recorder();
    if (recorder != nullptr && asked != 0 && given != 0) {
        recorder->answer({.level = 1,
                          .asked = asked,
                          .given = given,
                          .right = right,
                          .firstTry = !m_lineJudged[which],
                          .seconds = engine::ticksToSeconds(now - m_judgedAt)});
    }
    m_lineJudged[which] = true;
    m_judgedAt = now;
}

void HelloWorld::judgeMiss(engine::Vec2 p) {
    const std::optional<std::size_t> which = m_line.letterDot();
    if (!which) {
        return;
    }
    const LetterDot& d = kLetterDots[*which];
    for (const DotLetter& dl : kDotLetters) {
        const engine::Sprite* dot = this->*dl.dot;
        if (!dot->getBoundingBox().containsPoint(p)) {
            continue;
        }
        if (dl.dot != d.start && dl.dot != d.target) {
            recordLine(*which, letterNumberAt(pageIndex, dl.row), false);
        }
        return;
    }
}

void HelloWorld::describeState(std::vector<std::pair<std::string, std::string>>& fields) const {
    Screen::describeState(fields);
    addField(fields, "pageIndex", pageIndex);
    addField(fields, "dragState", dragState);
    addField(fields, "lineIndex", lineIndex);
    addField(fields, "deviceOffsetY", deviceOffsetY);
    for (SpriteField f : kAllDots) {
        const engine::Sprite* dot = this->*f;
        addField(fields, dot->getName() + ".opacity", dot->getOpacity());
    }
}

void HelloWorld::new_view() {
    playSound(context(), "level1_title.mp3");
}

void HelloWorld::abc_show() {
    showPage(0);
}
void HelloWorld::def_show() {
    showPage(1);
}
void HelloWorld::ghi_show() {
    showPage(2);
}
void HelloWorld::jkl_show() {
    showPage(3);
}
void HelloWorld::mno_show() {
    showPage(4);
}
void HelloWorld::pqr_show() {
    showPage(5);
}
void HelloWorld::stu_show() {
    showPage(6);
}
void HelloWorld::vwx_show() {
    showPage(7);
}
void HelloWorld::yz_show() {
    showPage(8);
}

void HelloWorld::showPage(int page) {
    for (int i = 1; i <= kLineSlots; ++i) {
        lineSlot[static_cast<std::size_t>(i)]->clear();
    }
    const bool fullPage = letterAt(page, kLettersPerPage) != nullptr;
    for (int row = 1; row <= kLettersPerPage; ++row) {
        const auto r = static_cast<std::size_t>(row);
        const LetterRow* letter = letterAt(page, row);
        letterLabel[r]->setVisible(letter != nullptr);
        letterLabel[r + kLettersPerPage]->setVisible(letter != nullptr);
        // A row without a letter keeps the picture and plates of the page before.
        if (letter == nullptr) {
            continue;
        }
        letterLabel[r]->setText(letter->uppercase);
        letterLabel[r + kLettersPerPage]->setText(letter->lowercase);
        (this->*kPictures[r - 1])->setTexture(letter->picture);
        const auto& plates = kPlateRows[r - 1];
        (this->*plates[0])->setTexture(letter->plate);
        (this->*plates[1])->setTexture(letter->plate);
        // The short last page leaves its right-hand plates in the colours of the page before.
        if (fullPage) {
            (this->*plates[2])->setTexture(letter->plate);
        }
    }
}

void HelloWorld::turnPage(int step) {
    engine::Sprite* button = step > 0 ? nextButton : prevButton;
    playSound(context(), "click.mp3");
    button->runAction(optionPulse(scaleMean));
    pageIndex += step;
    m_line.pageTurned();
    m_lineJudged = {};
    m_judgedAt = context().director().getTime();
    markWaitingDot(false);
    for (SpriteField f : kAllDots) {
        (this->*f)->setOpacity(kDotFree);
    }
    prevButton->setVisible(pageIndex > 0);
    nextButton->setVisible(pageIndex < kPageCount - 1);
    (this->*kPageDisplays[static_cast<std::size_t>(pageIndex)])();
}

bool HelloWorld::isOnPlateOrPicture(engine::Vec2 p) const {
    for (SpriteField f : kPlatesAndPictures) {
        if ((this->*f)->getBoundingBox().containsPoint(p)) {
            return true;
        }
    }
    return false;
}

bool HelloWorld::isOnDot(engine::Vec2 p) const {
    for (SpriteField f : kAllDots) {
        if ((this->*f)->getBoundingBox().containsPoint(p)) {
            return true;
        }
    }
    return false;
}

bool HelloWorld::endWaitingLine(engine::Vec2 p) {
    markWaitingDot(false);
    if (!isOnDot(p)) {
        m_line.end();
        return false;
    }
    // Judged as a drag that ends here: a miss leaves the line drawn, as a drag's would be.
    drawLineTo(p);
    judgeMiss(p);
    m_line.end();
    return true;
}

void HelloWorld::markWaitingDot(bool on) {
    if (!on) {
        if (m_tapMark != nullptr) {
            m_tapMark->setVisible(false);
        }
        return;
    }
    const std::optional<std::size_t> which = m_line.letterDot();
    if (!which) {
        return;
    }
    const engine::Sprite* dot = this->*kLetterDots[*which].start;
    // Made the first time it is needed, so the board holds no extra node
    // unless tap-to-join is played.
    if (m_tapMark == nullptr) {
        m_tapMark = addPicture(kTapMarkPicture, "tapMark", dot->getPosition(), kItemLayer - 1,
                               dot->getScaleX() * kTapMarkScale);
        m_tapMark->setColor(kTapMarkColour);
    }
    m_tapMark->setPosition(dot->getPosition());
    m_tapMark->setVisible(true);
}

void HelloWorld::onTouchesBegan(const engine::TouchBatch& touches) {
    const engine::Vec2 p = touchPoint(touches);
    if (m_line.waitsForTap() && endWaitingLine(p)) {
        return;
    }
    // Each step below is tested whether or not an earlier one acted.
    handleLevelButtons(context(), p, *menuButton, *levelButton, MenuPulse::MenuButton, scaleMean);
    if (nextButton->isVisible() && nextButton->getNumberOfRunningActions() == 0 &&
        nextButton->getBoundingBox().containsPoint(p)) {
        turnPage(+1);
    }
    if (prevButton->isVisible() && prevButton->getNumberOfRunningActions() == 0 &&
        prevButton->getBoundingBox().containsPoint(p)) {
        turnPage(-1);
    }
    if (isOnPlateOrPicture(p)) {
        return;
    }
    for (const LetterDot& d : kLetterDots) {
        const engine::Sprite* dot = this->*d.start;
        if (dot->getOpacity() == kDotFree && dot->getBoundingBox().containsPoint(p)) {
            playSound(context(), "click.mp3");
            m_line.start(d.dragState);
            return;
        }
    }
}

void HelloWorld::onTouchesMoved(const engine::TouchBatch& touches) {
    if (m_line.letterDot()) {
        drawLineTo(touchPoint(touches));
    }
}

void HelloWorld::drawLineTo(engine::Vec2 p) {
    const std::optional<std::size_t> which = m_line.letterDot();
    if (!which) {
        return;
    }
    const LetterDot& d = kLetterDots[*which];
    engine::Sprite* start = this->*d.start;
    if (!start->getBoundingBox().containsPoint(p)) {
        m_line.leftStartDot();
    }
    engine::Sprite* target = this->*d.target;
    engine::LineNode* line = lineSlot[static_cast<std::size_t>(lineIndex)];
    line->clear();
    line->drawSegment(start->getPosition(), p, kLineRadius, kLineColour);
    if (!engine::Rect{p, {kReachSide, kReachSide}}.intersectsRect(target->getBoundingBox())) {
        return;
    }
    m_line.end();
    recordLine(*which, letterNumberAt(pageIndex, d.row), true);
    // Slot 100 is followed by slot 1 again: at most six lines are completed
    // between two page displays, so no line still shown is ever overwritten.
    lineIndex = lineIndex % kLineSlots + 1;
    start->setOpacity(kDotUsed);
    target->setOpacity(kDotUsed);
    // Row 3 of the short last page has no letter, so its lines are silent.
    if (const LetterRow* letter = letterAt(pageIndex, d.row)) {
        playSound(context(), letter->sound);
    }
}

void HelloWorld::onTouchesEnded(const engine::TouchBatch& touches) {
    logTouchPoint(context(), kTouchEndedLine, touchPoint(touches));
    // A tap on a letter dot, not a drag: with tap-to-join the line waits for
    // the tap on its second dot, and follows nothing meanwhile.
    if (m_line.wasTap() && context().isOn(Setting::TapToJoin)) {
        lineSlot[static_cast<std::size_t>(lineIndex)]->clear();
        m_line.waitForSecondTap();
        markWaitingDot(true);
        return;
    }
    judgeMiss(touchPoint(touches));
    m_line.end();
}

void HelloWorld::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back) {
        backToLevelSelection(context());
    }
}
