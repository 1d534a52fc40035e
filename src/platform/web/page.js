// The page's side of the game (linked in before the program; BrowserPage.cpp calls it).
//
// - The address is the command line: ?script=F&prefs=P&level=3 runs
//   `tandem --script F --prefs P --level 3`; a name without a value is a bare flag, and
//   ?fetch-script=ADDRESS plays a script fetched from the page's site.
// - The data folder (progress, settings, the local analytics log) lives in the browser's
//   storage: read into the file system before the game starts, and after every frame in
//   which a file there changed, written back at once, so that a reload one frame later
//   keeps the write.
// - The sound starts at the first touch, click or key, as browsers require.
// - The loading bar and the text under it follow the download until the game draws.

var tandemPage = (function () {
  // Where the game keeps its data: DefaultPreferencesPath under this program's HOME.
  var dataFolder = "/home/web_user/.local/share/tandem";
  var storagePrefix = "tandem:data:";
  // Written last and dropped first when the browser's storage is full: the progress is
  // worth more than the usage log.
  var expendable = /^analytics\.jsonl/;

  function status(text) {
    var line = document.getElementById("status");
    if (line) line.textContent = text;
  }

  // A whole-game script from the page's own site (?fetch-script=ADDRESS): fetched before
  // the game starts and played as if it were in assets/playthroughs, so that its includes
  // of ../solutions/ are found.
  var fetchedScript = "/assets/playthroughs/fetched-script.txt";

  function fetchScript(address) {
    addRunDependency("fetch-script");
    fetch(address, { cache: "no-store" })
      .then(function (response) {
        if (!response.ok) throw new Error(response.status + " " + response.statusText);
        return response.text();
      })
      .then(function (text) { FS.writeFile(fetchedScript, text); })
      .catch(function (error) { console.error("tandem: cannot fetch the script " + address + ": " + error.message); })
      .finally(function () { removeRunDependency("fetch-script"); });
  }

  function argumentsFromAddress() {
    var args = [];
    var query = new URLSearchParams(window.location.search);
    query.forEach(function (value, name) {
      if (name === "fetch-script") {
        args.push("--script", fetchedScript);
        return;
      }
      args.push("--" + name);
      if (value !== "") args.push(value);
    });
    // Nothing drawn is kept between visits (the cache would live in memory only).
    if (!query.has("cache") && !query.has("no-cache")) args.push("--no-cache");
    return args;
  }

  function toBase64(bytes) {
    var text = "";
    for (var i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }

  function fromStored(value) {
    var text;
    try {
      text = atob(value);
    } catch (e) {
      // Damaged in storage: handed over as it is, so that the game moves it aside as it
      // does a damaged file on the desktop, and goes on.
      text = value;
    }
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
    return bytes;
  }

  // What storage holds of each file, as written there last: a frame writes only what
  // differs from it.
  var saved = {};
  // The files changed since the last save, by name; everything when one was known only
  // by its node.
  var changed = {};
  var everything = false;

  function restoreStorage() {
    FS.mkdirTree(dataFolder);
    for (var i = 0; i < localStorage.length; ++i) {
      var key = localStorage.key(i);
      if (key.indexOf(storagePrefix) !== 0) continue;
      var name = key.substring(storagePrefix.length);
      if (name === "" || name.indexOf("/") >= 0 || name === "." || name === "..") continue;
      var value = localStorage.getItem(key);
      FS.writeFile(dataFolder + "/" + name, fromStored(value));
      saved[name] = value;
    }
    // Each change in the folder marks its file for the end of the frame.
    var prefix = dataFolder + "/";
    var mark = function (path) {
      if (typeof path !== "string") everything = true;  // a file known by its node only
      else if (path.indexOf(prefix) === 0) changed[path.substring(prefix.length)] = true;
    };
    var watch = function (name, pathsOf) {
      var original = FS[name];
      FS[name] = function () {
        pathsOf.apply(null, arguments).forEach(mark);
        return original.apply(FS, arguments);
      };
    };
    watch("write", function (stream) { return [stream.path]; });
    watch("ftruncate", function (fd) { var stream = FS.getStream(fd); return [stream && stream.path]; });
    watch("truncate", function (path) { return [path]; });
    watch("unlink", function (path) { return [path]; });
    watch("rename", function (from, to) { return [from, to]; });
  }

  function store(name, value) {
    try {
      localStorage.setItem(storagePrefix + name, value);
      return true;
    } catch (e) {
      return false;
    }
  }

  function saveStorage() {
    var names = Object.keys(changed);
    if (!everything && names.length === 0) return true;
    var present = {};
    FS.readdir(dataFolder).forEach(function (name) {
      if (name !== "." && name !== ".." && FS.isFile(FS.stat(dataFolder + "/" + name).mode)) present[name] = true;
    });
    if (everything) names = Object.keys(present);
    changed = {};
    everything = false;
    names = names.filter(function (name) { return present[name]; }).sort(function (a, b) {
      return (expendable.test(a) ? 1 : 0) - (expendable.test(b) ? 1 : 0);
    });
    var ok = true;
    names.forEach(function (name) {
      var value = toBase64(FS.readFile(dataFolder + "/" + name));
      if (saved[name] === value) return;
      if (!store(name, value)) {
        // Full: make room by dropping the usage log, then try once more.
        Object.keys(saved).forEach(function (old) {
          if (expendable.test(old) && old !== name) {
            localStorage.removeItem(storagePrefix + old);
            delete saved[old];
          }
        });
        if (!store(name, value)) {
          ok = false;
          console.error("tandem: the browser's storage is full; " + name + " is not kept");
          return;
        }
      }
      saved[name] = value;
    });
    Object.keys(saved).forEach(function (name) {
      if (present[name]) return;
      localStorage.removeItem(storagePrefix + name);
      delete saved[name];
    });
    return ok;
  }

  // Browsers start sound only from a person's gesture.
  var gestures = ["pointerdown", "pointerup", "touchend", "mousedown", "keydown", "click"];
  function startSound() {
    var audio = Module["SDL2"] && Module["SDL2"].audioContext;
    if (!audio || audio.state === "running") return;
    audio.resume().then(function () {
      if (audio.state !== "running") return;
      gestures.forEach(function (type) { window.removeEventListener(type, startSound, true); });
    });
  }
  gestures.forEach(function (type) { window.addEventListener(type, startSound, true); });

  // The game's own time per frame, milliseconds, the last few thousand (scripts/bench).
  var frames = { firstAt: 0, count: 0, times: [] };
  function frameDone(milliseconds) {
    if (!frames.firstAt) frames.firstAt = performance.now();
    ++frames.count;
    if (frames.times.length >= 4000) frames.times.shift();
    frames.times.push(milliseconds);
    saveStorage();
  }

  return {
    argumentsFromAddress: argumentsFromAddress,
    frameDone: frameDone,
    // For the benchmark and the tests: when the first frame was drawn (ms since
    // navigation), how many there were, the frame times since the last reset, and the
    // game's memory.
    stats: function () {
      return { firstFrameAt: frames.firstAt, frameCount: frames.count, frameTimes: frames.times.slice(),
               wasmBytes: wasmMemory.buffer.byteLength,
               jsHeapBytes: performance.memory ? performance.memory.usedJSHeapSize : 0 };
    },
    resetFrameTimes: function () { frames.times = []; },
    fetchScript: fetchScript,
    restoreStorage: restoreStorage,
    saveStorage: saveStorage,
    status: status,
    finished: function (exitStatus) {
      Module["exitStatus"] = exitStatus;
      window.dispatchEvent(new CustomEvent("tandem-finished", { detail: exitStatus }));
    },
  };
})();

Module["arguments"] = tandemPage.argumentsFromAddress();
Module["preRun"] = (Module["preRun"] || []).concat([tandemPage.restoreStorage, function () {
  var address = new URLSearchParams(window.location.search).get("fetch-script");
  if (address) tandemPage.fetchScript(address);
}]);
Module["canvas"] = document.getElementById("canvas");
Module["setStatus"] = tandemPage.status;
Module["print"] = function (text) { console.log(text); };
Module["printErr"] = function (text) { console.error(text); };
// The canvas follows the window's shape: the game hears of it as a window resize. Later,
// not in postRun: nothing may call into the game before its frames have begun.
Module["postRun"] = (Module["postRun"] || []).concat([function () {
  setTimeout(function () { window.dispatchEvent(new Event("resize")); }, 0);
}]);
