/*
 * Level 4 of the word quiz: hands WordQuiz its rules, its layout and the middle-sound table, while
 * the rounds themselves run in WordQuiz.
 */
#include "wordquiz/FPlayLayer.h"

#include "framework/ScreenFactory.h"

namespace {

const QuizRules kRules{
    .level = 4,
    .idCount = 20,
    .roundCap = 20,
    .summaryThreshold = 18,
    .inputPause = 2.0,
    .hideByScale = false,
    .pulseLevelButton = false,
    .logBackKey = false,
    .rightLabelOnSummary = {448, 442},
    .introSound = "level4_title.mp3",
    .banner = "MIDDLE_SOUND.png",
    .totalPicture = "20_img.png",
};

const WordQuizLayout kLayout{
    .background = "bg_ipad_Fplayer.png",
    .title = "Fplayer_title.png",
    .titleX = 530,
    .rightOptionsRawX = 18,
    .questionOffsetShare = 0.8,
    .questionY = 496,
    .rightLabelSize = 40,
    .levelButtonFirst = false,
};

}  // namespace

// WordQuiz copies the layout but keeps a reference to the table, which therefore has to outlive
// the screen; a global one does.
FPlayLayer::FPlayLayer(SceneContext& context) : WordQuiz(context, kRules, kLayout, kMiddleSoundTable) {}

std::unique_ptr<FPlayLayer> FPlayLayer::create(SceneContext& context) {
    return createScreen<FPlayLayer>(context);
}

// The new screen gets only the context; no round state is passed on.
std::unique_ptr<engine::Scene> FPlayLayer::createSameLevel() const {
    return sceneHolding(context(), create(context()));
}
