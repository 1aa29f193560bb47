/*
 * Shows the learning record as coloured letters and lines of text, and can clear it or save the
 * page as a picture. refresh() reads the record through the context into m_totals; showLetters()
 * then works from m_totals alone, so choosing another skill reads nothing again. init() makes the
 * labels, some still empty, and ends with refresh(), which writes to them. Clearing is decided by
 * a delayed call: a touch sets m_clearHeld and numbers the press, and clearAfterHold() checks both
 * when the time is up.
 */
#include "menus/ProgressPage.h"

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/NumberFormat.h"
#include "framework/Navigation.h"
#include "framework/SceneChange.h"
#include "framework/SceneContext.h"
#include "framework/ScreenFactory.h"
#include "record/Practice.h"
#include "record/Recorder.h"

namespace {

constexpr engine::Color3B kInk{30, 40, 90};
constexpr engine::Color3B kChosenTint{255, 220, 120};
constexpr engine::Color3B kPlainTint{255, 255, 255};
// The colours of the three states, in the order of record::LetterState.
constexpr std::array<engine::Color3B, 3> kStateColour{{{130, 130, 130}, {215, 105, 0}, {0, 135, 55}}};
// Paired by index with kStateColour for the legend, so the two must keep one order.
constexpr std::array<const char*, 3> kStateWords{"grey: not met yet", "orange: practising", "green: known"};
// What a parent reads on each skill's button, in the order of record::kSkills.
constexpr std::array<const char*, record::kSkills.size()> kSkillButtonText{"Level 1", "Levels 2-3", "Level 4",
                                                                           "Level 5"};
constexpr const char* kPlate = "White_bg_picture.png";
constexpr const char* kLetterFont = "Marker Felt.ttf";
constexpr const char* kTextFont = "arial.ttf";
// Two rows of 13 hold the 26 letters. addLetters() halves the panel's height for them, so a
// smaller number here, which needs a third row, must be matched there.
constexpr int kLettersPerRow = 13;
// The most of the screen's width the status line takes.
constexpr float kStatusWidthShare = 0.7f;
// The share of the panel's width its coloured rim takes on each side.
constexpr float kPanelRim = 0.035f;

// Every place of the page on the reference canvas, and its sizes before scaling.
struct PagePlaces {
    engine::Vec2 title;
    float titleSize;
    float skillY;
    std::array<float, record::kSkills.size()> skillX;
    float skillScaleX;  ///< of the plate picture, times the screen's mean scale
    float buttonScaleY;
    float buttonTextSize;
    engine::Vec2 letterPanel;
    engine::Vec2 letterPanelScale;
    float letterSize;
    float legendY;
    std::array<float, 3> legendX;
    float legendSize;
    float practiseY;
    float playedY;
    float scoresY;
    float statusY;
    float lineSize;
    engine::Vec2 backButton;
    engine::Vec2 clearButton;
    engine::Vec2 pictureButton;
    float bottomScaleX;
};
// The run's picture handover (ProgressPage::setPictureHandover).
std::optional<ProgressPage::PictureHandover>& pictureHandover() {
    // Made at the first call and shared by the whole program, so a handover set before a page
    // exists is found by that page later.
    static std::optional<ProgressPage::PictureHandover> handover;
    return handover;
}

// The skill buttons mirror each other around the middle, 512: 160 and 864 add up to 1024, as do
// 387 and 637.
constexpr PagePlaces kPlaces{
    .title = {512, 713},
    .titleSize = 56,
    .skillY = 620,
    .skillX = {{160, 387, 637, 864}},
    .skillScaleX = 0.72f,
    .buttonScaleY = 0.3f,
    .buttonTextSize = 28,
    .letterPanel = {512, 460},
    .letterPanelScale = {3.5f, 0.95f},
    .letterSize = 50,
    .legendY = 320,
    .legendX = {{250, 512, 774}},
    .legendSize = 26,
    .practiseY = 281,
    .playedY = 243,
    .scoresY = 205,
    .statusY = 167,
    .lineSize = 28,
    .backButton = {80, 84},
    .clearButton = {420, 90},
    .pictureButton = {760, 90},
    .bottomScaleX = 1.05f,
};

// Letters count from 1, so 1 gives "a" and 26 gives "z". The range is not checked here.
std::string letterText(int letter) {
    return std::string(1, static_cast<char>('a' + letter - 1));
}

// An empty list is taken to mean that nothing is left to learn. Otherwise the order of the list is
// kept: 3, 1 and 20 read "Practise next: c, a, t".
std::string practiseText(const record::RecordTotals& totals, record::Skill skill) {
    const std::vector<int> letters = record::lettersToPractise(totals, skill, ProgressPage::kPractiseNext);
    if (letters.empty()) {
        return "Every letter is known here";
    }
    std::string text = "Practise next:";
    for (std::size_t i = 0; i < letters.size(); ++i) {
        text += (i == 0 ? " " : ", ") + letterText(letters[i]);
    }
    return text;
}

std::string playedText(const record::RecordTotals& totals) {
    std::int64_t tenths = 0;
    for (const auto& [day, tally] : totals.days) {
        tenths += tally.playedTenths;
    }
    const std::size_t days = totals.days.size();
    // A day counts by having an entry, whatever time it holds: one day with zero tenths reads
    // "Played on 1 day, no time yet".
    if (days == 0) {
        return "Not played yet";
    }
    // A minute is 600 tenths of a second, and adding half of that rounds to the nearest minute:
    // 899 gives 1 and 900 gives 2. 299 gives 0, which is worded as less than a minute.
    const std::int64_t minutes = (tenths + 300) / 600;
    std::string text = "Played on " + std::to_string(days) + (days == 1 ? " day, " : " days, ");
    if (minutes == 0) {
        return text + (tenths > 0 ? "less than a minute" : "no time yet");
    }
    return text + std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes") + " in all";
}

std::string scoresText(const record::RecordTotals& totals) {
    // Level 1 has no score: its board is never summed up.
    std::string text = "Last scores:";
    // The level number is the index itself, with no shift, so `levels` must reach as far as index
    // kLevelCount.
    for (int level = 2; level <= record::kLevelCount; ++level) {
        const record::LevelTally& t = totals.levels[static_cast<std::size_t>(level)];
        text += (level == 2 ? "  level " : ",  level ") + std::to_string(level) + " ";
        // The dash keeps a level without a summary apart from a score of 0, as in "Last scores:
        // level 2 7/10,  level 3 -".
        text += t.summaries > 0 ? std::to_string(t.lastScore) + "/" + std::to_string(t.lastRounds) : "-";
    }
    return text;
}

}  // namespace

std::unique_ptr<ProgressPage> ProgressPage::create(SceneContext& context) {
    return createScreen<ProgressPage>(context);
}

// Takes the size before scaling and the place on the reference canvas and converts both, so
// callers must not scale them first. The text starts in kInk; a caller that wants another colour
// sets it afterwards.
engine::Label* ProgressPage::addText(const std::string& text, std::string name, const char* font, float size,
                                     engine::Vec2 canvasAt) {
    auto label = engine::Label::create(context().assets(), text, font, size * scaleMean);
    label->setName(std::move(name));
    label->setColor(kInk);
    label->setPosition(canvas(canvasAt.x, canvasAt.y));
    return addChild(std::move(label), kTextLayer);
}

// Returns the plate, which the touch handlers test, and writes the text's label through `label`,
// which must not be null. The label is named after the plate: "clearButton" gives
// "clearButtonLabel".
engine::Sprite* ProgressPage::addButton(const std::string& text, const std::string& name, engine::Vec2 canvasAt,
                                        float scaleX, engine::Label** label) {
    engine::Sprite* plate = addPicture(kPlate, name, canvas(canvasAt.x, canvasAt.y), kItemLayer, scaleMean);
    plate->setScaleX(scaleX * scaleMean);
    plate->setScaleY(kPlaces.buttonScaleY * scaleMean);
    *label = addText(text, name + "Label", kTextFont, kPlaces.buttonTextSize, canvasAt);
    (*label)->setColor({0, 0, 0});
    return plate;
}

bool ProgressPage::init() {
    if (!Screen::init()) {
        return false;
    }
    registerKeyListener();
    computeScaleFactors();
    background = addBackground("main_bg_ipad.png", "background");
    titleLabel = addText("Progress", "titleLabel", kLetterFont, kPlaces.titleSize, kPlaces.title);
    for (std::size_t i = 0; i < record::kSkills.size(); ++i) {
        skillButton[i] = addButton(kSkillButtonText[i], "skillButton" + std::to_string(i + 1),
                                   {kPlaces.skillX[i], kPlaces.skillY}, kPlaces.skillScaleX, &skillLabel[i]);
        addFocusable(&skillButton[i]);
    }
    addLetters();
    for (std::size_t i = 0; i < kStateWords.size(); ++i) {
        legendLabel[i] = addText(kStateWords[i], "legendLabel" + std::to_string(i + 1), kTextFont, kPlaces.legendSize,
                                 {kPlaces.legendX[i], kPlaces.legendY});
        legendLabel[i]->setColor(kStateColour[i]);
    }
    // These four start empty because their words depend on the record or on what a button did.
    // Making them now lets later code set their text without a null check.
    practiseLabel = addText("", "practiseLabel", kTextFont, kPlaces.lineSize, {512, kPlaces.practiseY});
    playedLabel = addText("", "playedLabel", kTextFont, kPlaces.lineSize, {512, kPlaces.playedY});
    scoresLabel = addText("", "scoresLabel", kTextFont, kPlaces.lineSize, {512, kPlaces.scoresY});
    statusLabel = addText("", "statusLabel", kTextFont, kPlaces.lineSize, {512, kPlaces.statusY});
    backButton = addPicture("btn_bck.png", "backButton", canvas(kPlaces.backButton.x, kPlaces.backButton.y), kItemLayer,
                            scaleMean);
    addFocusable(&backButton);
    clearButton = addButton("Hold 3 s to clear", "clearButton", kPlaces.clearButton, kPlaces.bottomScaleX, &clearLabel);
    // Registered with the Hold action because a short press does nothing on this button.
    addFocusable(&clearButton, FocusAction::Hold);
    pictureButton =
        addButton("Save as picture", "pictureButton", kPlaces.pictureButton, kPlaces.bottomScaleX, &pictureLabel);
    addFocusable(&pictureButton);
    registerTouchListener();
    // Comes last, as it writes to the labels made above. It returns nothing, so a record read with
    // warnings does not make init() fail.
    refresh();
    return true;
}

// Puts a to m in the upper row and n to z in the lower one, measured from the panel's final box,
// so the panel must be scaled first.
void ProgressPage::addLetters() {
    letterPanel =
        addPicture(kPlate, "letterPanel", canvas(kPlaces.letterPanel.x, kPlaces.letterPanel.y), kItemLayer, scaleMean);
    letterPanel->setScaleX(kPlaces.letterPanelScale.x * scaleMean);
    letterPanel->setScaleY(kPlaces.letterPanelScale.y * scaleMean);
    // The letters share the white of the panel, inside its rim, whatever the surface's shape.
    const engine::Rect box = letterPanel->getBoundingBox();
    const float rim = box.size.width * kPanelRim;
    // The rim comes off both sides before the rest is shared out: a panel 1000 wide loses 35 on
    // each side and leaves 930, or about 71.5 for each of 13 cells.
    const float cellWidth = (box.size.width - 2 * rim) / static_cast<float>(kLettersPerRow);
    const float cellHeight = box.size.height / 2;
    for (int i = 0; i < 26; ++i) {
        const int row = i / kLettersPerRow;
        const int column = i % kLettersPerRow;
        // The added half moves from the cell's edge to its middle. In a panel 1000 wide, column 0
        // lies about 70.8 from the left edge and column 12 as far from the right one.
        const float x = box.getMinX() + rim + cellWidth * (static_cast<float>(column) + 0.5f);
        // Counted down from the top edge, as y grows upwards: row 0 lies a quarter of the panel's
        // height below it, row 1 three quarters.
        const float y = box.getMaxY() - cellHeight * (static_cast<float>(row) + 0.5f);
        auto label =
            engine::Label::create(context().assets(), letterText(i + 1), kLetterFont, kPlaces.letterSize * scaleMean);
        label->setName("letterLabel" + letterText(i + 1));
        // The point comes from the panel's own box, so it does not go through canvas() as the
        // places in kPlaces do.
        label->setPosition({x, y});
        letterLabel[static_cast<std::size_t>(i)] = addChild(std::move(label), kTextLayer);
    }
}

// Runs when the page is built and again after an attempt to clear. Warnings go to the log only,
// and the totals that came with them are still shown. m_totals must be replaced before the texts
// and letters are made from it.
void ProgressPage::refresh() {
    const record::RecordRead read = context().readRecord();
    for (const std::string& warning : read.warnings) {
        context().log().warn("%s", warning.c_str());
    }
    m_totals = read.totals;
    playedLabel->setText(playedText(m_totals));
    scoresLabel->setText(scoresText(m_totals));
    // With a record folder the status line is left as it was, so a caller that wants other words
    // there sets them after this call.
    if (context().recordFolder().empty()) {
        statusLabel->setText("This game keeps no record");
    }
    showLetters();
}

// An index out of range falls back to the first skill. This keeps m_skill valid for showLetters()
// and describeState(), which use it unchecked.
void ProgressPage::chooseSkill(std::size_t skill) {
    m_skill = skill < record::kSkills.size() ? skill : 0;
    showLetters();
}

void ProgressPage::showLetters() {
    const record::Skill skill = record::kSkills[m_skill].skill;
    for (std::size_t i = 0; i < record::kSkills.size(); ++i) {
        skillButton[i]->setColor(i == m_skill ? kChosenTint : kPlainTint);
    }
    for (int letter = 1; letter <= 26; ++letter) {
        // Letters count from 1 and the labels from 0, hence the shift below. The state's number
        // picks the colour, so the values of LetterState must stay within the three entries of
        // kStateColour and in their order.
        const record::LetterState state = m_totals.letter(skill, letter).state();
        letterLabel[static_cast<std::size_t>(letter - 1)]->setColor(kStateColour[static_cast<std::size_t>(state)]);
    }
    practiseLabel->setText(practiseText(m_totals, skill));
}

// Packs the states of the chosen skill into one string of 26 characters, a to z: one that starts
// "KP-" has a known, b in practice and c in neither state.
void ProgressPage::describeState(std::vector<std::pair<std::string, std::string>>& fields) const {
    Screen::describeState(fields);
    fields.emplace_back("skill", record::kSkills[m_skill].name);
    std::string states;
    for (int letter = 1; letter <= 26; ++letter) {
        const record::LetterState state = m_totals.letter(record::kSkills[m_skill].skill, letter).state();
        states += state == record::LetterState::Known ? 'K' : state == record::LetterState::Practising ? 'P' : '-';
    }
    fields.emplace_back("letters", states);
    fields.emplace_back("status", statusLabel->getText());
}

void ProgressPage::onTouchesBegan(const engine::TouchBatch& touches) {
    const engine::Vec2 p = touchPoint(touches);
    // A new touch ends an earlier hold wherever it lands; on the clear button it then starts a
    // hold of its own.
    m_clearHeld = false;
    for (std::size_t i = 0; i < record::kSkills.size(); ++i) {
        if (skillButton[i]->getBoundingBox().containsPoint(p)) {
            context().audio().playEffect("click.mp3");
            chooseSkill(i);
            return;
        }
    }
    if (clearButton->getBoundingBox().containsPoint(p)) {
        m_clearHeld = true;
        // Letting go does not cancel the delayed call, so each call carries the number of its
        // press. If press 1 ends after 2 s and press 2 begins at 2.5 s, the first call comes at 3
        // s, finds the button held but the number now 2, and does nothing; the second comes at 5.5
        // s and clears.
        const unsigned press = ++m_clearPress;
        scheduleOnce([this, press] { clearAfterHold(press); }, kClearHold);
        return;
    }
    if (pictureButton->getBoundingBox().containsPoint(p)) {
        context().audio().playEffect("click.mp3");
        savePicture();
        return;
    }
    if (backButton->getBoundingBox().containsPoint(p) && backButton->getNumberOfRunningActions() == 0) {
        changeSceneByButton(context(), *backButton, {false, "click.mp3", engine::TransitionStyle::SlideBack},
                            [this] { return context().makeScene(Destination::ParentsCorner); });
    }
}

// Sliding off the button ends the hold for good: sliding back does not renew it, as only
// onTouchesBegan() sets the flag.
void ProgressPage::onTouchesMoved(const engine::TouchBatch& touches) {
    if (!clearButton->getBoundingBox().containsPoint(touchPoint(touches))) {
        m_clearHeld = false;
    }
}

void ProgressPage::onTouchesEnded(const engine::TouchBatch& /*touches*/) {
    m_clearHeld = false;
}

// Lowers the flag so that a delayed call still to come cannot clear the record once the page has
// been left.
void ProgressPage::onExit() {
    m_clearHeld = false;
    Screen::onExit();
}

void ProgressPage::clearAfterHold(unsigned press) {
    if (!m_clearHeld || press != m_clearPress) {
        return;
    }
    m_clearHeld = false;
    std::vector<std::string> warnings;
    const bool cleared = context().clearRecord(warnings);
    for (const std::string& warning : warnings) {
        context().log().warn("%s", warning.c_str());
    }
    context().audio().playEffect("click.mp3");
    // Reads the record again even when clearing failed, so the page shows what is really left. It
    // goes before the status text because refresh() may write to that line itself.
    refresh();
    statusLabel->setText(cleared ? "The record is cleared" : "The record could not be cleared");
}

// savePicture() looks at the shared slot on each save, so a new handover counts from the next save
// on.
void ProgressPage::setPictureHandover(std::optional<PictureHandover> handover) {
    pictureHandover() = std::move(handover);
}

// The record's folder is checked before the handover, so a run without a record saves no picture
// in either case.
void ProgressPage::savePicture() {
    if (context().recordFolder().empty()) {
        statusLabel->setText("No record folder to save the picture in");
        return;
    }
    const std::optional<PictureHandover>& handover = pictureHandover();
    if (!handover) {
        // The record's folder is made with its first event; a page saved before any play makes it.
        std::error_code ec;
        // create_directories() returns true only when it made a folder, so one that was already
        // there keeps its permissions, and a new one is opened to its owner alone. Failures do not
        // throw and `ec` is not read: the result of the save itself decides what the page says.
        if (std::filesystem::create_directories(context().recordFolder(), ec)) {
            std::filesystem::permissions(context().recordFolder(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, ec);
        }
    }
    // Only the day tells the names apart, so a second save on the same day goes to the same path.
    const std::string name = "progress-" + record::systemClock().today() + ".png";
    const std::string file = (handover ? handover->folder : context().recordFolder()) + "/" + name;
    // The status line is not in the picture: it would still say what the last button did.
    statusLabel->setText("");
    // The optional holds an error text, so an empty one means the picture was saved.
    const std::optional<std::string> error = context().savePicture(file);
    if (error) {
        context().log().warn("the progress page was not saved as a picture: %s", error->c_str());
        showStatus("Not saved: " + *error);
        return;
    }
    showStatus(handover ? handover->said + name : "Saved as " + file);
}

void ProgressPage::showStatus(const std::string& text) {
    statusLabel->setText(text);
    // The box measured below includes the scale, so a scale left from an earlier long text would
    // falsify the width and keep a short text small.
    statusLabel->setScale(1.0f);
    // A long folder name is drawn smaller rather than past the screen's edges.
    const float most = context().director().getVisibleSize().width * kStatusWidthShare;
    const float width = statusLabel->getBoundingBox().size.width;
    if (width > most) {
        // On a screen 1000 wide the limit is 700, so a text 1400 wide is drawn at half size.
        statusLabel->setScale(most / width);
    }
}

void ProgressPage::onKeyReleased(engine::KeyCode key) {
    // A key ends a hold on the clear button, as another touch does.
    m_clearHeld = false;
    if (key == engine::KeyCode::Back) {
        replaceSceneNow(context(), context().makeScene(Destination::ParentsCorner));
    }
}
