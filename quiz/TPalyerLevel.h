#pragma once
// Level 3: picture names.

#include <memory>

#include "quiz/LetterQuiz.h"

/// A picture is shown; the child taps the one of four names that belongs to it.
/// The speaker on the picture says its word.
class TPalyerLevel : public LetterQuiz {
public:
    explicit TPalyerLevel(SceneContext& context);
    /// A new level 3, built; none on failure.
    [[nodiscard]] static std::unique_ptr<TPalyerLevel> create(SceneContext& context);

    [[nodiscard]] std::string_view getTypeName() const override { return "TPalyerLevel"; }
    bool init() override;

protected:
    [[nodiscard]] const char* promptPattern() const override { return "alphabet1_%d.png"; }
    [[nodiscard]] const char* optionPattern() const override { return "Name1_%d.png"; }
    [[nodiscard]] std::unique_ptr<engine::Scene> createSameLevel() const override;
    /// The word of the asked letter's picture ("a_1.mp3" ... "z_1.mp3").
    [[nodiscard]] std::string promptSound() const override;
};
