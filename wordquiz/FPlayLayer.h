#pragma once
// Level 4: middle sounds.

#include <memory>

#include "wordquiz/WordQuiz.h"

/// The picture of a short word is shown; the child taps the letter of its middle sound.
class FPlayLayer : public WordQuiz {
public:
    explicit FPlayLayer(SceneContext& context);
    /// A new level 4, built; none on failure.
    [[nodiscard]] static std::unique_ptr<FPlayLayer> create(SceneContext& context);
    [[nodiscard]] std::string_view getTypeName() const override { return "FPlayLayer"; }

protected:
    [[nodiscard]] std::unique_ptr<engine::Scene> createSameLevel() const override;
};
