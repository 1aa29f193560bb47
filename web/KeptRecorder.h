#pragma once
// The learning record of the page: kept in the same browser folder as the
// settings, written inside the folder's saves.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "record/Recorder.h"

namespace web {

/// A recorder whose events wait for the kept folder's next save
/// (web::changePersistentFolder), which another tab's save cannot overlap:
/// each call is stamped with its day and time and handed over as a change;
/// the save reads the folder back from the browser's storage and the change
/// then writes the event through a folder recorder (which writes at once in
/// the page, where there are no threads), after whatever the other tab
/// wrote, before the folder is saved again. So the call costs the frame
/// next to nothing, and the journal's write (and a fold when one is due) runs
/// in the save's task.
/// @code
/// web::KeptRecorder rec({.folder = web::kRecordFolder, .items = items, .clock = record::systemClock()},
///                       web::changePersistentFolder,
///                       [&log](const std::string& w) { log.warn("%s", w.c_str()); });
/// rec.answer({.level = 2, .asked = 3, .given = 3, .right = true});
/// @endcode
class KeptRecorder : public record::Recorder {
public:
    /// Makes a change to the kept folder, as web::changePersistentFolder does.
    using FolderChange = std::function<void(std::function<void()>)>;

    /// The folder recorder is made with `options`, its clock giving each event
    /// the day and time of its call; `warn` hears the record's warnings as they come.
    KeptRecorder(record::FolderRecorder::Options options, FolderChange change,
                 std::function<void(const std::string&)> warn);

    void levelStarted(int level) override;
    void answer(const record::Answer& answer) override;
    void summaryReached(int level, int score, int rounds) override;
    /// Waits for nothing: the page cannot wait for the save. The events
    /// still waiting for it are written when it comes, a few milliseconds
    /// after their calls, and a read of the record before that lacks them.
    void flush() override {}

    /// The main thread's time for the events so far: each one's write in the
    /// save (the journal's write and a fold when due), and its call.
    struct Cost {
        std::uint64_t calls = 0;  ///< events written
        double firstMs = 0;       ///< the first write, which opens (and may fold) the folder
        double lastMs = 0;
        double maxMs = 0;          ///< the longest write after the first
        std::uint64_t handed = 0;  ///< calls made
        double callFirstMs = 0;    ///< the first call (stamping and handing over the event)
        double callMaxMs = 0;      ///< the longest call after the first
    };
    [[nodiscard]] const Cost& cost() const { return m_kept->cost; }

private:
    /// What the changes handed over reach; they find it gone if the recorder is.
    struct Kept {
        std::string day;  ///< the stamp of the event being written
        double seconds = 0;
        std::unique_ptr<record::FolderRecorder> folder;
        std::function<void(const std::string&)> warn;
        Cost cost;
    };

    template <typename Call>
    void keep(Call&& call);

    record::RecordClock m_clock;
    FolderChange m_change;
    std::shared_ptr<Kept> m_kept;
};

}  // namespace web
