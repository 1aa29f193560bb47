#include "app/LearningRecord.h"

#include <cstdlib>
#include <ostream>

#include "engine/core/FileWriter.h"
#include "record/ProgressTable.h"
#include "record/RecordFolder.h"
#include "wordquiz/ItemTables.h"

namespace {

std::vector<int> rightLetters(const ItemTable& table) {
    std::vector<int> letters(table.size(), 0);
    for (std::size_t item = 1; item < table.size(); ++item) {
        const ItemRow& row = table[item];
        letters[item] = row.letter[static_cast<std::size_t>(row.rightOption)];
    }
    return letters;
}

}  // namespace

record::ItemLetters gameItemLetters() {
    return {rightLetters(kMiddleSoundTable), rightLetters(kBeginningSoundTable)};
}

std::string recordFolderFor(const CommandLine& cl) {
#ifdef _WIN32
    // Its journal's locks and folds are POSIX file semantics: the Windows
    // build keeps no record yet, and the progress page says so.
    static_cast<void>(cl);
    return {};
#endif
    if (!cl.recordDir.empty()) {
        return cl.recordDir;
    }
    if (cl.headless) {
        return {};
    }
    return record::recordFolderPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

int writeProgressReport(const std::string& folder, const std::string& file, std::ostream& errors) {
    const record::ItemLetters items = gameItemLetters();
    const record::RecordRead read = record::RecordFolder::read(folder, items);
    for (const std::string& warning : read.warnings) {
        errors << "tindlebrook: " << warning << '\n';
    }
    const std::string csv = record::progressCsv(read.totals, items);
    if (auto error = engine::writeWholeFile(file, csv.data(), csv.size())) {
        errors << "tindlebrook: cannot write the progress report: " << *error << '\n';
        return 1;
    }
    return 0;
}

std::unique_ptr<record::FolderRecorder> openRecorder(const CommandLine& cl) {
    std::string folder = recordFolderFor(cl);
    if (folder.empty()) {
        return nullptr;
    }
    return openRecorderIn(std::move(folder));
}

std::unique_ptr<record::FolderRecorder> openRecorderIn(std::string folder) {
    return std::make_unique<record::FolderRecorder>(record::FolderRecorder::Options{
        .folder = std::move(folder), .items = gameItemLetters(), .clock = record::systemClock()});
}

RecordLink recordLinkFor(const CommandLine& cl, record::Recorder* recorder) {
    return {.recorder = recorder, .folder = recordFolderFor(cl), .items = gameItemLetters()};
}

void closeRecorder(record::FolderRecorder* recorder, std::ostream& errors) {
    if (recorder == nullptr) {
        return;
    }
    recorder->flush();
    for (const std::string& warning : recorder->takeWarnings()) {
        errors << "tindlebrook: " << warning << '\n';
    }
}
