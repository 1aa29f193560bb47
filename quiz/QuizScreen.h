#pragma once
// What the four quiz levels share: their state, the answer step with its
// feedback and input pause, the round cycle, the summary and the replay.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "engine/core/Time.h"
#include "framework/Screen.h"
#include "quiz/QuizRules.h"

/// A four-option picture quiz. A level class lays out its items in its build
/// step, draws rounds with r_show and says which option is right; everything
/// that happens after a tap is done here, once for all levels.
///
/// Arrays are indexed from 1, as the options are numbered; index 0 is unused.
class QuizScreen : public Screen {
public:
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* promptPanel = nullptr;
    engine::Sprite* promptPicture = nullptr;
    std::array<engine::Sprite*, 5> optionPlate{};
    engine::Sprite* background = nullptr;
    engine::Sprite* scorePanel = nullptr;
    engine::Sprite* summaryBanner = nullptr;
    engine::Sprite* replayButton = nullptr;
    engine::Sprite* menuButton = nullptr;
    engine::Sprite* levelButton = nullptr;
    engine::Sprite* scorePicture = nullptr;
    engine::Label* questionLabel = nullptr;
    engine::Label* rightLabel = nullptr;
    engine::Label* wrongLabel = nullptr;
    std::array<engine::Sprite*, 5> optionPicture{};
    std::array<engine::Sprite*, 5> answerMark{};
    /// Levels 3 to 5: the speaker on the prompt picture that says its word.
    engine::Sprite* promptSpeaker = nullptr;
    int answerId = 0;
    std::array<int, 5> optionId{};
    int rightCount = 0;
    int wrongCount = 0;
    int questionNo = 0;
    char rightText[20] = {};
    char wrongText[20] = {};
    char questionText[20] = {};
    int answerSlot = 0;
    bool summaryStarted = false;
    bool summaryShown = false;
    /// An answer has been given in the round at the round cap; the options
    /// take no more answers, so the score never exceeds the rounds.
    bool lastRoundAnswered = false;
    /// askedFlag[k]: id k has been the answer of a shown round.
    std::array<bool, 27> askedFlag{};

    /// A quiz of the run of `context` with a level's values.
    QuizScreen(SceneContext& context, const QuizRules& rules);

    /// Draws and shows a round.
    virtual void r_show() = 0;
    /// Builds the summary: panels, banner, replay button, score pictures, jingle.
    virtual void end();
    /// The intro step: the level's voice-over.
    void new_view();
    /// Input off for every screen.
    void touch_disable();
    /// Input on again.
    void touch_enable();

    void onTouchesBegan(const engine::TouchBatch& touches) override;
    void onTouchesEnded(const engine::TouchBatch& touches) override;
    void onKeyReleased(engine::KeyCode key) override;
    void describeState(std::vector<std::pair<std::string, std::string>>& fields) const override;

protected:
    /// Whether a tap on option `slot` is right this round.
    [[nodiscard]] virtual bool isRightAnswer(int slot) const = 0;
    /// A new scene of the same level, for the replay.
    [[nodiscard]] virtual std::unique_ptr<engine::Scene> createSameLevel() const = 0;
    /// The level's own items hidden with the quiz items on the summary (after the plates).
    virtual void hideOwnItems() {}
    /// The level's own reaction to a touch end, after the summary check.
    virtual void onOwnTouchEnd(engine::Vec2 /*point*/) {}
    /// What a tap on the prompt says this round; none when empty.
    [[nodiscard]] virtual std::string promptSound() const = 0;
    /// The letter option `slot` shows, 1 = a (what the learning record takes as the answer given).
    [[nodiscard]] virtual int letterOfOption(int slot) const = 0;
    /// What a tap must hit to hear the prompt: the prompt speaker, or in
    /// level 2 the prompt letter itself.
    [[nodiscard]] virtual engine::Node* promptTapTarget() const { return promptSpeaker; }

    /// Sets iphone_Y to 15 when a phone class is seen; it never goes back to 0.
    static void noteDeviceOffset();
    /// The menu button and the hidden level button below it (level first when asked).
    void addMenuAndLevelButtons(bool levelButtonFirst);
    /// The four option plates from one picture, at layout positions (index 1..4).
    void addOptionPlates(const char* picture, const std::array<engine::Vec2, 5>& places);
    /// The prompt speaker, in the lower left corner of the prompt panel.
    void addPromptSpeaker();
    /// An empty answer mark for `slot` at a layout position, z-order 100.
    void addAnswerMark(std::size_t slot, engine::Vec2 position);
    /// A quiz text label: "arial.ttf", black, not scaled, z-order 100.
    engine::Label* addQuizLabel(const char* text, std::string name, float size, engine::Vec2 position);
    /// Writes questionNo into questionText and shows "Q<n>".
    void showQuestionNumber();
    /// Hides an item the level's way (scale 0, or invisible).
    void hideQuizItem(engine::Node* item) const;
    /// Draws four option ids (each drawn once more if it repeats an earlier
    /// one, and kept then whatever comes) and the right slot.
    void drawOptions();
    /// Whether every id has been asked (a new round can then not be found).
    [[nodiscard]] bool allAsked() const;
    /// Whether id may be the answer of the next round: one not asked yet and,
    /// while the practice setting is on, one whose letter the record does not
    /// show as known, for as long as such ids are left.
    [[nodiscard]] bool isWantedNext(int id);
    /// Notes that the round of `id` is shown: the id is asked, the round's
    /// clock starts, and the first round tells the record the level started.
    void roundShown(int id);

private:
    void answer(int slot);
    /// Says the prompt when the touch hits its target and it is not busy.
    void sayPrompt(engine::Vec2 point);
    void startSummary();
    void flashMark(int slot, const char* picture);
    /// Tells the record how an answer on `slot` was judged.
    void recordAnswer(int slot, bool right);
    /// Reads the record once, for isWantedNext.
    void preparePractice();

    QuizRules m_rules;
    /// When the round on screen was shown, or its previous answer given.
    engine::Ticks m_askedAt = 0;
    bool m_answeredThisRound = false;
    bool m_levelStarted = false;
    bool m_practiceReady = false;
    /// m_practiceFirst[id]: asked before the others while the practice setting is on.
    std::vector<bool> m_practiceFirst;
    int m_practiceLeft = 0;
};
