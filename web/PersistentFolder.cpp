#include "web/PersistentFolder.h"

#include <emscripten/emscripten.h>

#include <deque>
#include <utility>

namespace web {

namespace {

// The changes asked for and not made yet, in the order asked.
std::deque<std::function<void()>>& waitingChanges() {
    static std::deque<std::function<void()>> changes;
    return changes;
}

}  // namespace

}  // namespace web

// The save calls this inside the lock, once the folder is read back.
extern "C" EMSCRIPTEN_KEEPALIVE void tb_make_kept_changes() {
    std::deque<std::function<void()>>& changes = web::waitingChanges();
    // A change may ask for another; that one is made in this save too.
    while (!changes.empty()) {
        const std::function<void()> change = std::move(changes.front());
        changes.pop_front();
        change();
    }
}

// The JavaScript in EM_ASM and EM_JS is left as written: clang-format would split its "===".
// clang-format off
namespace web {

bool persistentFolderReady() {
    // page.js sets Module.tbPersist to "ready" once the folder holds what the browser kept.
    return EM_ASM_INT({ return Module.tbPersist === "ready" ? 1 : 0; }) != 0;
}

// Saves asked for in one task (an answer and the level's summary, a setting)
// become one, run after the task; one asked for while another runs follows
// it, so the last change is always saved.
//
// A save holds the Web Lock `lock` (page.js holds it too while it reads the
// folder at the start), then: reads the folder back from IndexedDB, which
// replaces each file whose time there differs from this tab's copy (another
// tab saved it), puts back one that was removed there and removes one that
// is not there; makes the changes waiting in the C++ (tb_make_kept_changes);
// and saves the folder. A file the game holds open stays the same file when
// it is read back (IDBFS writes the new contents into it), and one removed
// there is unlinked here, so the record's journal is found folded away or
// cleared by the other tab just as on the desktop.
//
// IDBFS tells a changed file by its time to the millisecond alone, so this
// tab's writes must come in a later millisecond than anything the other tab
// saved: its writes all came before it let go of the lock.
//
// Browsers without Web Locks (older ones) do what the page did before it:
// make the changes and save, with nothing read back, so of two tabs saving
// the last one wins.
//
// Module.tbKept counts the saves and their times, for the tests and the measures.
EM_JS(void, tb_save_kept_soon, (const char* lock), {
    var kept = Module.tbKept;
    if (!kept) {
        var name = UTF8ToString(lock);
        kept = Module.tbKept = {
            queued: false, running: false, again: false,
            locked: !!(navigator.locks && navigator.locks.request),
            saves: 0, lastMs: 0, maxMs: 0, startMaxMs: 0, waitMaxMs: 0, readMaxMs: 0, changeMaxMs: 0
        };
        var sync = function(populate) {
            return new Promise(function(resolve) {
                FS.syncfs(populate, function(err) { resolve(err); });
            });
        };
        var change = function() {
            var start = performance.now();
            Module._tb_make_kept_changes();
            kept.changeMaxMs = Math.max(kept.changeMaxMs, performance.now() - start);
            return sync(false);
        };
        var underLock = function(asked) {
            var held = Date.now();
            kept.waitMaxMs = Math.max(kept.waitMaxMs, performance.now() - asked);
            var reading = performance.now();
            return sync(true).then(function(err) {
                kept.readMaxMs = Math.max(kept.readMaxMs, performance.now() - reading);
                if (err) {
                    console.warn("tindlebrook: what the game keeps could not be read back from the browser: " + err);
                }
                while (Date.now() <= held) {
                    // at most the rest of the millisecond the lock came in
                }
                return change();
            });
        };
        kept.run = function() {
            if (kept.running) {
                kept.again = true;
                return;
            }
            kept.running = true;
            var start = performance.now();
            var saved = kept.locked
                ? navigator.locks.request(name, function() { return underLock(start); })
                : change();
            var done = function(err) {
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
            };
            saved.then(done, done);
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

void changePersistentFolder(std::function<void()> change) {
    if (!persistentFolderReady()) {
        change();
        return;
    }
    waitingChanges().push_back(std::move(change));
    tb_save_kept_soon(kPersistentLock);
}

std::string storageRefusalNote() {
    // Module.tbStorage is the answer of navigator.storage.persist(): "granted",
    // "refused", or missing when the browser has no such call.
    const bool refused = EM_ASM_INT({ return Module.tbStorage === "refused" ? 1 : 0; }) != 0;
    if (!refused) {
        return {};
    }
    return "The browser may clear the settings and the record if space runs short.";
}

}  // namespace web
// clang-format on
