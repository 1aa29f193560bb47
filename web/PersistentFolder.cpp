#include "web/PersistentFolder.h"

#include <emscripten/emscripten.h>

// The JavaScript in EM_ASM is left as written: clang-format would split its "===".
// clang-format off
namespace web {

bool persistentFolderReady() {
    // page.js sets Module.tbPersist to "ready" once the folder holds what the browser kept.
    return EM_ASM_INT({ return Module.tbPersist === "ready" ? 1 : 0; }) != 0;
}

void savePersistentFolder() {
    if (!persistentFolderReady()) {
        return;
    }
    EM_ASM({
        FS.syncfs(false, function(err) {
            if (err) {
                console.warn("tindlebrook: what the game keeps could not be saved in the browser: " + err);
            } else if (Module.onPersistSaved) {
                Module.onPersistSaved();
            }
        });
    });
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
