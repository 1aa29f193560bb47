#pragma once
// What the game keeps in the browser: one folder of ordinary files, kept in
// the page's IndexedDB. The page mounts it and reads it back from the
// browser's storage before the game starts. Every change to it goes through
// changePersistentFolder(), which runs the change inside the next save: the
// settings file lives in it, the learning record in its folder record/, and
// anything else the game is to remember goes there the same way.
//
// Two tabs of the game in one browser share the folder's IndexedDB but each
// has a copy of its own in memory. A save therefore holds a Web Lock of one
// fixed name across the tabs, reads the folder back from IndexedDB (what the
// other tab saved replaces this tab's copy of it), makes this tab's changes
// over that and saves it, so neither tab's changes are lost.

#include <functional>
#include <string>

namespace web {

/// Where the folder is mounted.
inline constexpr const char* kPersistentFolder = "/persist";
/// The learning record's folder in it.
inline constexpr const char* kRecordFolder = "/persist/record";
/// The Web Lock every tab's save of the folder (and its reading at the start) holds.
inline constexpr const char* kPersistentLock = "tindlebrook-kept-folder";

/// Whether the page mounted the folder and read it back (false when the
/// browser has no IndexedDB, e.g. in a private window that refuses it).
[[nodiscard]] bool persistentFolderReady();

/// Makes `change` to the folder: it runs in the next save, after the running
/// task, with the folder just read back from the browser's storage, and is
/// saved with it; the changes asked for in one task run in the order asked,
/// in one save. One asked for while a save runs is made in it, if it has not
/// made its changes yet, or in the next one.
/// Returns at once; without the kept folder `change` runs at once.
/// @code
/// web::changePersistentFolder([] { g_kept->keep(Setting::Sound, false); });
/// @endcode
void changePersistentFolder(std::function<void()> change);

/// A line for the parents' corner when the browser would not promise to
/// keep the storage (it may clear it when space runs short); empty when it
/// did, or when it could not be asked.
[[nodiscard]] std::string storageRefusalNote();

}  // namespace web
