// Runs inside the game's script before main(): the saved progress from the browser's storage,
// the gestures that may start sound, the pixel ratio cap, and the test's trace switch.
(function () {
  // The folder the game keeps its store in ($HOME/.local/share/flickmoor in the page).
  var DATA_DIR = '/home/web_user/.local/share/flickmoor';
  // Past two device pixels per CSS pixel a phone's extra pixels cost frame time, not looks.
  var MAX_PIXEL_RATIO = 2;

  var realRatio = window.devicePixelRatio || 1;
  if (realRatio > MAX_PIXEL_RATIO) {
    Object.defineProperty(window, 'devicePixelRatio', {
      get: function () { return MAX_PIXEL_RATIO; }, configurable: true
    });
  }

  var params = new URLSearchParams(location.search);
  if (params.has('trace')) Module.arguments = (Module.arguments || []).concat(['--trace', '-']);

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdirTree(DATA_DIR);
    FS.mount(IDBFS, {}, DATA_DIR);
    addRunDependency('saved-progress');
    FS.syncfs(true, function (err) {
      if (err) console.warn('saves: could not read the stored progress: ' + err);
      removeRunDependency('saved-progress');
    });
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});

    // A frame that wrote, renamed, shortened or removed a saved file marks the copy stale;
    // the game asks for a flush after every frame, and only a stale copy is written.
    var stale = false, syncing = false;
    function inData(path) { return typeof path === 'string' && path.indexOf(DATA_DIR) === 0; }
    function watch(name, pathOf) {
      var original = FS[name];
      FS[name] = function () {
        if (inData(pathOf.apply(null, arguments))) stale = true;
        return original.apply(FS, arguments);
      };
    }
    watch('write', function (stream) { return stream && stream.path; });
    watch('ftruncate', function (fd) { var s = FS.getStream(fd); return s && s.path; });
    watch('truncate', function (path) { return path; });
    watch('unlink', function (path) { return path; });
    watch('rename', function (from) { return from; });
    Module.flickmoorFlushSaves = function () {
      if (!stale || syncing) return;
      stale = false;
      syncing = true;
      FS.syncfs(false, function (err) {
        syncing = false;
        if (err) { stale = true; console.warn('saves: could not store the progress: ' + err); }
      });
    };
  });

  // Phones' browsers let sound start only from the end of a touch (or a click, a key), not
  // from its start: resume SDL's audio context there.
  function resumeAudio() {
    var sdl = Module.SDL2;
    var ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  ['touchend', 'pointerup', 'mouseup', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resumeAudio, true);
  });

  // The canvas follows the window from the first frame, not only from the first resize.
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () { window.dispatchEvent(new Event('resize')); });
})();
