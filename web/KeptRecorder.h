#pragma once
// The learning record of the page: kept in the same browser folder as the
// settings, and saved into the browser's storage after every change.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "record/Recorder.h"

namespace web {

/// A recorder that hands each call to a folder recorder (which writes it at
/// once in the page, where there are no threads) and then asks for the kept
/// folder to be saved. The save runs after the current task, so the call
/// costs the frame only the journal's write.
/// @code
/// web::KeptRecorder rec(std::make_unique<record::FolderRecorder>(options), web::savePersistentFolder,
///                       [&log](const std::string& w) { log.warn("%s", w.c_str()); });
/// rec.answer({.level = 2, .asked = 3, .given = 3, .right = true});
/// @endcode
class KeptRecorder : public record::Recorder {
public:
    /// `save` asks for the folder to be saved; `warn` hears the record's warnings as they come.
    KeptRecorder(std::unique_ptr<record::FolderRecorder> folder, std::function<void()> save,
                 std::function<void(const std::string&)> warn);

    void levelStarted(int level) override;
    void answer(const record::Answer& answer) override;
    void summaryReached(int level, int score, int rounds) override;
    /// Everything is written already; asks for a save as well, since the
    /// callers flush just before they read or clear the folder, and a save
    /// asked for now runs after the clear.
    void flush() override;

    /// The main thread's time in the calls so far: write, fold and the save's request.
    struct Cost {
        std::uint64_t calls = 0;
        double firstMs = 0;  ///< the first call, which opens (and may fold) the folder
        double lastMs = 0;
        double maxMs = 0;  ///< the longest call after the first
    };
    [[nodiscard]] const Cost& cost() const { return m_cost; }

private:
    template <typename Call>
    void keep(Call&& call);

    std::unique_ptr<record::FolderRecorder> m_folder;
    std::function<void()> m_save;
    std::function<void(const std::string&)> m_warn;
    Cost m_cost;
};

}  // namespace web
