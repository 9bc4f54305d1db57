#pragma once

namespace Engine {

// The preference file's lasting copies in the browser. The page mounts the data directory on
// IndexedDB and loads it before the game starts (web/pre.js); from here on every write of the
// file is copied back, one copy at a time. That copy is asynchronous and may not end before a
// closing page goes, so a page that is hidden or left also keeps the file in localStorage,
// synchronously. Each copy carries the file's stamp (its modification time, kept increasing
// across writes), and the start takes the newer of the two.
class WebStorage {
public:
    WebStorage() = delete;

    // Copies the data directory to IndexedDB after each write of the preference file.
    static void PersistAfterWrites();
    // Copies the preference file into localStorage now, unless that copy already holds it. A
    // file over the preference file's size limit, or a localStorage that is full or missing,
    // is one warning for the page's life and no copy.
    static void KeepInPage();
};

}  // namespace Engine
