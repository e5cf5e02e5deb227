// The page around the app's program: canvas and storage set-up, the phone keyboard's hidden
// input, the letterbox colour, offline files, and window.trelvane for scripts and tests.
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  const keyboard = document.getElementById("keyboard");
  const status = document.getElementById("status");
  let saving = Promise.resolve();
  let markReady;
  const ready = new Promise((resolve) => { markReady = resolve; });
  const pendingScripts = new Map();
  let nextScript = 1;

  function hex(v) {
    return Math.round(Math.min(1, Math.max(0, v)) * 255).toString(16).padStart(2, "0");
  }

  function takeString(ptr) {
    const text = Module.UTF8ToString(ptr);
    Module._free(ptr);
    return text;
  }

  // What the program calls (src/desktop/web_page.cpp).
  const page = {
    firstFrame() {
      status.remove();
      markReady();
    },
    scriptDone(id, line, error) {
      const done = pendingScripts.get(id);
      if (!done) return;
      pendingScripts.delete(id);
      done(error === null ? { ok: true } : { ok: false, line: line, error: "line " + line + ": " + error });
    },
    keyboard(show, numeric, text) {
      if (!show) {
        if (document.activeElement === keyboard) canvas.focus({ preventScroll: true });
        return;
      }
      keyboard.setAttribute("inputmode", numeric ? "decimal" : "text");
      keyboard.value = text;
      keyboard.focus({ preventScroll: true });
      keyboard.select();
    },
    background(r, g, b) {
      const colour = "#" + hex(r) + hex(g) + hex(b);
      document.body.style.background = colour;
      document.documentElement.style.background = colour;
    },
    savePreferences() {
      saving = saving.then(() => new Promise((resolve) => {
        Module.FS.syncfs(false, (error) => {
          if (error) console.warn("trelvane: the preferences could not be saved", error);
          resolve();
        });
      }));
    },
    startOver() {
      // A page cannot close itself: quitting starts the app again from its start page.
      saving.then(() => location.reload());
    },
  };

  keyboard.addEventListener("input", () => {
    Module.ccall("trelvane_keyboard_text", null, ["string"], [keyboard.value]);
  });
  keyboard.addEventListener("keydown", (event) => {
    if (event.key === "Enter") Module._trelvane_keyboard_key(1);
    else if (event.key === "Escape") Module._trelvane_keyboard_key(2);
    else return;
    event.preventDefault();
  });
  canvas.addEventListener("pointerdown", () => {
    if (document.activeElement !== keyboard) canvas.focus({ preventScroll: true });
  });
  // No page gestures over the app: no double-tap zoom, pinch zoom, pull to refresh or scroll.
  for (const type of ["touchstart", "touchmove", "touchend", "gesturestart", "dblclick"]) {
    document.addEventListener(type, (event) => {
      if (event.target !== keyboard && event.cancelable) event.preventDefault();
    }, { passive: false });
  }

  window.Module = {
    canvas: canvas,
    page: page,
    preRun: [() => {
      // The preferences file lives in the browser's storage, read in before the app starts.
      Module.FS.mkdir("/prefs");
      Module.FS.mount(Module.IDBFS, {}, "/prefs");
      Module.addRunDependency("prefs");
      Module.FS.syncfs(true, (error) => {
        if (error) console.warn("trelvane: the preferences could not be read", error);
        Module.removeRunDependency("prefs");
      });
    }],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };

  // The interface scripts and tests drive the page through (see the README).
  window.trelvane = {
    ready: ready,
    run(text) {
      return ready.then(() => new Promise((resolve) => {
        const id = nextScript++;
        pendingScripts.set(id, resolve);
        Module.ccall("trelvane_run", null, ["number", "string"], [id, String(text)]);
      }));
    },
    dump(parents) {
      const list = Array.isArray(parents) ? parents : parents ? [parents] : [];
      const ptr = Module.ccall("trelvane_dump", "number", ["string"], [list.join("\n")]);
      return JSON.parse(takeString(ptr));
    },
    rect(name) {
      const ptr = Module.ccall("trelvane_rect", "number", ["string"], [name]);
      const r = JSON.parse(takeString(ptr));
      if (!r) return null;
      const box = canvas.getBoundingClientRect();
      const sx = box.width / canvas.width, sy = box.height / canvas.height;
      return { x: box.left + r[0] * sx, y: box.top + r[1] * sy, width: r[2] * sx, height: r[3] * sy };
    },
    controls() {
      const ptr = Module.ccall("trelvane_controls", "number", [], []);
      return takeString(ptr).split("\n").filter((name) => name);
    },
    crowded() {
      const ptr = Module.ccall("trelvane_crowded", "number", [], []);
      return takeString(ptr).split("\n").filter((name) => name);
    },
    saved() {
      return saving;
    },
  };

  if ("serviceWorker" in navigator && window.isSecureContext) {
    navigator.serviceWorker.register("sw.js").catch((error) => console.warn("trelvane: no offline copy", error));
  }
})();
