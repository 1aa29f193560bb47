#include "web/KeptRecorder.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <utility>

namespace web {

KeptRecorder::KeptRecorder(std::unique_ptr<record::FolderRecorder> folder, std::function<void()> save,
                           std::function<void(const std::string&)> warn)
    : m_folder(std::move(folder)), m_save(std::move(save)), m_warn(std::move(warn)) {}

template <typename Call>
void KeptRecorder::keep(Call&& call) {
    const double start = emscripten_get_now();
    call(*m_folder);
    if (m_save) {
        m_save();
    }
    const double spent = emscripten_get_now() - start;
    if (++m_cost.calls == 1) {
        m_cost.firstMs = spent;
    } else {
        m_cost.maxMs = std::max(m_cost.maxMs, spent);
    }
    m_cost.lastMs = spent;
    if (m_warn) {
        for (const std::string& warning : m_folder->takeWarnings()) {
            m_warn(warning);
        }
    }
}

void KeptRecorder::levelStarted(int level) {
    keep([level](record::FolderRecorder& folder) { folder.levelStarted(level); });
}

void KeptRecorder::answer(const record::Answer& answer) {
    keep([&answer](record::FolderRecorder& folder) { folder.answer(answer); });
}

void KeptRecorder::summaryReached(int level, int score, int rounds) {
    keep([=](record::FolderRecorder& folder) { folder.summaryReached(level, score, rounds); });
}

void KeptRecorder::flush() {
    m_folder->flush();
    if (m_save) {
        m_save();
    }
}

}  // namespace web
