/*
 * Runs a four-option quiz from the draw of a round to the summary. A touch start on an option goes
 * to answer, which judges it through the level's isRightAnswer, marks and counts it, and then
 * either schedules the next r_show or sets lastRoundAnswered. A touch end opens the summary once
 * questionNo has passed the level's threshold, and the replay button there swaps in a fresh scene.
 * The draw, the judging and the record share answerId, optionId and askedFlag. A level must have
 * built its buttons, options, marks and labels before touches arrive, since the handlers use them
 * directly.
 */
#include "quiz/QuizScreen.h"

#include <cstdio>

#include "engine/core/Action.h"
#include "engine/core/NumberFormat.h"
#include "framework/DeviceClass.h"
#include "framework/Feedback.h"
#include "framework/LevelReturn.h"
#include "framework/Navigation.h"
#include "framework/SceneChange.h"
#include "framework/SceneContext.h"
#include "record/Practice.h"

namespace {

// Seconds a mark stays up. It is shorter than the default nextRoundDelay of 1.0, so with that
// delay the mark is gone before the next round's pictures appear.
constexpr double kMarkFlash = 0.8;
// A prompt tapped again within this time is not said again.
constexpr double kPromptBusy = 1.0;
// The prompt speaker's gap to the panel's edges, as a share of the panel's width.
constexpr float kPromptSpeakerInset = 0.06f;

// The places every quiz screen shares, on the reference canvas.
struct SharedPlaces {
    engine::Vec2 menuButton;
    engine::Vec2 levelButton;
    float levelButtonRaise;  ///< layout units added to the level button's y after scaling
    engine::Vec2 summaryPanelTop;
    engine::Vec2 summaryPanelBottom;
    engine::Vec2 summaryBanner;
    engine::Vec2 replayButton;
    engine::Vec2 scorePicture;
    engine::Vec2 totalPicture;
};
constexpr SharedPlaces kPlaces{
    .menuButton = {50, 621},
    .levelButton = {50, 519},
    .levelButtonRaise = 26,
    .summaryPanelTop = {494, 450},
    .summaryPanelBottom = {494, 200},
    .summaryBanner = {494, 600},
    .replayButton = {496, 190},
    .scorePicture = {490, 503},
    .totalPicture = {530, 443},
};

// A null item counts as a miss. The null test comes first, so a caller may pass an item that its
// level never builds, as sayPrompt can with the prompt speaker.
bool hits(const engine::Node* item, engine::Vec2 p) {
    return item != nullptr && item->getBoundingBox().containsPoint(p);
}

}  // namespace

// The addresses of the fields are registered, not the sprites: at this point the fields are still
// null and are filled during the build, or in end for the replay button. The rules are copied into
// m_rules.
QuizScreen::QuizScreen(SceneContext& context, const QuizRules& rules) : Screen(context), m_rules(rules) {
    addFocusable(&menuButton);
    addFocusable(&levelButton);
    for (std::size_t i = 1; i <= 4; ++i) {
        addFocusable(&optionPicture[i]);
    }
    addFocusable(&replayButton);
    // Levels 3 to 5: the speaker on the prompt picture (none in level 2).
    addFocusable(&promptSpeaker);
}

// Must run before addMenuAndLevelButtons, which subtracts iphone_Y from the level button's height.
// The function is static, so the offset is not tied to one screen and a later screen finds it
// already set.
void QuizScreen::noteDeviceOffset() {
    if (isPhoneClass()) {
        iphone_Y = kPhoneOffset;
    }
}

void QuizScreen::addMenuAndLevelButtons(bool levelButtonFirst) {
    auto addMenu = [this] {
        menuButton = addPicture("menu.png", "menuButton", canvas(kPlaces.menuButton.x, kPlaces.menuButton.y),
                                kItemLayer, scaleMean);
    };
    // With scaleH 1 the button stands at 519 + 26 = 545, or at 530 with the phone offset of 15.
    // With scaleH 2 it is 1038 + 26 = 1064: the raise and the offset do not grow with the screen.
    auto addLevel = [this] {
        // The phone-class offset is in layout units, added after scaling.
        levelButton =
            addPicture("level.png", "levelButton",
                       {kPlaces.levelButton.x * scaleW,
                        kPlaces.levelButton.y * scaleH + kPlaces.levelButtonRaise - static_cast<float>(iphone_Y)},
                       kItemLayer, scaleMean);
        levelButton->setVisible(false);
    };
    if (levelButtonFirst) {
        addLevel();
        addMenu();
    } else {
        addMenu();
        addLevel();
    }
}

void QuizScreen::addOptionPlates(const char* picture, const std::array<engine::Vec2, 5>& places) {
    for (std::size_t i = 1; i <= 4; ++i) {
        optionPlate[i] = addPicture(picture, "optionPlate" + std::to_string(i), places[i], kItemLayer, scaleMean);
    }
}

// Needs promptPanel in place, because the position is worked out from the panel's bounding box.
void QuizScreen::addPromptSpeaker() {
    const engine::Rect panel = promptPanel->getBoundingBox();
    // Placed at the origin first: its size must be known before the corner position can be
    // computed.
    promptSpeaker = addPicture("img_sound.png", "promptSpeaker", {}, kOptionLayer, scaleMean);
    const engine::Size own = promptSpeaker->getBoundingBox().size;
    // The width sets the gap on both sides, so the speaker keeps the same distance from the left
    // and lower edges. A panel 200 wide gives 12; a speaker 40 wide then gets its x at 12 + 20 =
    // 32 from the left edge.
    const float inset = kPromptSpeakerInset * panel.size.width;
    // The left side: the options stand to the right of the panel, and at
    // small design sizes their unscaled pictures reach close to it.
    promptSpeaker->setPosition({panel.getMinX() + inset + own.width / 2, panel.getMinY() + inset + own.height / 2});
}

// The mark has no picture yet; flashMark sets the right or wrong one with each answer.
void QuizScreen::addAnswerMark(std::size_t slot, engine::Vec2 position) {
    auto mark = engine::Sprite::createEmpty(context().assets());
    mark->setName("answerMark" + std::to_string(slot));
    mark->setPosition(position);
    // The screen takes ownership here; answerMark keeps a plain pointer for flashMark.
    answerMark[slot] = addChild(std::move(mark), kTextLayer);
}

engine::Label* QuizScreen::addQuizLabel(const char* text, std::string name, float size, engine::Vec2 position) {
    auto label = engine::Label::create(context().assets(), text, "arial.ttf", size);
    label->setName(std::move(name));
    label->setColor({0, 0, 0});
    label->setPosition(position);
    return addChild(std::move(label), kTextLayer);
}

// Shows the number answer has already raised: questionNo grows at the tap, while the label follows
// when the scheduled r_show runs.
void QuizScreen::showQuestionNumber() {
    std::snprintf(questionText, sizeof questionText, "%d", questionNo);
    questionLabel->setText(engine::formatString("Q%s", questionText));
}

// Null is accepted so that startSummary can go through the shared fields without asking which of
// them the level has built, promptSpeaker among them.
void QuizScreen::hideQuizItem(engine::Node* item) const {
    if (item == nullptr) {
        return;
    }
    if (m_rules.hideByScale) {
        item->setScale(0.0f);
    } else {
        item->setVisible(false);
    }
}

// A repeated id gets one second draw, which is not checked again. Draws of 5, 9, 5 cause a redraw
// of the third; if that gives 9, the options stay 5, 9, 9 and a fourth. Two slots can therefore
// show the same id, and judging has to compare ids where both should count.
void QuizScreen::drawOptions() {
    engine::Random& random = context().random();
    const int n = m_rules.idCount;
    for (std::size_t i = 1; i <= 4; ++i) {
        optionId[i] = random.nextInt(1, n);
        bool repeats = false;
        for (std::size_t j = 1; j < i; ++j) {
            repeats = repeats || optionId[i] == optionId[j];
        }
        if (repeats) {
            optionId[i] = random.nextInt(1, n);
        }
    }
    // Comes after the redraws, since answerId is a copy and would not follow a later change of
    // optionId.
    answerSlot = random.nextInt(1, 4);
    answerId = optionId[static_cast<std::size_t>(answerSlot)];
}

// A level that redraws until it meets an unasked id must ask this first, as LetterQuiz::r_show
// does; with every id used up that loop would never end.
bool QuizScreen::allAsked() const {
    for (int k = 1; k <= m_rules.idCount; ++k) {
        if (!askedFlag[static_cast<std::size_t>(k)]) {
            return false;
        }
    }
    return true;
}

// The ready flag is set before the setting is looked at, so the work is done once per screen even
// with practice off. The list then stays empty and the count 0, which makes isWantedNext accept
// any id not asked yet.
void QuizScreen::preparePractice() {
    m_practiceReady = true;
    if (!context().isOn(Setting::Practice)) {
        return;
    }
    const record::RecordRead read = context().readRecord();
    for (const std::string& warning : read.warnings) {
        context().log().warn("%s", warning.c_str());
    }
    m_practiceFirst = record::notYetKnown(read.totals, context().recordItems(), m_rules.level, m_rules.idCount);
    // Keeps m_practiceLeft equal to the number of true entries, so isWantedNext need not scan the
    // list on each draw. Code that clears an entry must lower the count too.
    for (const bool first : m_practiceFirst) {
        m_practiceLeft += first ? 1 : 0;
    }
}

// While practice ids are left, only those pass. With 4 and 9 flagged, a draw of 12 is refused
// until both have been shown, and accepted after that.
bool QuizScreen::isWantedNext(int id) {
    if (!m_practiceReady) {
        preparePractice();
    }
    const auto k = static_cast<std::size_t>(id);
    if (askedFlag[k]) {
        return false;
    }
    // The size check covers the empty list of a run without practice, and ids beyond the list's
    // end.
    return m_practiceLeft == 0 || (k < m_practiceFirst.size() && m_practiceFirst[k]);
}

// Call it once for each round, after the draw is accepted. It marks the id asked and drops its
// practice flag in one step; otherwise the count would go on waiting for an id that askedFlag
// already refuses.
void QuizScreen::roundShown(int id) {
    const auto k = static_cast<std::size_t>(id);
    askedFlag[k] = true;
    if (k < m_practiceFirst.size() && m_practiceFirst[k]) {
        m_practiceFirst[k] = false;
        --m_practiceLeft;
    }
    m_askedAt = context().director().getTime();
    m_answeredThisRound = false;
    if (!m_levelStarted) {
        m_levelStarted = true;
        // There may be no recorder; m_levelStarted is set regardless, so the start is reported at
        // most once per screen.
        if (record::Recorder* recorder = context().recorder()) {
            recorder->levelStarted(m_rules.level);
        }
    }
}

// firstTry is read before the flag changes below. For a round shown at 10 s and answered at 14 s
// and again at 16 s, the record gets 4 seconds as a first try, then 2 seconds as a later one.
void QuizScreen::recordAnswer(int slot, bool right) {
    const engine::Ticks now = context().director().getTime();
    record::Recorder* recorder = context().recorder();
    if (recorder != nullptr) {
        recorder->answer({.level = m_rules.level,
                          .asked = answerId,
                          .given = letterOfOption(slot),
                          .right = right,
                          .firstTry = !m_answeredThisRound,
                          .seconds = engine::ticksToSeconds(now - m_askedAt)});
    }
    // Updated even without a recorder, so the round's state does not depend on one being there.
    m_answeredThisRound = true;
    m_askedAt = now;
}

void QuizScreen::new_view() {
    playSound(context(), m_rules.introSound);
}

void QuizScreen::touch_disable() {
    // The pause is this screen's: should the screen go before touch_enable is
    // due (the back key in the same frame as an answer), input comes back with it.
    context().events().pauseFor(this);
}

void QuizScreen::touch_enable() {
    context().events().setEnabled(true);
}

void QuizScreen::onTouchesBegan(const engine::TouchBatch& touches) {
    const engine::Vec2 p = touchPoint(touches);
    handleLevelButtons(context(), p, *menuButton, *levelButton,
                       m_rules.pulseLevelButton ? MenuPulse::LevelButton : MenuPulse::None, scaleMean);
    // Once the last round has been answered the level is over: the options
    // take no more answers, and with no input pause the release of this very
    // tap arrives and starts the summary.
    if (!summaryStarted && !lastRoundAnswered) {
        for (int i = 1; i <= 4; ++i) {
            // An option still pulsing from an earlier answer is skipped, and the break lets one
            // tap answer for one slot only.
            if (hits(optionPicture[i], p) && optionPicture[i]->getNumberOfRunningActions() == 0) {
                answer(i);
                break;
            }
        }
    }
    // summaryShown is set in end, the same call that creates the replay button, so this branch
    // cannot meet a missing button.
    if (summaryShown && hits(replayButton, p)) {
        playSound(context(), "click.mp3");
        if (auto scene = createSameLevel()) {
            context().director().replaceScene(std::move(scene), engine::TransitionStyle::SlideIn, kTransitionTime);
        }
    }
}

// Input is paused and its return scheduled before judging, so each answer brings its own
// touch_enable. The pulse does a second job: while it runs, onTouchesBegan takes no tap on this
// option.
void QuizScreen::answer(int slot) {
    playSound(context(), "click.mp3");
    touch_disable();
    scheduleStep(&QuizScreen::touch_enable, m_rules.inputPause);
    optionPicture[slot]->runAction(optionPulse(scaleMean));
    const bool right = isRightAnswer(slot);
    recordAnswer(slot, right);
    if (right) {
        playSound(context(), "correct.mp3");
        flashMark(slot, "right_tick.png");
        context().log().debug("corresct");
        ++rightCount;
        std::snprintf(rightText, sizeof rightText, "%d", rightCount);
        rightLabel->setText(engine::formatString("%s", rightText));
    } else {
        flashMark(slot, "wrong_tick.png");
        context().log().debug("Wrong");
        ++wrongCount;
        std::snprintf(wrongText, sizeof wrongText, "%d", wrongCount);
        wrongLabel->setText(engine::formatString("%s", wrongText));
    }
    // With a cap of 26, the answer to round 25 raises questionNo to 26 and schedules the last
    // round. The answer to round 26 leaves the number alone and schedules nothing more.
    if (questionNo < m_rules.roundCap) {
        ++questionNo;
        scheduleStep(&QuizScreen::r_show, m_rules.nextRoundDelay);
    } else {
        lastRoundAnswered = true;
    }
}

// The texture is set before the sequence shows the mark, so the previous answer's picture does not
// reappear. The closing hide clears the mark without a scheduled step.
void QuizScreen::flashMark(int slot, const char* picture) {
    engine::Sprite* mark = answerMark[slot];
    mark->setTexture(picture);
    mark->runAction(engine::sequence(engine::show(), engine::delay(kMarkFlash), engine::hide()));
}

void QuizScreen::onTouchesEnded(const engine::TouchBatch& touches) {
    const engine::Vec2 p = touchPoint(touches);
    // Checked before the prompt, so the release that opens the summary does not also say the
    // prompt. With a threshold of 25 it first holds at questionNo 26, and summaryStarted keeps it
    // from running twice.
    if (questionNo > m_rules.summaryThreshold && !summaryStarted) {
        startSummary();
    }
    if (!summaryStarted) {
        sayPrompt(p);
    }
    // Runs during the summary as well, including for the release that started it.
    onOwnTouchEnd(p);
    logTouchPoint(context(), kTouchEndedLine, p);
}

void QuizScreen::sayPrompt(engine::Vec2 point) {
    engine::Node* target = promptTapTarget();
    if (!hits(target, point) || target->getNumberOfRunningActions() != 0) {
        return;
    }
    // An empty name leaves before the wait is started, so a prompt with nothing to say does not
    // make its target busy.
    const std::string sound = promptSound();
    if (sound.empty()) {
        return;
    }
    // A wait that changes nothing keeps the target busy, so a second tap
    // within it plays nothing.
    target->runAction(engine::delay(kPromptBusy));
    playSound(context(), sound.c_str());
}

void QuizScreen::startSummary() {
    summaryStarted = true;
    for (int i = 1; i <= 4; ++i) {
        hideQuizItem(optionPlate[i]);
    }
    hideOwnItems();
    hideQuizItem(titleSprite);
    hideQuizItem(questionLabel);
    // The count of right answers is the one quiz label that stays; it moves to its summary place
    // beside the total picture.
    rightLabel->setVisible(true);
    rightLabel->setPosition(canvas(m_rules.rightLabelOnSummary.x, m_rules.rightLabelOnSummary.y));
    hideQuizItem(wrongLabel);
    for (int i = 1; i <= 4; ++i) {
        hideQuizItem(optionPicture[i]);
    }
    // Has to happen before end, which points promptPanel at the new summary panels. Hidden
    // afterwards, a summary panel would vanish and the round's panel would stay.
    hideQuizItem(promptPanel);
    hideQuizItem(scorePanel);
    hideQuizItem(promptPicture);
    hideQuizItem(promptSpeaker);
    if (record::Recorder* recorder = context().recorder()) {
        recorder->summaryReached(m_rules.level, rightCount, m_rules.roundCap);
    }
    end();
}

void QuizScreen::end() {
    summaryShown = true;
    // Two panels share one field: the later sprite takes the pointer, the
    // earlier stays on screen.
    promptPanel = addPicture("Second_bg_alphabet.png", "summaryPanel1",
                             canvas(kPlaces.summaryPanelTop.x, kPlaces.summaryPanelTop.y), kItemLayer, scaleMean);
    promptPanel = addPicture("Second_bg_alphabet.png", "summaryPanel2",
                             canvas(kPlaces.summaryPanelBottom.x, kPlaces.summaryPanelBottom.y), kItemLayer, scaleMean);
    summaryBanner = addPicture(m_rules.banner, "summaryBanner",
                               canvas(kPlaces.summaryBanner.x, kPlaces.summaryBanner.y), kItemLayer, scaleMean);
    replayButton = addPicture("REPLAY.png", "replayButton", canvas(kPlaces.replayButton.x, kPlaces.replayButton.y),
                              kItemLayer, scaleMean);
    scorePicture = addPicture("score.png", "scorePicture", canvas(kPlaces.scorePicture.x, kPlaces.scorePicture.y),
                              kItemLayer, scaleMean);
    // The field is reused as with the panels: the score sprite stays on screen, but scorePicture
    // now points at the total.
    scorePicture = addPicture(m_rules.totalPicture, "totalPicture",
                              canvas(kPlaces.totalPicture.x, kPlaces.totalPicture.y), kItemLayer, scaleMean);
    playSound(context(), "a_2.mp3");
}

void QuizScreen::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back) {
        return;
    }
    if (m_rules.logBackKey) {
        context().log().debug("%s", kBackKeyLine);
    }
    backToLevelSelection(context());
}

void QuizScreen::describeState(std::vector<std::pair<std::string, std::string>>& fields) const {
    Screen::describeState(fields);
    addField(fields, "questionNo", questionNo);
    addField(fields, "rightCount", rightCount);
    addField(fields, "wrongCount", wrongCount);
    fields.emplace_back("optionId",
                        engine::formatString("%d,%d,%d,%d", optionId[1], optionId[2], optionId[3], optionId[4]));
    addField(fields, "answerSlot", answerSlot);
    addField(fields, "answerId", answerId);
    // Lists the asked ids in rising order, not in the order they were asked: rounds with answers
    // 12, 3 and 7 give "3,7,12".
    std::string asked;
    for (int k = 1; k <= m_rules.idCount; ++k) {
        if (askedFlag[static_cast<std::size_t>(k)]) {
            if (!asked.empty()) {
                asked += ',';
            }
            asked += std::to_string(k);
        }
    }
    fields.emplace_back("asked", asked);
    addField(fields, "summaryStarted", summaryStarted ? 1 : 0);
    addField(fields, "summaryShown", summaryShown ? 1 : 0);
}
