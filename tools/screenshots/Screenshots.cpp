// Plays every screen headless and writes a screenshot of each into a folder,
// for the README. Usage: tindlebrook_screenshots OUTPUT_DIR

#include <filesystem>
#include <iostream>
#include <string>

#include "app/HeadlessSession.h"
#include "app/LearningRecord.h"
#include "engine/core/Engine.h"
#include "engine/sdl/Screenshot.h"
#include "level1/HelloWorld.h"
#include "menus/ParentsCorner.h"
#include "menus/ProgressPage.h"
#include "quiz/QuizScreen.h"
#include "record/Recorder.h"
#include "wordquiz/ItemTables.h"

namespace {

// One launched game at one surface size, with helpers to play it and take pictures. Each series of
// pictures makes its own, so it starts from the main menu and not from where the last series
// ended.
class Shooter {
public:
    Shooter(std::string out, engine::Size surface, RecordLink record = {}) : m_out(std::move(out)) {
        SessionOptions o;
        o.surface = surface;
        o.record = std::move(record);
        // A fixed seed keeps the quizzes' draws the same from run to run.
        o.seed = 5;
        o.assetDir = TB_ASSETS_DIR;
        m_session = std::make_unique<HeadlessSession>(o);
        m_session->launch();
    }
    // Goes to stderr, so that stdout holds nothing but the paths of the pictures written.
    ~Shooter() { std::cerr << m_failures << " failed shots\n"; }

    engine::headless::ScriptRunner& run() { return m_session->runner(); }
    void tap(engine::Vec2 p) {
        run().tap(p);
        run().frames(1);
    }
    void wait(double s) { run().waitSeconds(s); }
    void key(engine::KeyCode k) {
        run().keyReleased(static_cast<int>(k));
        run().frames(1);
    }
    // write() gives back a message on failure and nothing on success. A failed picture is reported
    // and counted, and the run goes on to the next.
    void shot(const std::string& name) {
        const std::string file = m_out + "/" + name + ".png";
        if (auto e = m_shots.write(m_session->getEngine(), file)) {
            std::cerr << file << ": " << *e << '\n';
            ++m_failures;
        } else {
            std::cout << file << '\n';
        }
    }
    // Null when there is no front scene, when it is empty or when its first child is of another
    // class.
    template <class T>
    T* screen() {
        const engine::Scene* s = m_session->getEngine().director().getFrontScene();
        return s == nullptr || s->getChildren().empty() ? nullptr : dynamic_cast<T*>(s->getChildren().front().get());
    }
    // The first tap opens the level selection from the main menu, and the waits let each screen
    // change finish before the next step. The points are for the 1024 by 768 surface.
    void openLevel(engine::Vec2 button) {
        tap({468, 274});
        wait(0.5);
        tap(button);
        wait(0.7);
    }
    // Moves in ten equal steps with a frame after each, so that the game sees a path and not a
    // jump. From x = 100 to x = 200, the third step is at 130. The touch ends exactly on the
    // target.
    void drag(const engine::Node* from, const engine::Node* to) {
        run().touch(engine::TouchPhase::Began, from->getPosition());
        run().frames(1);
        const engine::Vec2 a = from->getPosition();
        const engine::Vec2 b = to->getPosition();
        for (int i = 1; i <= 10; ++i) {
            const float t = static_cast<float>(i) / 10.0f;
            run().touch(engine::TouchPhase::Moved, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
            run().frames(1);
        }
        run().touch(engine::TouchPhase::Ended, b);
        run().frames(1);
    }
    // Answers every round, wrong on the rounds in `wrongRounds`, then ends the level.
    void playQuiz(const ItemTable* table, std::initializer_list<int> wrongRounds, double pause) {
        auto* q = screen<QuizScreen>();
        // A null table stands for the quizzes of 26 rounds, where the screen itself holds the
        // right slot. With a table there are 20 rounds and the right option is looked up by the
        // item asked.
        const int rounds = table == nullptr ? 26 : 20;
        for (int round = 1; round <= rounds; ++round) {
            int right = table == nullptr ? q->answerSlot : (*table)[static_cast<std::size_t>(q->answerId)].rightOption;
            int slot = right;
            for (int w : wrongRounds) {
                if (w == round) {
                    // The next slot round, which is never the right one: 1 gives 2, and 4 gives 4
                    // % 4 + 1 = 1.
                    slot = right % 4 + 1;
                }
            }
            tap(q->optionPicture[static_cast<std::size_t>(slot)]->getPosition());
            // Must outlast the pause in input after an answer, or the next tap is lost and the
            // rounds fall out of step.
            wait(pause);
        }
        // A tap off the options, whose release starts the summary.
        tap({20, 20});
        wait(0.5);
    }

private:
    std::string m_out;
    std::unique_ptr<HeadlessSession> m_session;
    // Every shot of this session shares one renderer, which goes before the session.
    engine::sdl::Screenshots m_shots{TB_ASSETS_DIR};
    int m_failures = 0;
};

// A made-up record of two days' play for the progress page's pictures: in
// levels 2 and 3 a to d known and e, f being practised; in level 1 a to l known.
void writeSampleRecord(const std::string& folder) {
    for (const char* day : {"2026-03-01", "2026-03-02"}) {
        // Shared, because the clock's function may be copied and its copies must go on counting
        // from the same value. Each call adds 20 seconds, and each day starts again from zero.
        auto seconds = std::make_shared<double>(0.0);
        record::FolderRecorder rec(
            {.folder = folder,
             .items = gameItemLetters(),
             .clock = {[day] { return std::string(day); }, [seconds] { return *seconds += 20; }}});
        rec.levelStarted(1);
        for (int letter = 1; letter <= 12; ++letter) {
            rec.answer({.level = 1, .asked = letter, .given = letter, .right = true});
        }
        rec.levelStarted(2);
        for (int letter = 1; letter <= 6; ++letter) {
            // Letters 1 to 4 are right on both days. Letters 5 and 6 are answered with 26 on the
            // first day and correctly on the second, which makes them the ones still being
            // practised.
            const bool right = letter <= 4 || std::string(day) == "2026-03-02";
            rec.answer({.level = 2, .asked = letter, .given = right ? letter : 26, .right = right});
            if (letter <= 4) {
                rec.answer({.level = 3, .asked = letter, .given = letter, .right = true});
            }
        }
        rec.summaryReached(2, std::string(day) == "2026-03-01" ? 18 : 21, 26);
    }
}

// The progress page over the sample record, at the three surface sizes, showing levels 2 and 3.
void shootProgressPage(const std::string& out) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tindlebrook-screenshots-record";
    // Clears what an interrupted run may have left, so that the page shows the sample alone.
    std::filesystem::remove_all(folder);
    writeSampleRecord(folder.string());
    const struct {
        engine::Size surface;
        const char* name;
    } sizes[] = {
        {{1024, 768}, "progress-page"}, {{1136, 640}, "progress-page-1136x640"}, {{480, 320}, "progress-page-480x320"}};
    for (const auto& size : sizes) {
        // Made anew for each size and gone at the end of the pass, so the last session has ended
        // before the folder is removed.
        Shooter s(out, size.surface, {.folder = folder.string(), .items = gameItemLetters()});
        // The wordmark's point is given for 1024 by 768 and scaled. At 480 by 320, (473, 452)
        // becomes about (221.7, 188.3).
        const float sx = size.surface.width / 1024;
        const float sy = size.surface.height / 768;
        s.run().touch(engine::TouchPhase::Began, {473 * sx, 452 * sy});
        // Longer than the 3 s press that opens the parents' corner. The touch must be ended before
        // the next tap begins.
        s.wait(3.6);
        s.run().touch(engine::TouchPhase::Ended, {473 * sx, 452 * sy});
        s.wait(0.5);
        s.tap(s.screen<ParentsCorner>()->progressButton->getPosition());
        s.wait(0.6);
        s.tap(s.screen<ProgressPage>()->skillButton[1]->getPosition());
        s.wait(0.3);
        s.shot(size.name);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "docs/screenshots";
    std::filesystem::create_directories(out);
    {
        Shooter s(out, {1024, 768});
        s.wait(0.6);
        s.shot("main-menu");
        s.tap({468, 274});
        // Short enough to catch the level selection while it is still sliding in; the wait after
        // the picture lets it arrive.
        s.wait(0.1);
        s.shot("slide-in");
        s.wait(0.5);
        s.shot("level-selection");
    }
    {
        Shooter s(out, {1024, 768});
        s.openLevel({166, 510});
        // Kept across the page turns below, as the same screen object shows the later pages.
        auto* h = s.screen<HelloWorld>();
        s.drag(h->dotA1, h->dotB1);
        s.drag(h->dotA2, h->dotB3);
        s.drag(h->dotD1, h->dotC1);
        s.drag(h->dotD3, h->dotC2);
        s.shot("level1-abc");
        // The first page shows a, b and c. Eight steps of three letters pass 24, which leaves y
        // and z on the ninth page.
        for (int page = 1; page <= 8; ++page) {
            s.tap(h->nextButton->getPosition());
            s.wait(0.5);
        }
        s.drag(h->dotA1, h->dotB1);
        s.drag(h->dotD2, h->dotC3);
        s.drag(h->dotA3, h->dotB2);
        s.shot("level1-yz");
    }
    // Levels 2 and 3 carry no table and need a shorter pause. Levels 4 and 5 wait 2.1 s, just over
    // their 2.0 s input pause.
    const struct {
        const char* name;
        engine::Vec2 button;
        const ItemTable* table;
        double pause;
    } quizzes[] = {{"level2", {506, 510}, nullptr, 1.6},
                   {"level3", {824, 510}, nullptr, 1.6},
                   {"level4", {326, 170}, &kMiddleSoundTable, 2.1},
                   {"level5", {706, 170}, &kBeginningSoundTable, 2.1}};
    for (const auto& q : quizzes) {
        Shooter s(out, {1024, 768});
        s.openLevel(q.button);
        s.shot(q.name);
        // Two wrong rounds give the summary both counts to show: 24 right of 26, or 18 of 20.
        s.playQuiz(q.table, {3, 7}, q.pause);
        s.shot(std::string(q.name) + "-summary");
    }
    {
        // Keyboard play: a line started from A's dot, the ring on the dot it may go to.
        Shooter s(out, {1024, 768});
        s.openLevel({166, 510});
        for (int i = 0; i < 3; ++i) {
            s.key(engine::KeyCode::Tab);
        }
        s.key(engine::KeyCode::Enter);
        s.key(engine::KeyCode::Down);
        s.key(engine::KeyCode::Right);
        s.wait(0.5);
        s.shot("level1-keyboard");
    }
    {
        // The parents' corner, behind a 3 s press on the wordmark.
        Shooter s(out, {1024, 768});
        // The touch is not ended, so the picture is taken with the finger still down.
        s.run().touch(engine::TouchPhase::Began, {473, 452});
        s.wait(3.6);
        s.shot("parents-corner");
    }
    {
        Shooter s(out, {1136, 640});
        s.wait(0.6);
        s.shot("main-menu-1136x640");
        // The same button as on the large surface, scaled to about (519.2, 228.3).
        s.tap({468 * 1136.0f / 1024, 274 * 640.0f / 768});
        s.wait(0.6);
        s.shot("level-selection-1136x640");
    }
    shootProgressPage(out);
    return 0;
}
