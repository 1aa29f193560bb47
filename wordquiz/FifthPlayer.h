#pragma once
// Level 5: beginning sounds of words.

#include <memory>

#include "wordquiz/WordQuiz.h"

/// The picture of a short word is shown; the child taps the letter of its beginning sound.
class FifthPlayer : public WordQuiz {
public:
    explicit FifthPlayer(SceneContext& context);
    /// A new level 5, built; none on failure.
    [[nodiscard]] static std::unique_ptr<FifthPlayer> create(SceneContext& context);
    [[nodiscard]] std::string_view getTypeName() const override { return "FifthPlayer"; }

protected:
    [[nodiscard]] std::unique_ptr<engine::Scene> createSameLevel() const override;
};
