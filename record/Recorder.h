#pragma once
// What the screens tell the learning record: a level started, an answer
// judged, a summary reached.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "record/RecordFolder.h"

namespace record {

/// One judged answer, in the screen's own numbers: letters 1 = a ... 26 = z;
/// in levels 4 and 5 `asked` is the item's number (1..20), elsewhere the letter asked.
struct Answer {
    int level = 1;
    int asked = 0;         ///< the letter asked (levels 1-3) or the item (levels 4, 5)
    int given = 0;         ///< the letter of the option chosen
    bool right = false;    ///< judged right
    bool firstTry = true;  ///< the first answer to this question
    double seconds = 0;    ///< from the question shown (or the previous try) to this answer
};

/// What the screens call. A screen holds a `Recorder*` that is null when
/// nothing is recorded (a headless run without --record).
/// @code
/// if (recorder != nullptr) recorder->answer({.level = 2, .asked = answerId, .given = optionId[slot],
///                                            .right = isRightAnswer(slot), .firstTry = !triedThisRound});
/// @endcode
class Recorder {
public:
    virtual ~Recorder() = default;
    /// A level's first round is shown.
    virtual void levelStarted(int level) = 0;
    /// An answer was judged.
    virtual void answer(const Answer& answer) = 0;
    /// A level's summary is shown with `score` right out of `rounds`.
    virtual void summaryReached(int level, int score, int rounds) = 0;
    /// Waits until everything reported so far can be read back from the record.
    virtual void flush() {}
};

/// Where the record takes its day and its time from.
struct RecordClock {
    std::function<std::string()> today;  ///< the local day, YYYY-MM-DD
    std::function<double()> seconds;     ///< a steady clock in seconds
};
/// The system's local day and steady clock.
[[nodiscard]] RecordClock systemClock();

/// The longest gap between two events that counts as play: a child who walks
/// away from a question is not playing.
inline constexpr double kMaxPlayGap = 60.0;

/// The recorder of a game: each call becomes one journal line in a record
/// folder, written by a writer thread so a frame never waits on the disk
/// (written at once where there are no threads, as in the browser). Time
/// played is the time between the run's calls, each gap counted up to
/// kMaxPlayGap; the first call of a run counts none.
/// @code
/// record::FolderRecorder rec({.folder = dir, .items = items, .clock = record::systemClock()});
/// rec.levelStarted(2);
/// rec.flush();
/// for (const std::string& w : rec.takeWarnings()) log.warn("%s", w.c_str());
/// @endcode
class FolderRecorder : public Recorder {
public:
    struct Options {
        std::string folder;
        ItemLetters items;
        RecordClock clock;
        std::int64_t foldAt = kFoldAtBytes;  ///< the journal size that starts a fold
    };
    /// Opens nothing yet: the folder is opened with the first event, on the
    /// writer thread where there is one.
    explicit FolderRecorder(Options options);
    /// Writes what is queued, then stops the writer.
    ~FolderRecorder() override;
    FolderRecorder(const FolderRecorder&) = delete;
    FolderRecorder& operator=(const FolderRecorder&) = delete;

    void levelStarted(int level) override;
    void answer(const Answer& answer) override;
    void summaryReached(int level, int score, int rounds) override;

    /// Waits until every event so far is in the journal.
    void flush() override;
    /// The warnings since the last call (a file set aside, a write that failed).
    [[nodiscard]] std::vector<std::string> takeWarnings();

private:
    void submit(RecordEvent event);
    void writeAll(std::deque<std::string>& lines);
    void run();

    Options m_options;
    RecordFolder m_folder;
    bool m_prepared = false;  ///< the folder has been opened (writer's side)
    bool m_keeping = false;   ///< it could be, and events go to it
    std::optional<double> m_lastEventAt;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::string> m_queue;
    std::vector<std::string> m_warnings;
    std::set<std::string> m_given;  ///< every warning given so far
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_writer;
};

}  // namespace record
