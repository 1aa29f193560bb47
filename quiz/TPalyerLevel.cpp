/*
 * Builds the level 3 quiz screen, where one picture is matched with one of four names. The rules
 * at the top go to LetterQuiz through the constructor, and the place table feeds init, which fills
 * the inherited sprite and label members before it turns on input and calls r_show. Beyond the
 * screen's making, this class supplies the prompt's sound and a fresh copy of the level; the
 * running of a round is left to the base classes.
 */
#include "quiz/TPalyerLevel.h"

#include "engine/core/Log.h"
#include "framework/DeviceClass.h"
#include "framework/SceneContext.h"
#include "framework/ScreenFactory.h"

namespace {

// promptSound answers for ids 1 to 26, so a larger idCount needs a change there too.
const QuizRules kRules{
    .level = 3,
    .idCount = 26,
    .roundCap = 26,
    .summaryThreshold = 25,
    .inputPause = 1.5,
    .hideByScale = false,
    .pulseLevelButton = false,
    .logBackKey = false,
    .rightLabelOnSummary = {448, 442},
    .introSound = "level3_title.mp3",
    .banner = "WATCH_IS_MY_NAME-.png",
    .totalPicture = "score_26.png",
};

// Option places: a canvas x and y plus a raw x offset; then the mark's canvas place.
struct SlotPlaces {
    // Multiplied by scaleW in init; rawX is added after that and is not scaled. With scaleW at 2,
    // option 1 lands at 833 * 2 + 20 = 1686.
    float x;
    float rawX;
    float y;
    // Placed apart from the option, so moving an option means moving its mark as well.
    engine::Vec2 mark;
};

// Every place of the round screen, on the reference canvas. The question and
// wrong labels move sideways by a share of the phone offset.
struct ScreenPlaces {
    // Index 0 is a filler, here and in plates, so that the index equals the option number 1 to 4.
    std::array<SlotPlaces, 5> slots;
    std::array<engine::Vec2, 5> plates;
    engine::Vec2 title;
    engine::Vec2 promptPanel;
    engine::Vec2 promptPicture;
    engine::Vec2 scorePanel;
    engine::Vec2 questionLabel;
    double questionOffsetShare;  ///< added to the question label's x
    engine::Vec2 rightLabel;
    engine::Vec2 wrongLabel;
    double wrongOffsetShare;  ///< taken from the wrong label's x
};
constexpr ScreenPlaces kPlaces{
    .slots = {{
        {},
        {833, 20, 374, {979, 335}},
        {526, 10, 374, {659, 337}},
        {833, 20, 238, {979, 203}},
        {514, 10, 238, {659, 203}},
    }},
    .plates = {{{}, {532, 370}, {860, 370}, {529, 240}, {860, 240}}},
    .title = {530, 618},
    .promptPanel = {220, 300},
    .promptPicture = {208, 296},
    .scorePanel = {540, 500},
    .questionLabel = {432, 496},
    .questionOffsetShare = 0.8,
    .rightLabel = {538, 501},
    .wrongLabel = {615, 501},
    .wrongOffsetShare = 0.3,
};

}  // namespace

TPalyerLevel::TPalyerLevel(SceneContext& context) : LetterQuiz(context, kRules) {}

std::unique_ptr<TPalyerLevel> TPalyerLevel::create(SceneContext& context) {
    return createScreen<TPalyerLevel>(context);
}

std::unique_ptr<engine::Scene> TPalyerLevel::createSameLevel() const {
    return sceneHolding(context(), create(context()));
}

bool TPalyerLevel::init() {
    // The qualified call runs Screen's own init and no override from a class in between, so the
    // quiz setup has to be done step by step below.
    if (!Screen::init()) {
        return false;
    }
    scheduleStep(&QuizScreen::new_view, kIntroDelay);
    // The scale factors and the device offset are read by the placements below, so these calls
    // stay ahead of the first picture.
    computeScaleFactors();
    noteDeviceOffset();
    startQuizState();

    background = addBackground("bg_ipad_Tplayer.png", "background");
    addMenuAndLevelButtons(false);
    titleSprite =
        addPicture("Tplayer_title.png", "titleSprite", canvas(kPlaces.title.x, kPlaces.title.y), kItemLayer, scaleMean);
    promptPanel = addPicture("Tplayer_bg_pic.png", "promptPanel", canvas(kPlaces.promptPanel.x, kPlaces.promptPanel.y),
                             kItemLayer, scaleMean);
    promptPicture = addPicture("alphabet1_1.png", "promptPicture",
                               canvas(kPlaces.promptPicture.x, kPlaces.promptPicture.y), kItemLayer, scaleMean);
    std::array<engine::Vec2, 5> plates{};
    for (std::size_t i = 1; i <= 4; ++i) {
        plates[i] = canvas(kPlaces.plates[i].x, kPlaces.plates[i].y);
    }
    addOptionPlates("Tplayer_bg_name_level.png", plates);
    for (std::size_t i = 1; i <= 4; ++i) {
        const SlotPlaces& s = kPlaces.slots[i];
        const std::string n = std::to_string(i);
        // The place is worked out here and not by canvas, because rawX has to join after the
        // scaling. The scale is a fixed 1.0, where the panels around it take scaleMean.
        optionPicture[i] = addPicture(engine::formatString("Name1_%zu.png", i), "optionPicture" + n,
                                      {s.x * scaleW + s.rawX, s.y * scaleH}, kOptionLayer, 1.0f);
        addAnswerMark(i, canvas(s.mark.x, s.mark.y));
    }
    scorePanel = addPicture("bg_question.png", "scorePanel", canvas(kPlaces.scorePanel.x, kPlaces.scorePanel.y),
                            kItemLayer, scaleMean);
    // The offsets are worked out in double and the sum rounded once.
    const double offset = iphone_Y;
    // With iphone_Y at 50, this label moves right by 0.8 * 50 = 40 and the wrong label moves left
    // by 0.3 * 50 = 15.
    questionLabel =
        addQuizLabel("Q1", "questionLabel", 40,
                     {static_cast<float>(kPlaces.questionLabel.x * scaleW + kPlaces.questionOffsetShare * offset),
                      kPlaces.questionLabel.y * scaleH});
    rightLabel = addQuizLabel("0", "rightLabel", 40, canvas(kPlaces.rightLabel.x, kPlaces.rightLabel.y));
    wrongLabel = addQuizLabel("0", "wrongLabel", 40,
                              {static_cast<float>(kPlaces.wrongLabel.x * scaleW - kPlaces.wrongOffsetShare * offset),
                               kPlaces.wrongLabel.y * scaleH});

    addPromptSpeaker();

    // Input and the first r_show come last, when the sprites and labels they may use have been
    // set.
    registerTouchListener();
    registerKeyListener();
    r_show();
    return true;
}

std::string TPalyerLevel::promptSound() const {
    if (answerId < 1 || answerId > 26) {
        return {};
    }
    // Id 3 gives 'a' + 2, so "c_1.mp3". The range check above keeps the character within a to z.
    return std::string(1, static_cast<char>('a' + answerId - 1)) + "_1.mp3";
}
