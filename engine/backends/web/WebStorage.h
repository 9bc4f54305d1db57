#pragma once

namespace Engine {

// The preference file's lasting copy in the browser. The page mounts the data directory on
// IndexedDB and loads it before the game starts (web/pre.js); from here on every write of the
// file is copied back, one copy at a time.
class WebStorage {
public:
    WebStorage() = delete;

    // Copies the data directory to IndexedDB after each write of the preference file.
    static void PersistAfterWrites();
};

}  // namespace Engine
