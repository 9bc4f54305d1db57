#include "engine/backends/web/WebStorage.h"

#include <emscripten/emscripten.h>

#include "engine/prefs/PlayerPrefs.h"

namespace Engine {
namespace {

// Two copies in flight would write the same files twice: a write that comes during a copy
// asks for one more copy when it ends.
EM_JS(void, CopyToIndexedDb, (), {
    var state = Module['pellucorvaSync'] =
        Module['pellucorvaSync'] || {running : false, again : false};
    function copy() {
        state.running = true;
        state.again = false;
        FS.syncfs(
            false, function(error) {
                state.running = false;
                if (error)
                    console.warn('pellucorva: progress not kept in IndexedDB: ' + error);
                if (state.again)
                    copy();
            });
    }
    if (state.running) {
        state.again = true;
    } else {
        copy();
    }
});

}  // namespace

void WebStorage::PersistAfterWrites() {
    PlayerPrefs::SetWrittenListener([] { CopyToIndexedDb(); });
}

}  // namespace Engine
