#pragma once
// Level 2: beginning sounds.

#include <array>
#include <memory>

#include "quiz/LetterQuiz.h"

/// A letter is shown; the child taps the one of four pictures whose word
/// begins with it. A speaker beside each picture says the picture's word;
/// the letter says its name and sound when tapped.
class SecodLevel : public LetterQuiz {
public:
    std::array<engine::Sprite*, 5> speakerIcon{};
    /// The option letter whose word was asked for last.
    int soundLetter = 0;

    explicit SecodLevel(SceneContext& context);
    /// A new level 2, built; none on failure.
    [[nodiscard]] static std::unique_ptr<SecodLevel> create(SceneContext& context);

    [[nodiscard]] std::string_view getTypeName() const override { return "SecodLevel"; }
    bool init() override;
    /// Says the word of the picture for soundLetter.
    void Animal_sound();
    void describeState(std::vector<std::pair<std::string, std::string>>& fields) const override;

protected:
    [[nodiscard]] const char* promptPattern() const override { return "alphabet%d.png"; }
    [[nodiscard]] const char* optionPattern() const override { return "alphabet1_%d.png"; }
    [[nodiscard]] std::unique_ptr<engine::Scene> createSameLevel() const override;
    void hideOwnItems() override;
    void onOwnTouchEnd(engine::Vec2 point) override;
    /// The asked letter's name and sound ("alphabet%d.mp3").
    [[nodiscard]] std::string promptSound() const override;
    /// The prompt letter itself says it: level 2 has no prompt speaker.
    [[nodiscard]] engine::Node* promptTapTarget() const override { return promptPicture; }
};
