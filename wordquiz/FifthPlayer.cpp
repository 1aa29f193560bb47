/*
 * Level 5 of the word quiz: the same WordQuiz rounds as level 4, but judged by the beginning-sound
 * table and with a layout of its own.
 */
#include "wordquiz/FifthPlayer.h"

#include "framework/ScreenFactory.h"

namespace {

const QuizRules kRules{
    .level = 5,
    .idCount = 20,
    .roundCap = 20,
    .summaryThreshold = 18,
    .inputPause = 2.0,
    .hideByScale = false,
    .pulseLevelButton = false,
    .logBackKey = false,
    .rightLabelOnSummary = {448, 442},
    .introSound = "level5_title.mp3",
    .banner = "BEGINNING_SOUNDS.png",
    .totalPicture = "20_img.png",
};

// The share moves the question label sideways: with an iphone_Y of 10 it adds 5 layout units here,
// against 8 in level 4.
const WordQuizLayout kLayout{
    .background = "bg_ipad_FifthPlayer.png",
    .title = "Fifthplayer_title.png",
    .titleX = 540,
    .rightOptionsRawX = 20,
    .questionOffsetShare = 0.5,
    .questionY = 501,
    .rightLabelSize = 45,
    .levelButtonFirst = true,
};

}  // namespace

FifthPlayer::FifthPlayer(SceneContext& context) : WordQuiz(context, kRules, kLayout, kBeginningSoundTable) {}

std::unique_ptr<FifthPlayer> FifthPlayer::create(SceneContext& context) {
    return createScreen<FifthPlayer>(context);
}

// Built from the context alone, so the replay begins with a newly built screen.
std::unique_ptr<engine::Scene> FifthPlayer::createSameLevel() const {
    return sceneHolding(context(), create(context()));
}
