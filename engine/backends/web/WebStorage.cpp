#include "engine/backends/web/WebStorage.h"

#include <emscripten/emscripten.h>

#include "engine/prefs/PlayerPrefs.h"

namespace Engine {
namespace {

// Module.pellucorvaSync is shared with web/pre.js, which reads both copies at start and sets
// `stamp` to the newer one's. Two copies in flight would write the same files twice: a write
// that comes during a copy asks for one more copy when it ends. Before each copy the file's
// time becomes its stamp: the clock's, but always past the last one, so that a clock set back
// never makes a newer file look older than the other copy.
EM_JS(void, CopyToIndexedDb, (), {
    var state = Module['pellucorvaSync'];
    var file = state.file;
    if (FS.analyzePath(file).exists) {
        state.stamp = Math.max(Date.now(), state.stamp + 1);
        FS.utime(file, state.stamp, state.stamp);
    }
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

EM_JS(void, CopyToLocalStorage, (double maxBytes), {
    var state = Module['pellucorvaSync'];
    var file = state.file;
    if (!FS.analyzePath(file).exists)
        return;
    var stamp = FS.stat(file).mtime.getTime();
    if (stamp == state.keptStamp)
        return;
    function warnOnce(text) {
        if (!state.warned)
            console.warn('pellucorva: progress not kept in localStorage: ' + text);
        state.warned = true;
    }
    if (FS.stat(file).size > maxBytes) {
        warnOnce('the file is larger than ' + maxBytes + ' bytes');
        return;
    }
    try {
        window.localStorage.setItem(
            state.localKey,
            JSON.stringify({stamp : stamp, text : FS.readFile(file, {encoding : 'utf8'})}));
        state.keptStamp = stamp;
    } catch (error) {
        warnOnce(error);
    }
});

}  // namespace

void WebStorage::PersistAfterWrites() {
    PlayerPrefs::SetWrittenListener([] { CopyToIndexedDb(); });
}

void WebStorage::KeepInPage() {
    CopyToLocalStorage(static_cast<double>(PreferenceFile::MaxSize));
}

}  // namespace Engine
