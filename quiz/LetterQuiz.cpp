#include "quiz/LetterQuiz.h"

#include "engine/core/Log.h"
#include "framework/SceneContext.h"

void LetterQuiz::startQuizState() {
    questionNo = 1;
    for (int k = 1; k <= 26; ++k) {
        letterList[k] = k;
    }
}

void LetterQuiz::r_show() {
    if (allAsked()) {
        return;
    }
    // Drawn again until the asked letter is new (and, with practice on, one
    // still to practise while there are such), in every round: the round on
    // screen and the state it is judged by are always the same draw.
    do {
        drawOptions();
    } while (!isWantedNext(letterList[answerId]));
    roundShown(letterList[answerId]);
    img_change();
    showQuestionNumber();
}

void LetterQuiz::img_change() {
    promptPicture->setTexture(engine::formatString(promptPattern(), answerId));
    for (int i = 1; i <= 4; ++i) {
        optionPicture[i]->setTexture(engine::formatString(optionPattern(), optionId[i]));
    }
}
