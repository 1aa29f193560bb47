#include "quiz/LetterQuiz.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

void LetterQuiz::startQuizState() {
    questionNo = 1;
    for (int k = 1; k <= 26; ++k) {
        letterList[k] = k;
    }
}

void LetterQuiz::drawOptions() {
    engine::Random& random = engine::Engine::current().random();
    const int n = getRules().idCount;
    for (int i = 1; i <= 4; ++i) {
        optionId[i] = random.nextInt(1, n);
        bool repeats = false;
        for (int j = 1; j < i; ++j) {
            repeats = repeats || optionId[i] == optionId[j];
        }
        // One more draw at most: its result stands even if it repeats too.
        if (repeats) {
            optionId[i] = random.nextInt(1, n);
        }
    }
    answerSlot = random.nextInt(1, 4);
    answerId = optionId[answerSlot];
}

void LetterQuiz::r_show() {
    bool anyLeft = false;
    for (int k = 1; k <= getRules().idCount; ++k) {
        anyLeft = anyLeft || !askedFlag[k];
    }
    if (!anyLeft) {
        return;
    }
    // Drawn again until the asked letter is new, in every round: the round on
    // screen and the state it is judged by are always the same draw.
    do {
        drawOptions();
    } while (askedFlag[letterList[answerId]]);
    askedFlag[letterList[answerId]] = true;
    img_change();
    showQuestionNumber();
}

void LetterQuiz::img_change() {
    promptPicture->setTexture(engine::formatString(promptPattern(), answerId));
    for (int i = 1; i <= 4; ++i) {
        optionPicture[i]->setTexture(engine::formatString(optionPattern(), optionId[i]));
    }
}
