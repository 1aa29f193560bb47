#pragma once
// The record's folder: the journal the game appends to, the summary it is
// folded into, and the lock that keeps two games from mixing their steps.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "record/FileLock.h"
#include "record/RecordFiles.h"
#include "record/RecordTotals.h"

namespace record {

/// The record's folder: `$XDG_DATA_HOME/tindlebrook`, or
/// `$HOME/.local/share/tindlebrook` when XDG_DATA_HOME is unset, empty or
/// relative; empty when neither gives an absolute folder.
[[nodiscard]] std::string recordFolderPath(const char* xdgDataHome, const char* home);

/// The files of the folder.
inline constexpr const char* kJournalFile = "journal";
inline constexpr const char* kFoldingFile = "journal.folding";
inline constexpr const char* kSummaryFile = "summary";
inline constexpr const char* kLockFile = "lock";

/// The journal is folded into the summary once it is larger than this: about
/// four days of the heaviest play.
inline constexpr std::int64_t kFoldAtBytes = std::int64_t{64} * 1024;

/// The steps of a fold, in order; a test may stop after any of them, as a
/// crash would.
enum class FoldStep {
    JournalSetAside,  ///< the journal renamed to journal.folding
    SummaryWritten,   ///< the summary written whole, naming the generation it folded
    FoldedRemoved,    ///< journal.folding removed
    FreshJournal,     ///< a new journal, one generation on, in place
};

/// What reading the record gave.
struct RecordRead {
    RecordTotals totals;
    std::vector<std::string> warnings;
};

/// One game's handle on the record's folder.
///
/// Appends hold the lock shared, so games append side by side (each line is
/// one write at the end of a file opened for appending); folding holds it exclusive. Before
/// each append the journal the game has open is checked to still be the one
/// named `journal`: after another game folded it away, the new one is opened.
/// The summary names the last journal generation folded into it, so a fold
/// stopped anywhere is finished by the next one and nothing counts twice.
/// @code
/// record::RecordFolder folder(record::recordFolderPath(getenv("XDG_DATA_HOME"), getenv("HOME")), items);
/// std::vector<std::string> warnings;
/// if (folder.prepare(warnings)) folder.append(line, warnings);
/// @endcode
class RecordFolder {
public:
    RecordFolder(std::string folder, ItemLetters items);
    ~RecordFolder();
    RecordFolder(const RecordFolder&) = delete;
    RecordFolder& operator=(const RecordFolder&) = delete;

    /// Makes the folder and its lock file, sets aside files it cannot read,
    /// finishes a fold a crash stopped, and folds a large journal; false (with
    /// the reason in `warnings`) when nothing can be kept there.
    [[nodiscard]] bool prepare(std::vector<std::string>& warnings);
    /// Appends one line (newline included) to the journal with one write();
    /// false, with the reason, when it could not. Call after prepare().
    bool append(const std::string& line, std::vector<std::string>& warnings);
    /// The size of the journal this game last appended to, in bytes.
    [[nodiscard]] std::int64_t journalSize() const { return m_journalSize; }
    /// Under the exclusive lock: folds the journal when it is larger than
    /// `foldAt` bytes (0: whenever it holds an event), after the tidying of
    /// prepare(). Stops after `stopAfter` when given.
    void fold(std::int64_t foldAt, std::vector<std::string>& warnings, std::optional<FoldStep> stopAfter = {});

    /// Reads the whole record under the shared lock. Reads only: a folder
    /// that is not there is an empty record, and no file is changed.
    [[nodiscard]] static RecordRead read(const std::string& folder, const ItemLetters& items);
    /// Under the exclusive lock: removes the summary and the journals, so the
    /// record starts again empty; a game that appends later opens a fresh
    /// journal. Files set aside earlier stay. False, with the reason in
    /// `warnings`, when a file could not be removed. A folder that is not
    /// there is already clear.
    static bool clear(const std::string& folder, std::vector<std::string>& warnings);

private:
    [[nodiscard]] std::string pathOf(const char* name) const { return m_folder + "/" + name; }
    /// Yes: the journal is open and named `journal`; Replace: it is missing,
    /// folded away or not one to append to; Failed: it cannot be opened.
    enum class Opened { Yes, Replace, Failed };
    Opened openJournal(std::vector<std::string>& warnings);
    bool writeLine(const std::string& line, std::vector<std::string>& warnings);
    void tidy(std::int64_t foldAt, std::vector<std::string>& warnings, std::optional<FoldStep> stopAfter);

    std::string m_folder;
    ItemLetters m_items;
    std::optional<LockFile> m_lock;
    std::unique_ptr<files::OpenFile> m_journal;
    std::int64_t m_journalSize = 0;
};

}  // namespace record
