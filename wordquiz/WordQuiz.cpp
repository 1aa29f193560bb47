/*
 * Builds the screen of the word-sound quizzes and runs their rounds. init places the pictures and
 * labels once, from the shared places and the level's layout, and then starts the first round.
 * r_show draws until it has an item that is wanted, and from then on answerId picks the table row
 * that decides everything: the letters shown, the right option and its tag. isRightAnswer,
 * letterOfOption and promptSound read the same answerId, so they answer for the round on screen.
 */
#include "wordquiz/WordQuiz.h"

#include "engine/core/Log.h"
#include "framework/DeviceClass.h"
#include "framework/SceneContext.h"

namespace {

struct Place {
    float x;
    float rawX;
    float y;
};

// The places of the round screen both word quizzes share, on the reference
// canvas; the level's layout gives the rest. The score panel and the labels
// move down by the phone offset, the question and wrong labels also sideways
// by a share of it.
struct ScreenPlaces {
    /// Options: slot 1 upper right, 2 upper left, 3 lower right, 4 lower left.
    /// The raw x of options 1 and 3 is the level's own.
    std::array<Place, 5> options;
    std::array<engine::Vec2, 5> marks;
    // Numbered from the left, unlike the options: at scale 1 plate 1 is at x 652, beside option
    // 2's 656.
    std::array<Place, 5> plates;
    float titleY;
    engine::Vec2 promptPanel;
    engine::Vec2 promptPicture;
    float promptPictureRawX;  ///< layout units added to the prompt picture's x after scaling
    float promptPictureDrop;  ///< layout units taken from the prompt picture's y after scaling
    engine::Vec2 scorePanel;
    float questionLabelX;
    engine::Vec2 rightLabel;
    engine::Vec2 wrongLabel;
    double wrongOffsetShare;  ///< taken from the wrong label's x
};
// Entry 0 of each array is empty, so that slot numbers 1 to 4 index it directly.
constexpr ScreenPlaces kPlaces{
    .options = {{{}, {843, 0, 374}, {526, 130, 374}, {843, 0, 178}, {518, 130, 178}}},
    .marks = {{{}, {920, 325}, {708, 325}, {920, 138}, {708, 138}}},
    .plates = {{{}, {532, 120, 370}, {860, 0, 370}, {529, 120, 180}, {860, 0, 180}}},
    .titleY = 618,
    .promptPanel = {220, 270},
    .promptPicture = {208, 296},
    .promptPictureRawX = 5,
    .promptPictureDrop = 30,
    .scorePanel = {540, 500},
    .questionLabelX = 432,
    .rightLabel = {538, 501},
    .wrongLabel = {615, 501},
    .wrongOffsetShare = 0.3,
};

}  // namespace

bool WordQuiz::init() {
    if (!Screen::init()) {
        return false;
    }
    noteDeviceOffset();
    scheduleStep(&QuizScreen::new_view, kIntroDelay);
    computeScaleFactors();
    // Positions are worked out once, here in init, so the offset and the scale factors must be
    // final by now.
    const auto offset = static_cast<float>(iphone_Y);

    background = addBackground(m_layout.background, "background");
    addMenuAndLevelButtons(m_layout.levelButtonFirst);
    titleSprite =
        addPicture(m_layout.title, "titleSprite", canvas(m_layout.titleX, kPlaces.titleY), kItemLayer, scaleMean);
    promptPanel = addPicture("Fplayer_bg_pic.png", "promptPanel", canvas(kPlaces.promptPanel.x, kPlaces.promptPanel.y),
                             kItemLayer, scaleMean);
    promptPicture = addPicture("Middle1_1.png", "promptPicture",
                               {kPlaces.promptPicture.x * scaleW + kPlaces.promptPictureRawX,
                                kPlaces.promptPicture.y * scaleH - kPlaces.promptPictureDrop},
                               kItemLayer, scaleMean);
    std::array<engine::Vec2, 5> plates{};
    for (std::size_t i = 1; i <= 4; ++i) {
        plates[i] = {kPlaces.plates[i].x * scaleW + kPlaces.plates[i].rawX, kPlaces.plates[i].y * scaleH};
    }
    addOptionPlates("Fplayer_bg_Middle_level.png", plates);
    for (std::size_t i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        optionPicture[i] =
            addPicture(engine::formatString("Words1_%zu.png", i), "optionPicture" + n, {}, kOptionLayer, 1.0f);
        addAnswerMark(i, {});
    }
    for (std::size_t i = 1; i <= 4; ++i) {
        const Place& p = kPlaces.options[i];
        // The right-hand pair takes the level's offset, so option 1 is at 843 * scaleW + 18 in
        // level 4 and + 20 in level 5.
        const float rawX = (i == 1 || i == 3) ? m_layout.rightOptionsRawX : p.rawX;
        optionPicture[i]->setPosition({p.x * scaleW + rawX, p.y * scaleH});
        answerMark[i]->setPosition(canvas(kPlaces.marks[i].x, kPlaces.marks[i].y));
    }
    scorePanel =
        addPicture("bg_question.png", "scorePanel",
                   {kPlaces.scorePanel.x * scaleW, kPlaces.scorePanel.y * scaleH + offset}, kItemLayer, scaleMean);
    // The label offsets are worked out in double and the sum rounded once.
    const double y = iphone_Y;
    questionLabel =
        addQuizLabel("Q1", "questionLabel", 40,
                     {static_cast<float>(kPlaces.questionLabelX * scaleW + m_layout.questionOffsetShare * y),
                      m_layout.questionY * scaleH + offset});
    rightLabel = addQuizLabel("0", "rightLabel", m_layout.rightLabelSize,
                              {kPlaces.rightLabel.x * scaleW, kPlaces.rightLabel.y * scaleH + offset});
    wrongLabel = addQuizLabel("0", "wrongLabel", 40,
                              {static_cast<float>(kPlaces.wrongLabel.x * scaleW - kPlaces.wrongOffsetShare * y),
                               kPlaces.wrongLabel.y * scaleH + offset});

    addPromptSpeaker();

    registerTouchListener();
    registerKeyListener();
    questionNo = 1;
    showQuestionNumber();
    // Comes last because r_show uses promptPicture and the option pictures without checking them.
    r_show();
    return true;
}

// With every item asked the screen stays as it is; the loop below ends only on a wanted item.
void WordQuiz::r_show() {
    if (allAsked()) {
        return;
    }
    engine::Log& log = context().log();
    while (true) {
        drawOptions();
        log.debug("%d, %d, %d, %d", optionId[1], optionId[2], optionId[3], optionId[4]);
        promptPicture->setTexture(engine::formatString("Middle1_%d.png", answerId));
        // These pictures go by the drawn item numbers and last only until the row's letters
        // replace them after the loop.
        for (std::size_t k = 1; k <= 4; ++k) {
            optionPicture[k]->setTexture(engine::formatString("Words1_%d.png", optionId[k]));
        }
        if (isWantedNext(answerId)) {
            break;
        }
    }
    // Reached only for the accepted draw, so rejected ones are not reported as rounds.
    roundShown(answerId);
    showQuestionNumber();
    // For item 1 in level 4 the row "gbma" gives letters 7, 2, 13 and 1, and option 4 gets tag 1.
    const ItemRow& row = m_table[static_cast<std::size_t>(answerId)];
    for (std::size_t k = 1; k <= 4; ++k) {
        optionPicture[k]->setTexture(engine::formatString("Words1_%d.png", row.letter[k]));
    }
    optionPicture[static_cast<std::size_t>(row.rightOption)]->setTag(row.tagValue);
}

// The tag alone would not do, since rows share values: in level 5 both bag (option 1) and bed
// (option 2) use 2. The slot is compared first, so a slot outside 1 to 4 is simply wrong and never
// indexes the pictures.
bool WordQuiz::isRightAnswer(int slot) const {
    const ItemRow& row = m_table[static_cast<std::size_t>(answerId)];
    return slot == row.rightOption && optionPicture[static_cast<std::size_t>(slot)]->getTag() == row.tagValue;
}

// Gives 1 for a up to 26 for z. The slot is not checked and must be 1 to 4.
int WordQuiz::letterOfOption(int slot) const {
    return m_table[static_cast<std::size_t>(answerId)].letter[static_cast<std::size_t>(slot)];
}

// An answerId that names no item gives an empty string instead of a file name.
std::string WordQuiz::promptSound() const {
    if (answerId < 1 || answerId > 20) {
        return {};
    }
    return engine::formatString("Middle1_%d.mp3", answerId);
}
