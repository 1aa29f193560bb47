/*
 * Turns each recorder call into a deferred change that carries the day and time of the call. When
 * the change runs, it puts that stamp where the folder recorder's clock reads it, then makes the
 * real call, so a late write still bears the right time. Calls and changes share one state, which
 * the recorder owns.
 */
#include "web/KeptRecorder.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <utility>

namespace web {

KeptRecorder::KeptRecorder(record::FolderRecorder::Options options, FolderChange change,
                           std::function<void(const std::string&)> warn)
    : m_clock(std::move(options.clock)), m_change(std::move(change)), m_kept(std::make_shared<Kept>()) {
    // A plain pointer, since a shared one held by the clock would make the state own itself
    // through its folder and never be freed.
    Kept* kept = m_kept.get();
    // The folder recorder reads each event's day and time from its stamp;
    // the played time between events comes out as it would have at the calls.
    options.clock = {[kept] { return kept->day; }, [kept] { return kept->seconds; }};
    kept->folder = std::make_unique<record::FolderRecorder>(std::move(options));
    kept->warn = std::move(warn);
}

template <typename Call>
void KeptRecorder::keep(Call&& call) {
    const double asked = emscripten_get_now();
    // Held weakly: an event still waiting when the recorder is destroyed is dropped, not written.
    std::weak_ptr<Kept> reach = m_kept;
    m_change([reach, call = std::forward<Call>(call), day = m_clock.today ? m_clock.today() : std::string(),
              seconds = m_clock.seconds ? m_clock.seconds() : 0.0] {
        const std::shared_ptr<Kept> kept = reach.lock();
        if (!kept) {
            return;
        }
        const double start = emscripten_get_now();
        // The stamp must be set before the call, which reads it through the clock.
        kept->day = day;
        kept->seconds = seconds;
        call(*kept->folder);
        const double spent = emscripten_get_now() - start;
        Cost& cost = kept->cost;
        // Writes of 9, 2 and 3 ms give firstMs 9 and maxMs 3.
        if (++cost.calls == 1) {
            cost.firstMs = spent;
        } else {
            cost.maxMs = std::max(cost.maxMs, spent);
        }
        cost.lastMs = spent;
        if (kept->warn) {
            for (const std::string& warning : kept->folder->takeWarnings()) {
                kept->warn(warning);
            }
        }
    });
    Cost& cost = m_kept->cost;
    // If the change ran at once inside m_change, this time includes the write.
    const double spent = emscripten_get_now() - asked;
    if (++cost.handed == 1) {
        cost.callFirstMs = spent;
    } else {
        cost.callMaxMs = std::max(cost.callMaxMs, spent);
    }
}

void KeptRecorder::levelStarted(int level) {
    keep([level](record::FolderRecorder& folder) { folder.levelStarted(level); });
}

void KeptRecorder::answer(const record::Answer& answer) {
    // Captured by copy, as the caller's answer may be gone when the change runs.
    keep([answer](record::FolderRecorder& folder) { folder.answer(answer); });
}

void KeptRecorder::summaryReached(int level, int score, int rounds) {
    keep([=](record::FolderRecorder& folder) { folder.summaryReached(level, score, rounds); });
}

}  // namespace web
