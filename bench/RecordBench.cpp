// What keeping the learning record costs: a screen's call, one journal
// append as the writer makes it, and folding a full journal.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "record/Recorder.h"

namespace {

// A fresh folder in the temporary folder, removed at the end.
struct BenchFolder {
    std::string path;
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tb-record-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) != nullptr ? pattern : "";
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
};

std::string answerLine(int i) {
    record::RecordEvent e;
    e.kind = record::EventKind::Answer;
    e.day = "2025-03-04";
    e.playedTenths = 45;
    e.level = 2;
    e.asked = 1 + i % 26;
    e.given = 1 + (i * 7) % 26;
    e.right = e.asked == e.given;
    e.answerTenths = 45;
    return record::eventLine(e);
}

// On the frame: an answer handed to the recorder, which queues it for the writer thread.
void BM_RecorderAnswerCall(benchmark::State& state) {
    BenchFolder dir;
    record::FolderRecorder rec({.folder = dir.path, .items = {}, .clock = record::systemClock()});
    int i = 0;
    for (auto _ : state) {
        rec.answer({.level = 2, .asked = 1 + i % 26, .given = 3, .right = false, .firstTry = true, .seconds = 2.5});
        ++i;
    }
    // The recorder writes the rest when it goes, after the timing.
}
BENCHMARK(BM_RecorderAnswerCall)->Unit(benchmark::kMicrosecond);

// On the writer thread (or on the frame, where there are no threads): one
// line appended under the shared lock, the journal checked to be the named one.
void BM_JournalAppend(benchmark::State& state) {
    BenchFolder dir;
    record::RecordFolder folder(dir.path, {});
    std::vector<std::string> warnings;
    if (!folder.prepare(warnings)) {
        state.SkipWithError("cannot prepare the folder");
        return;
    }
    const std::string line = answerLine(3);
    for (auto _ : state) {
        folder.append(line, warnings);
    }
}
BENCHMARK(BM_JournalAppend)->Unit(benchmark::kMicrosecond);

// Folding a journal at the size that starts a fold into a summary of a year.
void BM_FoldFullJournal(benchmark::State& state) {
    BenchFolder dir;
    std::vector<std::string> warnings;
    for (auto _ : state) {
        state.PauseTiming();
        record::RecordFolder folder(dir.path, {});
        if (!folder.prepare(warnings)) {
            state.SkipWithError("cannot prepare the folder");
            return;
        }
        for (int i = 0; folder.journalSize() <= record::kFoldAtBytes; ++i) {
            folder.append(answerLine(i), warnings);
        }
        state.ResumeTiming();
        folder.fold(record::kFoldAtBytes, warnings);
    }
}
BENCHMARK(BM_FoldFullJournal)->Unit(benchmark::kMicrosecond);

}  // namespace
