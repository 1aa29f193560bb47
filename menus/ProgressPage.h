#pragma once
// The progress page of the parents' corner: what the learning record shows.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "framework/Screen.h"
#include "record/RecordTotals.h"

/// The learning record for a parent: the 26 letters coloured by their state in
/// the skill chosen with the four skill buttons, the letters to practise next,
/// the days and minutes played, the last score of each quiz level, a button
/// that saves the page as a picture, and one that clears the record when held
/// as long as the corner's own gate. The back button returns to the corner.
class ProgressPage : public Screen {
public:
    /// How long the clear button must be held.
    static constexpr double kClearHold = 3.0;
    /// The most letters the practise-next line names.
    static constexpr int kPractiseNext = 5;

    engine::Sprite* background = nullptr;
    engine::Label* titleLabel = nullptr;
    /// One button a skill, in the order of record::kSkills, with its text.
    std::array<engine::Sprite*, record::kSkills.size()> skillButton{};
    std::array<engine::Label*, record::kSkills.size()> skillLabel{};
    /// The plate behind the letters, and the letters a to z.
    engine::Sprite* letterPanel = nullptr;
    std::array<engine::Label*, 26> letterLabel{};
    /// What each colour means: not met yet, practising, known.
    std::array<engine::Label*, 3> legendLabel{};
    engine::Label* practiseLabel = nullptr;
    engine::Label* playedLabel = nullptr;
    engine::Label* scoresLabel = nullptr;
    /// What the last button did (the picture's file, the record cleared).
    engine::Label* statusLabel = nullptr;
    engine::Sprite* backButton = nullptr;
    engine::Sprite* clearButton = nullptr;
    engine::Label* clearLabel = nullptr;
    engine::Sprite* pictureButton = nullptr;
    engine::Label* pictureLabel = nullptr;

    /// Where a run that hands the picture over its own way (the browser's, as
    /// a download) has it written, and what the page then says of it.
    struct PictureHandover {
        std::string folder;  ///< where the picture is written for the run's picture saver
        std::string said;    ///< the status line before the file's name, e.g. "Downloaded as "
    };
    /// Sets the run's handover; none (the desktop's): the picture is kept in
    /// the record's folder and the page says the file's whole path.
    static void setPictureHandover(std::optional<PictureHandover> handover);

    /// A screen of the run of `context`, not built yet; create() makes and builds one.
    explicit ProgressPage(SceneContext& context) : Screen(context) {}
    /// A new progress page, built; none on failure.
    [[nodiscard]] static std::unique_ptr<ProgressPage> create(SceneContext& context);

    [[nodiscard]] std::string_view getTypeName() const override { return "ProgressPage"; }
    bool init() override;
    void describeState(std::vector<std::pair<std::string, std::string>>& fields) const override;

    void onTouchesBegan(const engine::TouchBatch& touches) override;
    void onTouchesMoved(const engine::TouchBatch& touches) override;
    void onTouchesEnded(const engine::TouchBatch& touches) override;
    void onKeyReleased(engine::KeyCode key) override;
    void onExit() override;

    /// Shows the letters of a skill (an index into record::kSkills).
    void chooseSkill(std::size_t skill);
    /// The skill shown.
    [[nodiscard]] std::size_t chosenSkill() const { return m_skill; }
    /// The record shown.
    [[nodiscard]] const record::RecordTotals& shownTotals() const { return m_totals; }

private:
    engine::Label* addText(const std::string& text, std::string name, const char* font, float size,
                           engine::Vec2 canvasAt);
    engine::Sprite* addButton(const std::string& text, const std::string& name, engine::Vec2 canvasAt, float scaleX,
                              engine::Label** label);
    void addLetters();
    /// Reads the record again and shows it.
    void refresh();
    void showLetters();
    void clearAfterHold(unsigned press);
    void savePicture();
    /// Shows `text` on the status line, smaller when it would not fit between the bottom buttons' row ends.
    void showStatus(const std::string& text);

    record::RecordTotals m_totals;
    std::size_t m_skill = 0;
    bool m_clearHeld = false;
    unsigned m_clearPress = 0;
};
