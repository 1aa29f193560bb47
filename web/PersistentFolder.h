#pragma once
// What the game keeps in the browser: one folder of ordinary files, kept in
// the page's IndexedDB. The page mounts it and reads it back from the
// browser's storage before the game starts; after every write the game
// calls savePersistentFolder(). The settings file lives in it, the learning
// record in its folder record/, and anything else the game is to remember
// goes there the same way.

#include <string>

namespace web {

/// Where the folder is mounted.
inline constexpr const char* kPersistentFolder = "/persist";
/// The learning record's folder in it.
inline constexpr const char* kRecordFolder = "/persist/record";

/// Whether the page mounted the folder and read it back (false when the
/// browser has no IndexedDB, e.g. in a private window that refuses it).
[[nodiscard]] bool persistentFolderReady();

/// Copies the folder's changes into the browser's storage; returns at once.
/// The copy starts after the running task, so every change made in it is
/// saved (several requests in one task are one copy), and finishes in the
/// background, saying so on the console if it fails.
void savePersistentFolder();

/// A line for the parents' corner when the browser would not promise to
/// keep the storage (it may clear it when space runs short); empty when it
/// did, or when it could not be asked.
[[nodiscard]] std::string storageRefusalNote();

}  // namespace web
