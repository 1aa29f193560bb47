/*
 * Connects the command line and the game's item tables to the learning record. The folder is
 * worked out from the flags in one place, so the recorder and the screens' link agree on it for
 * the same command line. The letters from gameItemLetters() accompany each reader and writer of
 * the record here. A recorder that was opened should end with closeRecorder(), which writes what
 * is queued before it reports.
 */
#include "app/LearningRecord.h"

#include <cstdlib>
#include <ostream>

#include "app/SettingsFile.h"
#include "engine/core/FileWriter.h"
#include "record/ProgressTable.h"
#include "record/RecordFolder.h"
#include "wordquiz/ItemTables.h"

#ifdef _WIN32
#include "app/WindowsStart.h"
#endif

namespace {

std::vector<int> rightLetters(const ItemTable& table) {
    std::vector<int> letters(table.size(), 0);
    // Items count from 1. Slot 0 keeps the value 0, so an item's number can index the result
    // directly.
    for (std::size_t item = 1; item < table.size(); ++item) {
        const ItemRow& row = table[item];
        letters[item] = row.letter[static_cast<std::size_t>(row.rightOption)];
    }
    return letters;
}

}  // namespace

record::ItemLetters gameItemLetters() {
    // The order matters: the middle sounds come first, then the beginning sounds.
    return {rightLetters(kMiddleSoundTable), rightLetters(kBeginningSoundTable)};
}

std::string windowsRecordFolderPath(const char* appData) {
    // The same folder the settings file goes in, by the same rule.
    const std::string settings = windowsSettingsFilePath(appData);
    if (settings.empty()) {
        return {};
    }
    // Keeps everything up to and including the last backslash, so C:\a\b.ini gives C:\a\record.
    return settings.substr(0, settings.find_last_of('\\') + 1) + "record";
}

std::string recordFolderFor(const CommandLine& cl) {
    if (!cl.recordDir.empty()) {
        return cl.recordDir;
    }
    // Comes after the flag test, so a headless run that names a folder still gets it.
    if (cl.headless) {
        return {};
    }
#ifdef _WIN32
    // The temporary string lives until the call returns, so the pointer into it stays valid for
    // the call.
    return windowsRecordFolderPath(windowsEnvironment(L"APPDATA").c_str());
#else
    return record::recordFolderPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
#endif
}

int writeProgressReport(const std::string& folder, const std::string& file, std::ostream& errors) {
    const record::ItemLetters items = gameItemLetters();
    const record::RecordRead read = record::RecordFolder::read(folder, items);
    // Warnings do not stop the report or change the exit status; what could be read is still
    // written.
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
        // A null result is an ordinary outcome that recordLinkFor() and closeRecorder() both
        // accept.
        return nullptr;
    }
    return openRecorderIn(std::move(folder));
}

std::unique_ptr<record::FolderRecorder> openRecorderIn(std::string folder) {
    return std::make_unique<record::FolderRecorder>(record::FolderRecorder::Options{
        .folder = std::move(folder), .items = gameItemLetters(), .clock = record::systemClock()});
}

RecordLink recordLinkFor(const CommandLine& cl, record::Recorder* recorder) {
    // The folder is filled in even when the recorder is null, so an existing record can still be
    // reached through the link.
    return {.recorder = recorder, .folder = recordFolderFor(cl), .items = gameItemLetters()};
}

void closeRecorder(record::FolderRecorder* recorder, std::ostream& errors) {
    if (recorder == nullptr) {
        return;
    }
    // Flushing first lets a problem with the last write show up among the warnings taken next.
    recorder->flush();
    for (const std::string& warning : recorder->takeWarnings()) {
        errors << "tindlebrook: " << warning << '\n';
    }
}
