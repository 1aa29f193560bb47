/*
 * Builds the 26-letter level on top of the LetterQuiz rounds: a letter prompt and four pictures,
 * each with a speaker icon that plays the sound of its own letter. init lays everything out from
 * the tables below, shows the first round and only then listens for input. A touch end comes back
 * from QuizScreen through onOwnTouchEnd, which puts the tapped slot's letter in soundLetter for
 * Animal_sound to play.
 */
#include "quiz/SecodLevel.h"

#include "engine/core/Action.h"
#include "engine/core/Log.h"
#include "framework/DeviceClass.h"
#include "framework/SceneContext.h"
#include "framework/ScreenFactory.h"

namespace {

// nextRoundDelay is not given, so its default of 1.0 holds: the next round appears half a second
// before input returns at 1.5. summaryThreshold is one below roundCap, so that questionNo, which
// stops at 26, can exceed it.
const QuizRules kRules{
    .level = 2,
    .idCount = 26,
    .roundCap = 26,
    .summaryThreshold = 25,
    .inputPause = 1.5,
    .hideByScale = true,
    .pulseLevelButton = true,
    .logBackKey = true,
    .rightLabelOnSummary = {458, 442},
    .introSound = "level2_title.mp3",
    .banner = "BEGINNING_SOUNDS.png",
    .totalPicture = "score_26.png",
};

// Slot 1 top right, 2 top left, 3 bottom right, 4 bottom left.
struct SlotPlaces {
    engine::Vec2 option;
    engine::Vec2 speaker;
    engine::Vec2 mark;
};

// Every place of the round screen, on the reference canvas.
struct ScreenPlaces {
    // Entry 0 is empty, so a slot number serves directly as the index.
    std::array<SlotPlaces, 5> slots;
    /// Plates are numbered left to right, slots right to left.
    std::array<engine::Vec2, 5> plates;
    engine::Vec2 title;
    engine::Vec2 promptPanel;
    engine::Vec2 promptPicture;
    engine::Vec2 scorePanel;
    engine::Vec2 questionLabel;
    engine::Vec2 rightLabel;
    engine::Vec2 wrongLabel;
};
// Slot 1 at x 833 lies on plate 2 at 830, and slot 2 at 535 on plate 1 at 532; the lower row is
// crossed the same way. Moving a plate therefore means moving the slot of the other number.
constexpr ScreenPlaces kPlaces{
    .slots = {{
        {},
        {{833, 440}, {942, 520}, {945, 374}},
        {{535, 432}, {641, 523}, {635, 367}},
        {{832, 201}, {948, 286}, {945, 139}},
        {{517, 201}, {641, 283}, {635, 127}},
    }},
    .plates = {{{}, {532, 434}, {830, 434}, {529, 202}, {833, 202}}},
    .title = {530, 618},
    .promptPanel = {238, 431},
    .promptPicture = {238, 428},
    .scorePanel = {230, 207},
    .questionLabel = {140, 202},
    .rightLabel = {229, 206},
    .wrongLabel = {304, 206},
};

// The word sounds of the letters' pictures: a_1.mp3 for a, ... z_1.mp3 for z.
constexpr std::array<const char*, 27> kLetterSounds{
    "",        "a_1.mp3", "b_1.mp3", "c_1.mp3", "d_1.mp3", "e_1.mp3", "f_1.mp3", "g_1.mp3", "h_1.mp3",
    "i_1.mp3", "j_1.mp3", "k_1.mp3", "l_1.mp3", "m_1.mp3", "n_1.mp3", "o_1.mp3", "p_1.mp3", "q_1.mp3",
    "r_1.mp3", "s_1.mp3", "t_1.mp3", "u_1.mp3", "v_1.mp3", "w_1.mp3", "x_1.mp3", "y_1.mp3", "z_1.mp3"};

constexpr double kSpeakerBusy = 1.0;

}  // namespace

SecodLevel::SecodLevel(SceneContext& context) : LetterQuiz(context, kRules) {
    for (std::size_t i = 1; i <= 4; ++i) {
        addFocusable(&speakerIcon[i]);
    }
    // The letter prompt says its name and sound when tapped.
    addFocusable(&promptPicture);
}

std::unique_ptr<SecodLevel> SecodLevel::create(SceneContext& context) {
    return createScreen<SecodLevel>(context);
}

// The new screen starts with its own counts and asked letters, so a replay needs no reset of this
// one.
std::unique_ptr<engine::Scene> SecodLevel::createSameLevel() const {
    return sceneHolding(context(), create(context()));
}

bool SecodLevel::init() {
    if (!Screen::init()) {
        return false;
    }
    // Must come before r_show, which reads letterList and shows questionNo.
    startQuizState();
    scheduleStep(&QuizScreen::new_view, kIntroDelay);
    // The scale factors and the phone offset have to be known before the first item is placed,
    // since the positions and sizes below are computed from them.
    computeScaleFactors();
    noteDeviceOffset();

    background = addBackground("bg_ipad_second.png", "background");
    addMenuAndLevelButtons(false);
    titleSprite = addPicture("SecondLevel_title.png", "titleSprite", canvas(kPlaces.title.x, kPlaces.title.y),
                             kItemLayer, scaleMean);
    promptPanel = addPicture("Second_bg_alphabet.png", "promptPanel",
                             canvas(kPlaces.promptPanel.x, kPlaces.promptPanel.y), kItemLayer, scaleMean);
    // A starting picture only: r_show below replaces it, and those of the four options, with the
    // drawn letters before init returns.
    promptPicture = addPicture("alphabet1.png", "promptPicture",
                               canvas(kPlaces.promptPicture.x, kPlaces.promptPicture.y), kItemLayer, scaleMean);
    // addOptionPlates takes layout positions, so the canvas places are converted here. Entry 0 is
    // never read.
    std::array<engine::Vec2, 5> plates{};
    for (std::size_t i = 1; i <= 4; ++i) {
        plates[i] = canvas(kPlaces.plates[i].x, kPlaces.plates[i].y);
    }
    addOptionPlates("White_bg_picture.png", plates);
    for (std::size_t i = 1; i <= 4; ++i) {
        const SlotPlaces& s = kPlaces.slots[i];
        const std::string n = std::to_string(i);
        // Option pictures and speaker icons keep scale 1, unlike the plates beneath them, which
        // use scaleMean.
        optionPicture[i] = addPicture(engine::formatString("alphabet1_%zu.png", i), "optionPicture" + n,
                                      canvas(s.option.x, s.option.y), kOptionLayer, 1.0f);
        speakerIcon[i] =
            addPicture("img_sound.png", "speakerIcon" + n, canvas(s.speaker.x, s.speaker.y), kOptionLayer, 1.0f);
        addAnswerMark(i, canvas(s.mark.x, s.mark.y));
    }
    scorePanel = addPicture("bg_question.png", "scorePanel", canvas(kPlaces.scorePanel.x, kPlaces.scorePanel.y),
                            kItemLayer, scaleMean);
    questionLabel = addQuizLabel("Q1", "questionLabel", 40, canvas(kPlaces.questionLabel.x, kPlaces.questionLabel.y));
    rightLabel = addQuizLabel("0", "rightLabel", 45, canvas(kPlaces.rightLabel.x, kPlaces.rightLabel.y));
    wrongLabel = addQuizLabel("0", "wrongLabel", 40, canvas(kPlaces.wrongLabel.x, kPlaces.wrongLabel.y));

    // Writes to the prompt, the option pictures and the question label, so all of them must exist
    // by now. The listeners come last, so no touch or key can reach a half-built screen.
    r_show();
    registerTouchListener();
    registerKeyListener();
    return true;
}

// Called from startSummary; with hideByScale set in kRules, the icons shrink to scale 0.
void SecodLevel::hideOwnItems() {
    for (int i = 1; i <= 4; ++i) {
        hideQuizItem(speakerIcon[i]);
    }
}

void SecodLevel::onOwnTouchEnd(engine::Vec2 point) {
    for (int i = 1; i <= 4; ++i) {
        if (!speakerIcon[i]->getBoundingBox().containsPoint(point)) {
            continue;
        }
        // Set even when the icon is busy, so describeState reports the last icon touched whether
        // or not it sounded. If slot 3 shows letter 7, soundLetter becomes 7 and g_1.mp3 is
        // played.
        soundLetter = optionId[i];
        // A wait that changes nothing keeps the icon busy, so a second tap
        // within it plays nothing.
        if (speakerIcon[i]->getNumberOfRunningActions() == 0) {
            speakerIcon[i]->runAction(engine::delay(kSpeakerBusy));
            Animal_sound();
        }
        break;
    }
}

void SecodLevel::Animal_sound() {
    // Guards the table index: kLetterSounds has entries 0 to 26, and entry 0 is no letter.
    if (soundLetter >= 1 && soundLetter <= 26) {
        context().audio().playEffect(kLetterSounds[soundLetter]);
    }
}

// Before the first draw answerId is 0 and the result is empty, which sayPrompt takes as nothing to
// play. Answer 5 gives alphabet5.mp3.
std::string SecodLevel::promptSound() const {
    if (answerId < 1 || answerId > 26) {
        return {};
    }
    return engine::formatString("alphabet%d.mp3", answerId);
}

void SecodLevel::describeState(std::vector<std::pair<std::string, std::string>>& fields) const {
    LetterQuiz::describeState(fields);
    addField(fields, "soundLetter", soundLetter);
}
