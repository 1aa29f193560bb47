/*
 * Checks what the screens report, stamps it with day and time played, and gets it into the journal
 * as text lines. The reporting calls all end in submit(), which queues a line and wakes the
 * writer; run() takes the queue in batches and writeAll() does the disk work without holding the
 * mutex. The mutex guards the queue, the warnings and the busy and stop flags, while the folder
 * and its state belong to the writing side. Without threads, submit() calls writeAll() directly.
 */
#include "record/Recorder.h"

#include <chrono>
#include <cmath>
#include <ctime>

// The browser build has no threads: there every event is written at once.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define TB_RECORD_WRITER_THREAD 0
#else
#define TB_RECORD_WRITER_THREAD 1
#endif

namespace record {

namespace {

// Rounds to the nearest tenth, so 2.34 seconds gives 23. Zero, negative, infinite and NaN times
// give 0, and kMaxTenths is the ceiling.
std::int64_t toTenths(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) {
        return 0;
    }
    return std::min(kMaxTenths, static_cast<std::int64_t>(std::llround(seconds * 10.0)));
}

}  // namespace

// The steady clock has no calendar meaning; only differences between its readings count, and they
// do not jump when the system time is changed.
RecordClock systemClock() {
    return {[] {
                const std::time_t now = std::time(nullptr);
                std::tm local{};
#ifdef _WIN32
                ::localtime_s(&local, &now);
#else
                ::localtime_r(&now, &local);
#endif
                char text[16];
                std::strftime(text, sizeof text, "%Y-%m-%d", &local);
                return std::string(text);
            },
            [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }};
}

FolderRecorder::FolderRecorder(Options options)
    : m_options(std::move(options)), m_folder(m_options.folder, m_options.items) {
#if TB_RECORD_WRITER_THREAD
    // Started in the constructor's body, when the mutex, conditions and queue that run() uses
    // already exist.
    m_writer = std::thread([this] { run(); });
#endif
}

FolderRecorder::~FolderRecorder() {
#if TB_RECORD_WRITER_THREAD
    {
        // Setting the flag under the mutex keeps the writer from missing it between testing its
        // condition and falling asleep.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    // Waits for run() to write the lines still queued; the members it uses must not be destroyed
    // before that.
    m_writer.join();
#endif
}

void FolderRecorder::levelStarted(int level) {
    if (level < 1 || level > kLevelCount) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_warnings.push_back("the record skips the start of level " + std::to_string(level) + ", which there is not");
        return;
    }
    RecordEvent e;
    e.kind = EventKind::LevelStarted;
    e.level = level;
    submit(std::move(e));
}

void FolderRecorder::answer(const Answer& a) {
    const bool levelOk = a.level >= 1 && a.level <= kLevelCount;
    // In levels that ask about items, the number is an item's and not a letter's, so its limit
    // differs.
    const int maxAsked = asksItems(a.level) ? kMaxItem : 26;
    if (!levelOk || a.asked < 1 || a.asked > maxAsked || a.given < 1 || a.given > 26) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_warnings.push_back("the record skips an answer it cannot keep (level " + std::to_string(a.level) +
                             ", asked " + std::to_string(a.asked) + ", given " + std::to_string(a.given) + ")");
        return;
    }
    RecordEvent e;
    e.kind = EventKind::Answer;
    e.level = a.level;
    e.asked = a.asked;
    e.given = a.given;
    e.right = a.right;
    e.firstTry = a.firstTry;
    e.answerTenths = toTenths(a.seconds);
    submit(std::move(e));
}

void FolderRecorder::summaryReached(int level, int score, int rounds) {
    if (level < 1 || level > kLevelCount || rounds < 1 || rounds > kMaxRounds || score < 0 || score > rounds) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_warnings.push_back("the record skips a summary it cannot keep (level " + std::to_string(level) + ", " +
                             std::to_string(score) + " of " + std::to_string(rounds) + ")");
        return;
    }
    RecordEvent e;
    e.kind = EventKind::SummaryReached;
    e.level = level;
    e.score = score;
    e.rounds = rounds;
    submit(std::move(e));
}

// The time of the last event is not guarded by the mutex, so the reporting calls must come from
// one thread.
void FolderRecorder::submit(RecordEvent e) {
    const double now = m_options.clock.seconds ? m_options.clock.seconds() : 0.0;
    if (m_lastEventAt) {
        // A gap of 300 seconds is cut to 60 before it is rounded. The first event skips this and
        // counts no time.
        e.playedTenths = toTenths(std::min(now - *m_lastEventAt, kMaxPlayGap));
    }
    // Moved on before the day is checked, so an event dropped for a bad day loses its gap. A call
    // refused earlier never gets here, and its time falls into the next event's gap.
    m_lastEventAt = now;
    e.day = m_options.clock.today ? m_options.clock.today() : std::string();
    if (!isDay(e.day)) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_warnings.push_back("the record's clock gave no day ('" + e.day + "'); the event is not kept");
        return;
    }
    std::string line = eventLine(e);
#if TB_RECORD_WRITER_THREAD
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(std::move(line));
    }
    m_wake.notify_one();
#else
    std::deque<std::string> lines{std::move(line)};
    writeAll(lines);
#endif
}

// Writes lines with the mutex not held, so the game can queue meanwhile.
void FolderRecorder::writeAll(std::deque<std::string>& lines) {
    std::vector<std::string> warnings;
    // The folder is opened with the first event, so a run that records
    // nothing leaves no trace on the disk.
    if (!m_prepared) {
        // Tried once a run: if it fails, later lines are dropped without another attempt.
        m_keeping = m_folder.prepare(warnings);
        m_prepared = true;
    }
    for (const std::string& line : lines) {
        if (m_keeping) {
            m_folder.append(line, warnings);
        }
    }
    // Checked once after the whole batch, so the journal can pass the limit by a batch before it
    // is folded.
    if (m_keeping && m_folder.journalSize() > m_options.foldAt) {
        m_folder.fold(m_options.foldAt, warnings);
    }
    if (!warnings.empty()) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (std::string& w : warnings) {
            // A disk that fails fails again: each warning is given once a run.
            if (m_given.insert(w).second) {
                m_warnings.push_back(std::move(w));
            }
        }
    }
}

void FolderRecorder::run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        // An empty queue after the wait means stop was asked for. If lines remain when stopping,
        // they are written first and the loop ends on the next pass.
        if (m_queue.empty()) {
            break;
        }
        std::deque<std::string> lines;
        lines.swap(m_queue);
        // Once swapped out, the lines are no longer in the queue but not yet on disk; this flag
        // keeps flush() waiting during that time.
        m_busy = true;
        lock.unlock();
        writeAll(lines);
        lock.lock();
        m_busy = false;
        m_idle.notify_all();
    }
    m_idle.notify_all();
}

void FolderRecorder::flush() {
#if TB_RECORD_WRITER_THREAD
    std::unique_lock<std::mutex> lock(m_mutex);
    // Both conditions are needed, as the queue is already empty while a batch is being written. A
    // stop also ends the wait.
    m_idle.wait(lock, [this] { return (m_queue.empty() && !m_busy) || m_stop; });
#endif
}

std::vector<std::string> FolderRecorder::takeWarnings() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> taken;
    // The swap empties the list under the lock, so each stored warning is handed out once.
    taken.swap(m_warnings);
    return taken;
}

}  // namespace record
