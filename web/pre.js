// Runs inside the program's JavaScript before start-up. In a page it turns the page's URL into
// the command line (?seed=7&autoplay&demo=board), mounts the data directory on IndexedDB and
// waits for its last contents, and offers window.pellucorva to the page and its tests. Under
// Node it does nothing: the command line is Node's.
if (typeof window !== 'undefined') {
  (function () {
    var DataDirectory = '/data';
    var query = new URLSearchParams(window.location.search);
    var args = [];
    ['seed', 'demo', 'frames'].forEach(function (name) {
      if (query.has(name)) args.push('--' + name, query.get(name));
    });
    if (query.has('autoplay')) args.push('--autoplay');
    args.push('--data-dir', DataDirectory);
    Module['arguments'] = args;

    Module['preRun'] = (Module['preRun'] || []).concat(function () {
      FS.mkdir(DataDirectory);
      FS.mount(IDBFS, {}, DataDirectory);
      addRunDependency('pellucorva-data');
      FS.syncfs(true, function (error) {
        if (error) console.warn('pellucorva: no saved progress from IndexedDB: ' + error);
        removeRunDependency('pellucorva-data');
      });
    });

    var firstFrame = new Promise(function (resolve) {
      Module['onFirstFrame'] = function () {
        window.pellucorva.firstFrameAt = performance.now();
        resolve();
      };
    });
    window.pellucorva = {
      firstFrame: firstFrame,
      firstFrameAt: null,
      // The headless exit line's JSON: frames, score, round, item level, game over.
      state: function () {
        return JSON.parse(UTF8ToString(Module['_pellucorva_state']()));
      },
      // The saved preference file as the game last wrote it, or null before its first save.
      preferences: function () {
        var file = DataDirectory + '/prefs.json';
        return FS.analyzePath(file).exists ? JSON.parse(FS.readFile(file, { encoding: 'utf8' })) : null;
      },
      // CPU milliseconds of the last frames, oldest first.
      frameTimes: function () {
        return JSON.parse(UTF8ToString(Module['_pellucorva_frame_times']()));
      },
    };
  })();
}
