// Runs inside the page's program before start-up: turns the page's URL into the command line
// (?seed=7&dt=0.05&autoplay&demo=board), mounts the data directory on IndexedDB and waits for its last
// contents (and for any other page playing from them to close), and offers window.pellucorva to
// the page and its tests.
if (typeof window !== 'undefined') {
  (function () {
    var DataDirectory = '/data';
    var query = new URLSearchParams(window.location.search);
    var args = [];
    ['seed', 'demo', 'frames', 'dt'].forEach(function (name) {
      if (query.has(name)) args.push('--' + name, query.get(name));
    });
    if (query.has('autoplay')) args.push('--autoplay');
    // ?record keeps the session in the program's memory; window.pellucorva.record() hands it
    // over, and once ?frames ran out the page offers it as a download.
    var RecordFile = '/record.jsonl';
    if (query.has('record')) {
      args.push('--record', RecordFile);
      Module['onRecordingDone'] = function () {
        var link = document.createElement('a');
        link.href = URL.createObjectURL(
          new Blob([window.pellucorva.record()], { type: 'application/x-ndjson' }));
        link.download = 'pellucorva-recording.jsonl';
        link.click();
      };
    }
    args.push('--data-dir', DataDirectory);
    Module['arguments'] = args;

    // The preference file's two copies: IndexedDB (the data directory, copied after every
    // write) and localStorage (written when the page is hidden or left, engine/backends/web/
    // WebStorage.cpp). Each carries the file's stamp; the start takes the newer.
    var sync = Module['pellucorvaSync'] = {
      file: DataDirectory + '/prefs.json', localKey: 'pellucorva.prefs',
      stamp: 0, keptStamp: null, running: false, again: false, warned: false,
    };

    // The localStorage copy, or null when there is none, it cannot be read or it is damaged
    // (then with one warning).
    function localCopy() {
      var text;
      try {
        text = window.localStorage.getItem(sync.localKey);
      } catch (error) {
        console.warn('pellucorva: no localStorage here: ' + error);
        return null;
      }
      if (text === null) return null;
      try {
        var copy = JSON.parse(text);
        var values = JSON.parse(copy.text);
        if (Number.isFinite(copy.stamp) && values !== null && typeof values === 'object') return copy;
      } catch (error) {
        // told below
      }
      console.warn('pellucorva: the progress kept in localStorage is damaged; it is ignored');
      return null;
    }

    function takeNewerCopy() {
      var copy = localCopy();
      var saved = FS.analyzePath(sync.file).exists ? FS.stat(sync.file).mtime.getTime() : null;
      if (copy === null) {
        sync.stamp = saved === null ? 0 : saved;
        return;
      }
      if (saved === null || copy.stamp > saved) {
        FS.writeFile(sync.file, copy.text);
        FS.utime(sync.file, copy.stamp, copy.stamp);
        saved = copy.stamp;
      }
      // localStorage already holds the file when both copies are of the same write.
      if (copy.stamp === saved) sync.keptStamp = saved;
      sync.stamp = saved;
    }

    // One page at a time plays from this browser's storage: two would each write their own
    // progress over the other's. A later page waits, and says why once the wait is more than the
    // moment a reload takes to let go, and reads the storage only when the earlier page is gone.
    function whenStorageIsOurs(start) {
      if (!navigator.locks) {
        start();
        return;
      }
      var busy = setTimeout(function () {
        if (Module['onStorageBusy']) Module['onStorageBusy']();
      }, 500);
      navigator.locks.request('pellucorva.data', function () {
        clearTimeout(busy);
        if (Module['onStorageFree']) Module['onStorageFree']();
        start();
        return new Promise(function () {});  // held for the page's life
      });
    }

    Module['preRun'] = (Module['preRun'] || []).concat(function () {
      FS.mkdir(DataDirectory);
      FS.mount(IDBFS, {}, DataDirectory);
      addRunDependency('pellucorva-data');
      whenStorageIsOurs(function () {
        FS.syncfs(true, function (error) {
          if (error) console.warn('pellucorva: no saved progress from IndexedDB: ' + error);
          takeNewerCopy();
          removeRunDependency('pellucorva-data');
        });
      });
    });

    // The page's own hooks (its loading screen, its offline copy) run after ours.
    var pageFirstFrame = Module['onFirstFrame'];
    var firstFrame = new Promise(function (resolve) {
      Module['onFirstFrame'] = function () {
        window.pellucorva.firstFrameAt = performance.now();
        resolve();
        if (pageFirstFrame) pageFirstFrame();
      };
    });
    var pageLateAssets = Module['onLateAssets'];
    var lateAssets = new Promise(function (resolve) {
      Module['onLateAssets'] = function () {
        resolve();
        if (pageLateAssets) pageLateAssets();
      };
    });
    window.pellucorva = {
      firstFrame: firstFrame,
      firstFrameAt: null,
      // Resolves once the assets fetched after the first frame (the sounds) are in.
      lateAssets: lateAssets,
      // The headless exit line's JSON: frames, score, round, item level, game over and, under
      // ?autoplay, the bot's games and rewards.
      state: function () {
        return JSON.parse(UTF8ToString(Module['_pellucorva_state']()));
      },
      // The saved preference file as the game last wrote it, or null before its first save.
      preferences: function () {
        var file = DataDirectory + '/prefs.json';
        return FS.analyzePath(file).exists ? JSON.parse(FS.readFile(file, { encoding: 'utf8' })) : null;
      },
      // The page's audio: its context's state ("running", "suspended", …) and how it is fed
      // ("worklet", or "script" for the old processing node); null without Web Audio.
      audio: function () {
        var output = (Module['pellucorvaAudio'] || [])[1];
        return output ? { state: output.context.state, kind: output.kind } : null;
      },
      // Under ?record, the session's recording (JSON lines) ended where the page is now;
      // the desktop build replays it (--replay FILE). Empty without ?record.
      record: function () {
        return UTF8ToString(Module['_pellucorva_record']());
      },
      // CPU milliseconds of the last frames, oldest first.
      frameTimes: function () {
        return JSON.parse(UTF8ToString(Module['_pellucorva_frame_times']()));
      },
    };
  })();
}
