#pragma once
// The two word-sound quizzes: a word picture and four letters.

#include "quiz/QuizScreen.h"
#include "wordquiz/ItemTables.h"

/// Where levels 4 and 5 differ in their layout.
struct WordQuizLayout {
    const char* background;
    const char* title;
    float titleX;                ///< canvas x of the title
    float rightOptionsRawX;      ///< raw x offset of options 1 and 3
    double questionOffsetShare;  ///< share of iphone_Y added to the question label's x
    float questionY;             ///< canvas y of the question label
    float rightLabelSize;
    bool levelButtonFirst;  ///< the level button is added before the menu button
};

/// A round shows the picture of one of 20 items; the options show the letters
/// of that item's row, and the row says which one is right. The speaker on
/// the picture says the item's word.
class WordQuiz : public QuizScreen {
public:
    WordQuiz(SceneContext& context, const QuizRules& rules, const WordQuizLayout& layout, const ItemTable& table)
        : QuizScreen(context, rules), m_layout(layout), m_table(table) {}

    bool init() override;
    /// Draws four items and the right slot, logging each attempt, until the
    /// asked item is new; then shows its picture and its row's letters and
    /// tags the row's right option.
    void r_show() override;

protected:
    /// Right when the row names this option and the option carries the row's tag.
    [[nodiscard]] bool isRightAnswer(int slot) const override;
    /// The asked item's word ("Middle1_%d.mp3", like its picture).
    [[nodiscard]] std::string promptSound() const override;
    /// The letter of the asked item's row on `slot`.
    [[nodiscard]] int letterOfOption(int slot) const override;

private:
    WordQuizLayout m_layout;
    const ItemTable& m_table;
};
