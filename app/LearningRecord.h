#pragma once
// The learning record as the app sees it: the letters the word items teach,
// the record's folder for a run, and the progress report.

#include <memory>
#include <ostream>
#include <string>

#include "app/CommandLine.h"
#include "framework/SceneContext.h"
#include "record/RecordTotals.h"
#include "record/Recorder.h"

/// The letter of each item's middle sound (level 4) and beginning sound
/// (level 5), read from the game's own item tables: the letter of the option
/// each row judges right.
[[nodiscard]] record::ItemLetters gameItemLetters();

/// The record's folder on Windows: `%APPDATA%\Tindlebrook\record`, beside the
/// settings file, from the folder APPDATA names (UTF-8); empty when that is
/// unset or not an absolute folder.
[[nodiscard]] std::string windowsRecordFolderPath(const char* appData);

/// The record's folder for this run: `--record DIR` when given; else, for the
/// window and the report, the user's data folder; a headless run without the
/// flag keeps no record (empty).
[[nodiscard]] std::string recordFolderFor(const CommandLine& cl);

/// Writes the record in `folder` as CSV to `file`, the record's warnings on
/// `errors`; the exit status (1 when the file cannot be written).
[[nodiscard]] int writeProgressReport(const std::string& folder, const std::string& file, std::ostream& errors);

/// The run's recorder in `recordFolderFor(cl)`, null when the run keeps no
/// record. It reaches the screens through what they are handed when built.
[[nodiscard]] std::unique_ptr<record::FolderRecorder> openRecorder(const CommandLine& cl);

/// A recorder of the game's events in `folder` (the browser's is in the
/// page's kept folder, web/PersistentFolder.h).
[[nodiscard]] std::unique_ptr<record::FolderRecorder> openRecorderIn(std::string folder);

/// What the run's screens are handed of the record: `recorder` (may be null)
/// and the folder of `recordFolderFor(cl)` to read and clear.
[[nodiscard]] RecordLink recordLinkFor(const CommandLine& cl, record::Recorder* recorder);

/// Writes what is still queued and reports the recorder's warnings on `errors`.
void closeRecorder(record::FolderRecorder* recorder, std::ostream& errors);
