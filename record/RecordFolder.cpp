#include "record/RecordFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/core/FileUpdate.h"
#include "engine/core/FileWriter.h"
#include "record/RecordFiles.h"

namespace record {

namespace {

constexpr const char* kFolderName = "tindlebrook";
// Far beyond any record this game writes; a bigger file is not one of ours.
constexpr std::int64_t kMaxFileBytes = std::int64_t{16} * 1024 * 1024;
// Damaged lines named one by one in a file; the rest are counted.
constexpr int kNamedBadLines = 10;

std::string errnoText() {
    return std::strerror(errno);
}

// An empty file holds nothing to keep (a power cut just after it was made):
// it is removed quietly.
enum class FileState { Missing, Empty, Ok, NotAFile, TooLarge, Unreadable };

FileState readFile(const std::string& path, std::string& text) {
    const files::PathInfo info = files::pathInfo(path);
    if (info.kind == files::Kind::Missing) {
        return FileState::Missing;
    }
    if (info.kind == files::Kind::Failed) {
        return FileState::Unreadable;
    }
    if (info.kind != files::Kind::File) {
        return FileState::NotAFile;
    }
    if (info.size > kMaxFileBytes) {
        return FileState::TooLarge;
    }
    const std::unique_ptr<files::OpenFile> file = files::OpenFile::openToRead(path);
    if (!file) {
        return FileState::Unreadable;
    }
    text.clear();
    char buffer[16384];
    std::int64_t got = 0;
    while ((got = file->read(buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    if (got < 0) {
        return FileState::Unreadable;
    }
    return text.empty() ? FileState::Empty : FileState::Ok;
}

// The state of a file read for folding; an empty one is removed.
FileState readForFold(const std::string& path, std::string& text) {
    const FileState s = readFile(path, text);
    if (s == FileState::Empty) {
        (void)files::removeFile(path);
        return FileState::Missing;
    }
    return s;
}

// Why a file cannot be used; for one that cannot be read, the system's reason,
// read straight after the failed call.
std::string stateWhy(FileState state) {
    switch (state) {
        case FileState::NotAFile:
            return "it is not a file";
        case FileState::TooLarge:
            return "it is too large to be one";
        default:
            return errnoText();
    }
}

bool exists(const std::string& path) {
    const files::Kind kind = files::pathInfo(path).kind;
    return kind != files::Kind::Missing && kind != files::Kind::Failed;
}

// Renames a file this game cannot use to `PATH.unreadable-N`, never over
// another one; says so in one warning.
void setAside(const std::string& path, const std::string& why, std::vector<std::string>& warnings) {
    const std::string what = "the record file " + path + " cannot be used (" + why + ")";
    int n = 1;
    while (n < 1000 && exists(path + ".unreadable-" + std::to_string(n))) {
        ++n;
    }
    if (n == 1000) {
        warnings.push_back(what + " and there is no name left to set it aside");
        return;
    }
    const std::string aside = path + ".unreadable-" + std::to_string(n);
    if (!files::renameFile(path, aside)) {
        warnings.push_back(what + " and cannot be set aside: " + errnoText());
        return;
    }
    warnings.push_back(what + "; it is kept as " + aside + " and a new one is begun");
}

void warnBadLines(const std::string& path, const std::vector<std::pair<int, std::string>>& bad,
                  std::vector<std::string>& warnings) {
    const auto named = std::min<std::size_t>(bad.size(), kNamedBadLines);
    for (std::size_t i = 0; i < named; ++i) {
        warnings.push_back("record file " + path + ", line " + std::to_string(bad[i].first) + ": " + bad[i].second +
                           "; the line is skipped");
    }
    if (bad.size() > named) {
        warnings.push_back("record file " + path + ": " + std::to_string(bad.size() - named) +
                           " more damaged lines are skipped");
    }
}

// A journal's text: its header, and each of its events added to `totals`.
struct JournalRead {
    JournalHeader header;
    int events = 0;
    BadLines badLines;
};

JournalRead readJournalText(std::string_view text, RecordTotals* totals, const ItemLetters& items) {
    JournalRead read;
    const auto firstEnd = text.find('\n');
    read.header =
        parseJournalHeader(firstEnd == std::string_view::npos ? std::string_view{} : text.substr(0, firstEnd));
    if (read.header.kind != JournalHeader::Kind::Ours) {
        return read;
    }
    read.badLines = readBodyLines(text, [&](std::string_view line) -> std::optional<std::string> {
        std::string why;
        const auto event = parseEventLine(line, why);
        if (!event) {
            return why;
        }
        ++read.events;
        if (totals != nullptr) {
            totals->add(*event, items);
        }
        return std::nullopt;
    });
    return read;
}

std::string headerWhy(const JournalHeader& header) {
    if (header.kind == JournalHeader::Kind::UnknownVersion) {
        return "it is of version " + header.version + ", which this game does not know";
    }
    return "its first line is damaged";
}

// One pass of tidying and folding, under the exclusive lock. Each step
// leaves the folder in a state the next pass (or a reader) understands, so a
// crash after any of them loses nothing and counts nothing twice.
class FoldRun {
public:
    FoldRun(const std::string& folder, const ItemLetters& items, std::vector<std::string>& warnings,
            std::optional<FoldStep> stopAfter)
        : m_summaryPath(folder + "/" + kSummaryFile),
          m_foldingPath(folder + "/" + kFoldingFile),
          m_journalPath(folder + "/" + kJournalFile),
          m_items(items),
          m_warnings(warnings),
          m_stopAfter(stopAfter) {}

    // The summary's totals; a summary that cannot be read is set aside.
    void loadSummary() {
        const FileState s = readForFold(m_summaryPath, m_text);
        if (s == FileState::Unreadable) {
            m_blocked = leaveAlone(m_summaryPath);
            return;
        }
        if (s == FileState::Ok) {
            SummaryRead summary = parseSummaryText(m_text);
            if (summary.kind == SummaryRead::Kind::Ours) {
                m_totals = std::move(summary.totals);
                warnBadLines(m_summaryPath, summary.badLines, m_warnings);
                m_summaryDamaged = !summary.badLines.empty();
                return;
            }
            setAside(m_summaryPath,
                     summary.kind == SummaryRead::Kind::UnknownVersion ? "it is of a version this game does not know"
                                                                       : "its first line is damaged",
                     m_warnings);
        } else if (s != FileState::Missing) {
            setAside(m_summaryPath, stateWhy(s), m_warnings);
        }
    }

    // Folds journal.folding into the summary, then removes it. A journal of a
    // generation the summary already holds was folded before a crash: it is
    // only removed. False when the pass stops here.
    bool foldAside() {
        const FileState s = readForFold(m_foldingPath, m_text);
        if (s == FileState::Missing) {
            return true;
        }
        if (s == FileState::Unreadable) {
            return !leaveAlone(m_foldingPath);
        }
        if (m_blocked) {
            return false;
        }
        if (s != FileState::Ok) {
            setAside(m_foldingPath, stateWhy(s), m_warnings);
            return true;
        }
        RecordTotals next = m_totals;
        const JournalRead read = readJournalText(m_text, &next, m_items);
        if (read.header.kind != JournalHeader::Kind::Ours) {
            setAside(m_foldingPath, headerWhy(read.header), m_warnings);
            return true;
        }
        if (read.header.generation > m_totals.foldedGeneration) {
            warnBadLines(m_foldingPath, read.badLines, m_warnings);
            next.foldedGeneration = read.header.generation;
            if (!writeSummary(next)) {
                return false;
            }
            if (m_stopAfter == FoldStep::SummaryWritten) {
                return false;
            }
        }
        (void)files::removeFile(m_foldingPath);
        return m_stopAfter != FoldStep::FoldedRemoved;
    }

    // Renames a journal larger than `foldAt` to journal.folding and folds it;
    // sets aside one that cannot be read. False when the pass stops here.
    bool foldJournal(std::int64_t foldAt) {
        const FileState s = readForFold(m_journalPath, m_text);
        if (s == FileState::Unreadable) {
            return !leaveAlone(m_journalPath);
        }
        if (s != FileState::Ok) {
            if (s != FileState::Missing) {
                setAside(m_journalPath, stateWhy(s), m_warnings);
            }
            return true;
        }
        const JournalRead read = readJournalText(m_text, nullptr, m_items);
        if (read.header.kind != JournalHeader::Kind::Ours) {
            setAside(m_journalPath, headerWhy(read.header), m_warnings);
            return true;
        }
        if (read.events > 0 && static_cast<std::int64_t>(m_text.size()) > foldAt && !m_blocked) {
            if (!files::renameFile(m_journalPath, m_foldingPath)) {
                m_warnings.push_back("the learning record cannot be folded: cannot rename " + m_journalPath + ": " +
                                     errnoText());
                return false;
            }
            return m_stopAfter != FoldStep::JournalSetAside && foldAside();
        }
        if (m_text.back() != '\n') {
            // Ends the line a crash cut short, so the next line starts whole.
            if (const std::unique_ptr<files::OpenFile> file = files::OpenFile::openToAppend(m_journalPath)) {
                (void)file->append("\n", 1);
            }
        }
        return true;
    }

    // A fresh journal, one generation after the last one folded, when there is none.
    void beginJournal() {
        if (exists(m_journalPath)) {
            return;
        }
        const std::string header = journalHeader(m_totals.foldedGeneration + 1);
        if (auto error = engine::writeWholeFile(m_journalPath, header.data(), header.size())) {
            m_warnings.push_back("the learning record cannot begin a journal: " + *error);
        }
    }

private:
    // A file that is there but cannot be read now (its permissions, a disk
    // error) is not damaged: it is left as it is, and nothing is folded over
    // it. Always true, for the callers' returns.
    bool leaveAlone(const std::string& path) {
        m_warnings.push_back("the record file " + path + " cannot be read (" + stateWhy(FileState::Unreadable) +
                             "); it is left as it is and the record is not folded");
        return true;
    }

    bool writeSummary(RecordTotals& next) {
        if (m_summaryDamaged) {
            // The damaged summary is kept as it was, not overwritten.
            setAside(m_summaryPath, "some of its lines are damaged", m_warnings);
            m_summaryDamaged = false;
        }
        const std::string summary = summaryText(next);
        if (auto error = engine::writeWholeFile(m_summaryPath, summary.data(), summary.size())) {
            m_warnings.push_back("the learning record cannot be folded: " + *error);
            return false;
        }
        m_totals = std::move(next);
        return true;
    }

    std::string m_summaryPath;
    std::string m_foldingPath;
    std::string m_journalPath;
    const ItemLetters& m_items;
    std::vector<std::string>& m_warnings;
    std::optional<FoldStep> m_stopAfter;
    std::string m_text;
    RecordTotals m_totals;
    bool m_summaryDamaged = false;
    bool m_blocked = false;  ///< the summary cannot be read: nothing may be written over it
};

}  // namespace

std::string recordFolderPath(const char* xdgDataHome, const char* home) {
    const auto withoutSlashes = [](std::string dir) {
        while (!dir.empty() && dir.back() == '/') {
            dir.pop_back();
        }
        return dir;
    };
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        return withoutSlashes(xdgDataHome) + "/" + kFolderName;
    }
    if (home != nullptr && home[0] == '/') {
        return withoutSlashes(home) + "/.local/share/" + kFolderName;
    }
    return {};
}

RecordFolder::RecordFolder(std::string folder, ItemLetters items)
    : m_folder(std::move(folder)), m_items(std::move(items)) {}

RecordFolder::~RecordFolder() = default;

bool RecordFolder::prepare(std::vector<std::string>& warnings) {
    if (m_folder.empty()) {
        warnings.emplace_back("no folder for the learning record (neither XDG_DATA_HOME nor HOME is set)");
        return false;
    }
    std::string error;
    if (!engine::makeFolders(m_folder, error)) {
        warnings.push_back("the learning record cannot be kept: " + error);
        return false;
    }
    m_lock = LockFile::open(pathOf(kLockFile), error);
    if (!m_lock) {
        warnings.push_back("the learning record cannot be kept: " + error);
        return false;
    }
    fold(kFoldAtBytes, warnings);
    return true;
}

void RecordFolder::fold(std::int64_t foldAt, std::vector<std::string>& warnings, std::optional<FoldStep> stopAfter) {
    if (!m_lock) {
        return;
    }
    const LockFile::Held held = m_lock->hold(LockKind::Exclusive);
    tidy(foldAt, warnings, stopAfter);
}

void RecordFolder::tidy(std::int64_t foldAt, std::vector<std::string>& warnings, std::optional<FoldStep> stopAfter) {
    FoldRun run(m_folder, m_items, warnings, stopAfter);
    run.loadSummary();
    if (run.foldAside() && run.foldJournal(foldAt)) {
        run.beginJournal();
    }
}

RecordFolder::Opened RecordFolder::openJournal(std::vector<std::string>& warnings) {
    const std::string journalPath = pathOf(kJournalFile);
    if (m_journal) {
        if (m_journal->isFileAt(journalPath)) {
            return Opened::Yes;
        }
        m_journal.reset();
    }
    std::unique_ptr<files::OpenFile> file = files::OpenFile::openToAppend(journalPath);
    if (!file) {
        if (errno != ENOENT && errno != EISDIR) {
            warnings.push_back("cannot open the record file " + journalPath + ": " + errnoText());
            return Opened::Failed;
        }
        return Opened::Replace;
    }
    char first[128];
    const std::int64_t got = file->readAt(first, sizeof first, 0);
    const std::string_view head(first, got > 0 ? static_cast<std::size_t>(got) : 0);
    const auto end = head.find('\n');
    if (end == std::string_view::npos || parseJournalHeader(head.substr(0, end)).kind != JournalHeader::Kind::Ours) {
        return Opened::Replace;
    }
    m_journal = std::move(file);
    return Opened::Yes;
}

bool RecordFolder::writeLine(const std::string& line, std::vector<std::string>& warnings) {
    const std::int64_t size = m_journal->size();
    std::string whole = line;
    char last = '\n';
    if (size > 0 && m_journal->readAt(&last, 1, size - 1) == 1 && last != '\n') {
        // Another game was cut off in the middle of a line: end it, so this
        // line is read whole.
        whole.insert(whole.begin(), '\n');
    }
    const std::int64_t wrote = m_journal->append(whole.data(), whole.size());
    if (wrote != static_cast<std::int64_t>(whole.size())) {
        warnings.push_back("cannot write to the record file " + pathOf(kJournalFile) + ": " +
                           (wrote < 0 ? errnoText() : std::string("the disk is full")));
        return false;
    }
    m_journalSize = std::max<std::int64_t>(size, 0) + wrote;
    return true;
}

bool RecordFolder::append(const std::string& line, std::vector<std::string>& warnings) {
    if (!m_lock) {
        return false;
    }
    // A journal another game has just folded away, or one that is missing or
    // cannot be used, is replaced under the exclusive lock; then try again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        {
            const LockFile::Held held = m_lock->hold(LockKind::Shared);
            const Opened opened = openJournal(warnings);
            if (opened == Opened::Yes) {
                return writeLine(line, warnings);
            }
            if (opened == Opened::Failed) {
                return false;
            }
        }
        const LockFile::Held held = m_lock->hold(LockKind::Exclusive);
        tidy(INT64_MAX, warnings, std::nullopt);
    }
    warnings.push_back("the record file " + pathOf(kJournalFile) + " cannot be opened; the event is not kept");
    return false;
}

RecordRead RecordFolder::read(const std::string& folder, const ItemLetters& items) {
    RecordRead result;
    if (folder.empty() || !files::isFolder(folder)) {
        return result;
    }
    std::string error;
    std::optional<LockFile> lock = LockFile::open(folder + "/" + kLockFile, error);
    std::optional<LockFile::Held> held;
    if (lock) {
        held.emplace(lock->hold(LockKind::Shared));
    }
    std::string text;
    const std::string summaryPath = folder + "/" + kSummaryFile;
    if (const FileState s = readFile(summaryPath, text); s == FileState::Ok) {
        SummaryRead summary = parseSummaryText(text);
        if (summary.kind == SummaryRead::Kind::Ours) {
            result.totals = std::move(summary.totals);
            warnBadLines(summaryPath, summary.badLines, result.warnings);
        } else {
            result.warnings.push_back("the record file " + summaryPath + " cannot be read; it is skipped");
        }
    } else if (s != FileState::Missing && s != FileState::Empty) {
        result.warnings.push_back("the record file " + summaryPath + " cannot be read (" + stateWhy(s) +
                                  "); it is skipped");
    }
    const std::int64_t folded = result.totals.foldedGeneration;
    for (const char* name : {kFoldingFile, kJournalFile}) {
        const std::string path = folder + "/" + name;
        const FileState s = readFile(path, text);
        if (s == FileState::Missing || s == FileState::Empty) {
            continue;
        }
        if (s != FileState::Ok) {
            result.warnings.push_back("the record file " + path + " cannot be read (" + stateWhy(s) +
                                      "); it is skipped");
            continue;
        }
        // Reading twice keeps a journal the summary already holds out of the totals.
        const JournalRead probe = readJournalText(text, nullptr, items);
        if (probe.header.kind != JournalHeader::Kind::Ours) {
            result.warnings.push_back("the record file " + path + " cannot be read (" + headerWhy(probe.header) +
                                      "); it is skipped");
            continue;
        }
        if (name == kFoldingFile && probe.header.generation <= folded) {
            continue;
        }
        (void)readJournalText(text, &result.totals, items);
        warnBadLines(path, probe.badLines, result.warnings);
    }
    return result;
}

bool RecordFolder::clear(const std::string& folder, std::vector<std::string>& warnings) {
    if (folder.empty() || !files::isFolder(folder)) {
        return true;
    }
    std::string error;
    std::optional<LockFile> lock = LockFile::open(folder + "/" + kLockFile, error);
    if (!lock) {
        warnings.push_back("the learning record cannot be cleared: " + error);
        return false;
    }
    const LockFile::Held held = lock->hold(LockKind::Exclusive);
    bool cleared = true;
    for (const char* name : {kSummaryFile, kFoldingFile, kJournalFile}) {
        const std::string path = folder + "/" + name;
        if (!files::removeFile(path) && errno != ENOENT) {
            warnings.push_back("the learning record cannot be cleared: cannot remove " + path + ": " + errnoText());
            cleared = false;
        }
    }
    return cleared;
}

}  // namespace record
