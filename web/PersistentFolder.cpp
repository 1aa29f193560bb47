#include "web/PersistentFolder.h"

#include <emscripten/emscripten.h>

// The JavaScript in EM_ASM and EM_JS is left as written: clang-format would split its "===".
// clang-format off
namespace web {

bool persistentFolderReady() {
    // page.js sets Module.tbPersist to "ready" once the folder holds what the browser kept.
    return EM_ASM_INT({ return Module.tbPersist === "ready" ? 1 : 0; }) != 0;
}

// Saves asked for in one task (an answer and the level's summary, a setting)
// become one, run after the task; one asked for while another runs follows
// it, so the last change is always saved. Module.tbKept counts the saves and
// their times, for the tests and the measures.
EM_JS(void, tb_save_kept_soon, (), {
    var kept = Module.tbKept;
    if (!kept) {
        kept = Module.tbKept = { queued: false, running: false, again: false, saves: 0, lastMs: 0, maxMs: 0, startMaxMs: 0 };
        kept.run = function() {
            if (kept.running) {
                kept.again = true;
                return;
            }
            kept.running = true;
            var start = performance.now();
            FS.syncfs(false, function(err) {
                var spent = performance.now() - start;
                kept.running = false;
                kept.saves += 1;
                kept.lastMs = spent;
                kept.maxMs = Math.max(kept.maxMs, spent);
                if (err) {
                    console.warn("tindlebrook: what the game keeps could not be saved in the browser: " + err);
                } else if (Module.onPersistSaved) {
                    Module.onPersistSaved();
                }
                if (kept.again) {
                    kept.again = false;
                    kept.run();
                }
            });
            kept.startMaxMs = Math.max(kept.startMaxMs, performance.now() - start);
        };
    }
    if (!kept.queued) {
        kept.queued = true;
        setTimeout(function() {
            kept.queued = false;
            kept.run();
        }, 0);
    }
});

void savePersistentFolder() {
    if (persistentFolderReady()) {
        tb_save_kept_soon();
    }
}

std::string storageRefusalNote() {
    // Module.tbStorage is the answer of navigator.storage.persist(): "granted",
    // "refused", or missing when the browser has no such call.
    const bool refused = EM_ASM_INT({ return Module.tbStorage === "refused" ? 1 : 0; }) != 0;
    if (!refused) {
        return {};
    }
    return "The browser may clear these settings if space runs short.";
}

}  // namespace web
// clang-format on
