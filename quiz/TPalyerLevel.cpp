#include "quiz/TPalyerLevel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/DeviceClass.h"
#include "framework/ScreenFactory.h"

namespace {

const QuizRules kRules{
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
    float x;
    float rawX;
    float y;
    engine::Vec2 mark;
};
constexpr std::array<SlotPlaces, 5> kSlots{{
    {},
    {833, 20, 374, {979, 335}},
    {526, 10, 374, {659, 337}},
    {833, 20, 238, {979, 203}},
    {514, 10, 238, {659, 203}},
}};

constexpr std::array<engine::Vec2, 5> kPlates{{{}, {532, 370}, {860, 370}, {529, 240}, {860, 240}}};

}  // namespace

TPalyerLevel::TPalyerLevel() : LetterQuiz(kRules) {}

std::unique_ptr<TPalyerLevel> TPalyerLevel::create() {
    return createScreen<TPalyerLevel>();
}

std::unique_ptr<engine::Scene> TPalyerLevel::createScene() {
    return createSceneWith<TPalyerLevel>();
}

bool TPalyerLevel::init() {
    if (!Screen::init()) {
        return false;
    }
    scheduleStep(&QuizScreen::new_view, kIntroDelay);
    computeScaleFactors();
    noteDeviceOffset();
    startQuizState();

    background = addBackground("bg_ipad_Tplayer.png", "background");
    addMenuAndLevelButtons(false);
    titleSprite = addPicture("Tplayer_title.png", "titleSprite", canvas(530, 618), 50, scaleMean);
    promptPanel = addPicture("Tplayer_bg_pic.png", "promptPanel", canvas(220, 300), 50, scaleMean);
    promptPicture = addPicture("alphabet1_1.png", "promptPicture", canvas(208, 296), 50, scaleMean);
    std::array<engine::Vec2, 5> plates{};
    for (std::size_t i = 1; i <= 4; ++i) {
        plates[i] = canvas(kPlates[i].x, kPlates[i].y);
    }
    addOptionPlates("Tplayer_bg_name_level.png", plates);
    for (std::size_t i = 1; i <= 4; ++i) {
        const SlotPlaces& s = kSlots[i];
        const std::string n = std::to_string(i);
        optionPicture[i] = addPicture(engine::formatString("Name1_%zu.png", i), "optionPicture" + n,
                                      {s.x * scaleW + s.rawX, s.y * scaleH}, 55, 1.0f);
        addAnswerMark(i, canvas(s.mark.x, s.mark.y));
    }
    scorePanel = addPicture("bg_question.png", "scorePanel", canvas(540, 500), 50, scaleMean);
    // The offsets are worked out in double and the sum rounded once.
    const double offset = iphone_Y;
    questionLabel =
        addQuizLabel("Q1", "questionLabel", 40, {static_cast<float>(432 * scaleW + 0.8 * offset), 496 * scaleH});
    rightLabel = addQuizLabel("0", "rightLabel", 40, canvas(538, 501));
    wrongLabel = addQuizLabel("0", "wrongLabel", 40, {static_cast<float>(615 * scaleW - 0.3 * offset), 501 * scaleH});

    addPromptSpeaker();

    registerTouchListener();
    registerKeyListener();
    r_show();
    return true;
}

std::string TPalyerLevel::promptSound() const {
    if (answerId < 1 || answerId > 26) {
        return {};
    }
    return std::string(1, static_cast<char>('a' + answerId - 1)) + "_1.mp3";
}
