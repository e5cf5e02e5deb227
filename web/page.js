// The page around the app's program: canvas and storage set-up, the phone keyboard's hidden
// input, the letterbox colour, offline files, and window.trelvane for scripts and tests.
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  const keyboard = document.getElementById("keyboard");
  const status = document.getElementById("status");
  const announcer = document.getElementById("announce");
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

  // A text goes to the program on its heap, never on its stack (Module.ccall's way for a
  // string), which is a few megabytes: a long paste would overrun it and kill the page. Callers
  // check the length first, so that no refused text grows the heap for good.
  function withText(text, use) {
    const bytes = Module.lengthBytesUTF8(text) + 1;
    const ptr = Module._malloc(bytes);
    if (!ptr) throw new RangeError("trelvane: no memory for a text of " + bytes + " bytes");
    try {
      Module.stringToUTF8(text, ptr, bytes);
      return use(ptr);
    } finally {
      Module._free(ptr);
    }
  }

  // Names for dump and rect are the words of a script, and take as much.
  function names(text, caller) {
    const longest = Module._trelvane_longest_script();
    if (Module.lengthBytesUTF8(text) > longest)
      throw new RangeError("trelvane." + caller + ": the names are larger than " + longest + " bytes");
    return text;
  }

  // Characters as a person counts them: one or two UTF-16 units each, so a text of more than
  // twice the limit in units is too long without counting.
  function tooLongForAField(text) {
    const longest = Module._trelvane_longest_field_text();
    return text.length > 2 * longest || Array.from(text).length > longest;
  }
  let keyboardText = ""; // what the edited field holds: a refused text leaves it so
  let editedField = "";  // the name of the field the keyboard edits, "" when none

  // A phone's keyboard covers the lower part of the page, shrinking the visual viewport: while a
  // field is edited the app moves up just far enough that the field stays above the keyboard
  // (never so far that its top leaves the screen), and back down when the keyboard goes.
  function keepFieldInView() {
    const view = window.visualViewport;
    canvas.style.transform = "";
    if (!view || !editedField) return;
    const field = window.trelvane.rect(editedField);
    if (!field) return;
    const margin = 8;
    const top = view.offsetTop + margin, bottom = view.offsetTop + view.height - margin;
    const shift = Math.min(field.y + field.height - bottom, field.y - top);
    if (shift > 0) canvas.style.transform = "translateY(" + -shift + "px)";
  }
  if (window.visualViewport) {
    window.visualViewport.addEventListener("resize", keepFieldInView);
    window.visualViewport.addEventListener("scroll", keepFieldInView);
  }

  // What the program calls (src/desktop/web/page_web.cpp).
  const page = {
    firstFrame() {
      status.remove();
      nameSteps();
      markReady();
    },
    scriptDone(id, line, error) {
      const done = pendingScripts.get(id);
      if (!done) return;
      pendingScripts.delete(id);
      done(error === null ? { ok: true } : { ok: false, line: line, error: "line " + line + ": " + error });
    },
    keyboard(show, numeric, text, field, caption) {
      editedField = show ? field : "";
      keepFieldInView();
      if (!show) {
        if (document.activeElement === keyboard) canvas.focus({ preventScroll: true });
        return;
      }
      keyboard.setAttribute("inputmode", numeric ? "decimal" : "text");
      keyboard.setAttribute("aria-label", caption);
      keyboard.value = text;
      keyboardText = text;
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
    announce(text) {
      // The same text twice in a row is read again only if the region changes in between.
      announcer.textContent = announcer.textContent === text ? text + "\u00a0" : text;
    },
    startOver() {
      // A page cannot close itself: quitting starts the app again from its start page.
      saving.then(() => location.reload());
    },
    pickProblem() {
      problemPicker().click();
    },
    shareProblem(text) {
      shareLink(text);
    },
  };

  // The canvas is one picture to a screen reader: the wizard's step arrows get buttons of
  // their own, named after their steps, that press the arrow as a tap does.
  function nameSteps() {
    const nav = document.getElementById("steps");
    for (let i = 0; i < 9; i++) {
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = "Step " + (i + 1) + ": " + Module.UTF8ToString(Module._trelvane_step_name(i));
      button.addEventListener("click", () => Module._trelvane_step(i));
      nav.appendChild(button);
    }
  }

  // A problem comes in from a picked file or from the address's #problem= fragment, and goes
  // out as such a link; nothing goes to a server. The link holds the problem file's text as
  // base64url after one character that says how: "z" deflated (deflate-raw) first, "j" as it
  // is, for a browser without CompressionStream. The app reads the text as it reads a file.
  const largestProblem = 1024 * 1024; // the app's own limit for a problem file
  const linkPrefix = "#problem=";

  function handProblem(source, text, fault) {
    ready.then(() => withText(source, (s) => withText(text, (t) => withText(fault, (f) =>
      Module._trelvane_open_problem(s, t, f)))));
  }

  let picker = null;
  function problemPicker() {
    if (picker) return picker;
    picker = document.createElement("input");
    picker.type = "file";
    picker.accept = ".json,application/json";
    picker.hidden = true;
    picker.addEventListener("change", () => {
      const file = picker.files && picker.files[0];
      picker.value = ""; // the same file picked again is read again
      if (!file) return;
      // Checked before reading: a large file is never read at all.
      if (file.size > largestProblem) {
        handProblem(file.name, "", "larger than 1 MB");
        return;
      }
      file.text().then((text) => handProblem(file.name, text, ""),
                       (e) => handProblem(file.name, "", "it could not be read (" + e.message + ")"));
    });
    document.body.appendChild(picker);
    return picker;
  }

  function base64url(bytes) {
    let binary = "";
    for (let i = 0; i < bytes.length; i += 0x8000)
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  }

  function fromBase64url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) return null;
    const binary = atob(text.replace(/-/g, "+").replace(/_/g, "/"));
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // The bytes through a compression or decompression stream, refusing more than `limit` out.
  async function throughStream(bytes, transform, limit) {
    const reader = new Blob([bytes]).stream().pipeThrough(transform).getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      size += value.length;
      if (size > limit) {
        reader.cancel();
        throw new RangeError("larger than 1 MB");
      }
      parts.push(value);
    }
    const out = new Uint8Array(size);
    let at = 0;
    for (const part of parts) { out.set(part, at); at += part.length; }
    return out;
  }

  async function problemLink(text) {
    const bytes = new TextEncoder().encode(text);
    let how = "j", data = bytes;
    if (typeof CompressionStream === "function") {
      try {
        data = await throughStream(bytes, new CompressionStream("deflate-raw"), Infinity);
        how = "z";
      } catch (e) {
        data = bytes; // a browser without deflate-raw: the plain text
      }
    }
    const address = new URL(location.href);
    address.hash = linkPrefix.slice(1) + how + base64url(data);
    return address.href;
  }

  // The problem file's text a link holds, or why there is none.
  async function problemOfLink(fragment) {
    const how = fragment.charAt(0), bytes = fromBase64url(fragment.slice(1));
    if ((how !== "z" && how !== "j") || !bytes) return { fault: "it is no problem link of this app (damaged, or cut short)" };
    let raw = bytes;
    if (how === "z") {
      if (typeof DecompressionStream !== "function") return { fault: "this browser cannot unpack a compressed link" };
      try {
        raw = await throughStream(bytes, new DecompressionStream("deflate-raw"), largestProblem);
      } catch (e) {
        return { fault: e instanceof RangeError ? "larger than 1 MB" : "it is damaged or cut short" };
      }
    } else if (raw.length > largestProblem) {
      return { fault: "larger than 1 MB" };
    }
    try {
      return { text: new TextDecoder("utf-8", { fatal: true }).decode(raw) };
    } catch (e) {
      return { fault: "it holds no text" };
    }
  }

  // The address's problem goes to the app, which opens it once the disclaimer is confirmed;
  // the address then drops it, so that it no longer names a problem that may since have changed.
  function followProblemLink() {
    if (!location.hash.startsWith(linkPrefix)) return;
    const fragment = location.hash.slice(linkPrefix.length);
    history.replaceState(null, "", location.pathname + location.search);
    problemOfLink(fragment).then((got) => handProblem("the link", got.text || "", got.fault || ""));
  }
  followProblemLink();
  window.addEventListener("hashchange", followProblemLink);

  async function shareLink(text) {
    const link = await problemLink(text);
    let error = "";
    try {
      await navigator.clipboard.writeText(link);
    } catch (e) {
      error = (e && e.message) || String(e);
    }
    // A phone's share sheet too; it says itself whether the link went anywhere.
    let sheet = false;
    if (typeof navigator.share === "function") {
      sheet = true;
      navigator.share({ title: "Trelvane: a beam problem", url: link }).catch(() => {});
    }
    if (!error || !sheet) withText(error, (e) => Module._trelvane_problem_link_handed_on(e));
  }

  keyboard.addEventListener("input", () => {
    if (tooLongForAField(keyboard.value)) {
      console.warn("trelvane: a text of " + keyboard.value.length + " characters is more than a field takes");
      keyboard.value = keyboardText;
      Module._trelvane_field_text_refused();
      return;
    }
    keyboardText = keyboard.value;
    withText(keyboardText, (ptr) => Module._trelvane_keyboard_text(ptr));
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
        const script = String(text);
        const longest = Module._trelvane_longest_script();
        if (Module.lengthBytesUTF8(script) > longest) {
          resolve({ ok: false, line: 0, error: "the script is larger than " + longest + " bytes" });
          return;
        }
        const id = nextScript++;
        pendingScripts.set(id, resolve);
        try {
          withText(script, (ptr) => Module._trelvane_run(id, ptr));
        } catch (e) {
          pendingScripts.delete(id);
          throw e;
        }
      }));
    },
    dump(parents) {
      const list = Array.isArray(parents) ? parents : parents ? [parents] : [];
      const ptr = withText(names(list.join("\n"), "dump"), (p) => Module._trelvane_dump(p));
      return JSON.parse(takeString(ptr));
    },
    rect(name) {
      const ptr = withText(names(String(name), "rect"), (p) => Module._trelvane_rect(p));
      const r = JSON.parse(takeString(ptr));
      if (!r) return null;
      const box = canvas.getBoundingClientRect();
      const sx = box.width / canvas.width, sy = box.height / canvas.height;
      return { x: box.left + r[0] * sx, y: box.top + r[1] * sy, width: r[2] * sx, height: r[3] * sy };
    },
    captions() {
      const list = JSON.parse(takeString(Module.ccall("trelvane_captions", "number", [], [])));
      const box = canvas.getBoundingClientRect();
      const sx = box.width / canvas.width, sy = box.height / canvas.height;
      return list.map((r) => ({ x: box.left + r[0] * sx, y: box.top + r[1] * sy, width: r[2] * sx, height: r[3] * sy }));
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
