#pragma once
// The rounds of the two letter quizzes: four letters drawn, one of them asked.

#include <array>

#include "quiz/QuizScreen.h"

/// Levels whose options are letters 1..26 and whose prompt asks for one of
/// them: the draw, the asked letters and the pictures of a round.
class LetterQuiz : public QuizScreen {
public:
    /// letterList[k] holds k.
    std::array<int, 27> letterList{};

    using QuizScreen::QuizScreen;

    /// Draws four letters (each re-drawn once if it repeats an earlier one)
    /// and the right slot, again until the asked letter is one not asked
    /// before, then shows the round.
    void r_show() override;
    /// Puts the round's pictures on the prompt and the four options.
    void img_change();

protected:
    /// Sets questionNo to 1 and fills letterList; the first step of a build.
    void startQuizState();
    /// The prompt picture's name pattern ("%d" takes the answer letter).
    [[nodiscard]] virtual const char* promptPattern() const = 0;
    /// The option pictures' name pattern ("%d" takes the option's letter).
    [[nodiscard]] virtual const char* optionPattern() const = 0;
    /// Letters are compared, not slots: two slots showing the asked letter are both right.
    [[nodiscard]] bool isRightAnswer(int slot) const override { return answerId == optionId[slot]; }
    [[nodiscard]] int letterOfOption(int slot) const override { return optionId[slot]; }
};
