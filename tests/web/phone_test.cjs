// The page in headless Chromium as a phone (412 x 915 CSS px at 2.625 device pixels per CSS
// pixel, touch): confirms the disclaimer with a real tap, walks the wizard to the results with
// real swipes, taps and typing into the phone keyboard's input, checks the results against the
// native build's dump of the same steps, the touch sizes, clear controls and fitting text of
// every screen it passes, that the disclaimer is remembered across a reload, that the picture is
// sharp and not blank, that links go through window.open, that escape closes what is open and
// never restarts the page, that the page uses its own links file, that the edited field stays
// above the phone's keyboard, and that the offline copy serves the page once its server is gone; that the diagrams page opens,
// follows its slider dragged by a finger and closes, and that Export downloads the native
// build's table and a picture; in a desktop browser, that a click and the keyboard fill a
// field; that a paste of 2 MB or a long text through window.trelvane leaves the page running;
// and that problems with the stored preferences show on the console.
//   node tests/web/phone_test.cjs NATIVE_BINARY      (serves build/web/ itself on 127.0.0.1)
"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { drag, launch, phone, serve } = require("./browser.cjs");

const root = path.resolve(__dirname, "../..");
const native = path.resolve(process.argv[2] || path.join(root, "build/ci/src/trelvane"));
const minTouch = 48; // dp: every control, the wizard's step arrows too

let passed = 0;
let failed = 0;
function check(ok, what, detail) {
  if (ok) passed++;
  else failed++;
  console.log((ok ? "ok   " : "FAIL ") + what + (ok || detail === undefined ? "" : ": " + detail));
}

// [SECTION] Touch input as a phone sends it

async function tapAt(page, rect) {
  await page.touchscreen.tap(rect.x + rect.width / 2, rect.y + rect.height / 2);
}

// Waits until the app's own clock has gone `seconds` on: its animations and timers run on it,
// and on a loaded machine it runs behind the wall clock (a frame counts at most 0.25 s).
async function appWait(page, seconds) {
  const time = () => page.evaluate(() => window.trelvane.dump([]).time);
  const start = await time();
  const until = Date.now() + 60000;
  while ((await time()) - start < seconds && Date.now() < until) await page.waitForTimeout(30);
}

// The named widget's rect once it is on the screen and has held still for a tenth of a second
// of the app's own time (a sheet or a page may still be sliding in on a slow machine); null
// when it never shows within `ms`.
async function settledRect(page, name, ms = 10000) {
  const until = Date.now() + ms;
  let since = null;
  while (Date.now() < until) {
    const now = await page.evaluate((n) => ({ rect: window.trelvane.rect(n), time: window.trelvane.dump([]).time }), name);
    const same = since && now.rect && JSON.stringify(now.rect) === JSON.stringify(since.rect);
    if (!same) since = now;
    else if (now.time - since.time >= 0.1) return now.rect;
    await page.waitForTimeout(30);
  }
  return null;
}

async function tap(page, name) {
  const rect = await settledRect(page, name);
  if (!rect) throw new Error("nothing named " + name + " on the screen");
  await tapAt(page, rect);
  await appWait(page, 0.15);
}

async function swipeLeft(page, cdp) {
  await drag(page, cdp, [0.85, 0.5], [0.15, 0.5], 250);
  await appWait(page, 0.9);
}

// Taps a field, checks the phone keyboard's input took the focus with the right inputmode,
// types on it and presses its Done key.
async function typeInto(page, field, text, mode) {
  await tap(page, field);
  await page.waitForFunction(() => document.activeElement.id === "keyboard", null, { timeout: 5000, polling: 50 })
    .catch(() => {}); // the check below says what took the focus instead
  const focus = await page.evaluate(() => ({ id: document.activeElement.id, mode: document.activeElement.getAttribute("inputmode") }));
  check(focus.id === "keyboard" && focus.mode === mode, "tapping " + field + " brings up the " + mode + " keyboard",
        JSON.stringify(focus));
  await page.keyboard.type(text, { delay: 30 });
  await page.keyboard.press("Enter");
  await appWait(page, 0.2);
}

// [SECTION] What every screen must offer a finger

// Touch sizes, controls clear of each other, and text that fits, as drawn on the phone.
async function checkTouchSizes(page, screen) {
  const found = await page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return window.trelvane.controls().map((name) => ({ name: name, rect: window.trelvane.rect(name) }))
      .filter((c) => c.rect && c.rect.x >= b.left - 1 && c.rect.y >= b.top - 1 &&
                     c.rect.x + c.rect.width <= b.right + 1 && c.rect.y + c.rect.height <= b.bottom + 1);
  });
  const small = found.filter((c) => {
    return c.rect.height < minTouch - 0.5 || c.rect.width < minTouch - 0.5;
  });
  check(found.length > 0 && small.length === 0, "every control on the " + screen + " meets its touch size",
        small.map((c) => c.name + " " + c.rect.width.toFixed(0) + "x" + c.rect.height.toFixed(0)).join(", "));
  // Two controls over each other take each other's taps, unless one holds the other.
  const overlaps = (a, b) => a.x < b.x + b.width - 1 && b.x < a.x + a.width - 1 && a.y < b.y + b.height - 1 &&
                             b.y < a.y + a.height - 1;
  const holds = (a, b) => a.x <= b.x + 1 && a.y <= b.y + 1 && a.x + a.width >= b.x + b.width - 1 &&
                          a.y + a.height >= b.y + b.height - 1;
  const covered = [];
  for (let i = 0; i < found.length; i++)
    for (let j = i + 1; j < found.length; j++) {
      const a = found[i].rect, b = found[j].rect;
      if (overlaps(a, b) && !holds(a, b) && !holds(b, a)) covered.push(found[i].name + " / " + found[j].name);
    }
  check(covered.length === 0, "no two controls on the " + screen + " cover each other", covered.join(", "));
  const crowded = await page.evaluate(() => window.trelvane.crowded());
  check(crowded.length === 0, "every text on the " + screen + " fits its widget", crowded.join(", "));
}

// [SECTION] The walk, in the browser and natively

const steps = [
  { screen: "material screen", browser: async (p) => tap(p, "Button_steel"), script: "click Button_steel" },
  { screen: "cross-section screen", browser: async (p) => tap(p, "Button_shape_i"), script: "click Button_shape_i" },
  { screen: "dimensions screen", browser: async (p) => {
      await typeInto(p, "InputField_breedte", "10", "decimal");
      await typeInto(p, "InputField_hoogte", "20", "decimal");
      await typeInto(p, "InputField_dikte", "1", "decimal");
    }, script: "type InputField_breedte 10\ntype InputField_hoogte 20\ntype InputField_dikte 1" },
  { screen: "length screen", browser: async (p) => typeInto(p, "InputField_length", "2", "decimal"),
    script: "type InputField_length 2" },
  { screen: "loads screen", browser: async (p) => {
      await tap(p, "Button_add_force");
      await tap(p, "Button_force_end");
      await typeInto(p, "Sub-menu-force-end-of-beam(Clone)/InputField_endforce", "5", "decimal");
      await p.evaluate(() => window.trelvane.run('select "Sub-menu-force-end-of-beam(Clone)/Dropdown_endforce" KN'));
    }, script: 'click Button_add_force\nclick Button_force_end\ntype "Sub-menu-force-end-of-beam(Clone)/InputField_endforce" 5\n' +
               'select "Sub-menu-force-end-of-beam(Clone)/Dropdown_endforce" KN' },
];

function nativeDump() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "trelvane-phone-"));
  const script = ["wait 3.6", "click Button_disclaimer_confirm", "click Button_menu", "wait 0.6"];
  for (const s of steps) script.push("swipe left", "wait 0.6", s.script);
  script.push("swipe left", "wait 2", "dump walk.json parentsim", "export walk.csv");
  fs.writeFileSync(path.join(dir, "walk.script"), script.join("\n") + "\n");
  execFileSync(native, ["--headless", "--quiet", "--prefs", "prefs", "--script", "walk.script"], { cwd: dir });
  const dump = JSON.parse(fs.readFileSync(path.join(dir, "walk.json"), "utf8"));
  const csv = fs.readFileSync(path.join(dir, "walk.csv"), "utf8");
  fs.rmSync(dir, { recursive: true, force: true });
  return { dump: dump, csv: csv };
}

// The results a person reads: every label, and where each slice ended up. The menu's "Rate the
// app" is no result: the page leaves it out without a store page's web address, and the labels
// after it are numbered as if it were not there.
function results(dump) {
  const slices = (dump.children.parentsim || []).map((s) => s.position);
  const labels = {}, seen = {};
  for (const [key, value] of Object.entries(dump.labels)) {
    if (value === "Rate the app") continue;
    const name = key.replace(/#\d+$/, "");
    const k = seen[name] || 0;
    seen[name] = k + 1;
    labels[k ? name + "#" + k : name] = value;
  }
  return { labels: labels, slices: slices };
}

function firstDifference(a, b) {
  for (const key of new Set([...Object.keys(a.labels), ...Object.keys(b.labels)]))
    if (a.labels[key] !== b.labels[key]) return key + ": " + JSON.stringify(a.labels[key]) + " vs " + JSON.stringify(b.labels[key]);
  if (JSON.stringify(a.slices) !== JSON.stringify(b.slices)) return "slice positions differ (" + a.slices.length + " vs " + b.slices.length + " slices)";
  return null;
}

async function waitFor(page, condition, arg, what, ms = 10000) {
  try {
    await page.waitForFunction(condition, arg, { timeout: ms, polling: 100 });
    return true;
  } catch (e) {
    check(false, what, "timed out");
    return false;
  }
}

// [SECTION] The diagrams page and the export, by touch

const verticalBlue = [33, 107, 199]; // the vertical plane's curves
const sliderGreen = [86, 183, 148];

// In a screenshot, the pixels of each colour inside `rect` (CSS px): how many, and at which
// fraction of the rect's width the column holding most of them stands.
async function coloursIn(page, rect, colours) {
  const png = (await page.screenshot()).toString("base64");
  return page.evaluate(async ({ png, rect, colours }) => {
    const bitmap = await createImageBitmap(await (await fetch("data:image/png;base64," + png)).blob());
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = c.getContext("2d");
    g.drawImage(bitmap, 0, 0);
    const k = devicePixelRatio;
    const x0 = Math.round(rect.x * k), y0 = Math.round(rect.y * k);
    const w = Math.round(rect.width * k), h = Math.round(rect.height * k);
    const data = g.getImageData(x0, y0, w, h).data;
    const out = {};
    for (const [name, rgb] of Object.entries(colours)) {
      const columns = new Array(w).fill(0);
      let count = 0;
      for (let y = 0; y < h; y++)
        for (let x = 0; x < w; x++) {
          const i = 4 * (y * w + x);
          if (Math.abs(data[i] - rgb[0]) + Math.abs(data[i + 1] - rgb[1]) + Math.abs(data[i + 2] - rgb[2]) < 40) {
            count++;
            columns[x]++;
          }
        }
      const best = columns.indexOf(Math.max(...columns));
      out[name] = { count: count, column: (best + 0.5) / w };
    }
    return out;
  }, { png, rect, colours });
}

async function rectOf(page, name) {
  return page.evaluate((n) => window.trelvane.rect(n), name);
}

// On the results screen: the diagrams page opens by a tap, shows both planes' curves, follows
// its slider dragged by a finger and closes; Export offers the table and the picture as
// downloads, the table the same as the native build's export of the same steps.
async function diagramsAndExport(page, cdp, nativeCsv) {
  // The summary shows its bar alone, which leaves the beam in view; a tap opens the details.
  const shown = (want) => window.trelvane.rect("Text_summary_reactions") !== null === want;
  check((await rectOf(page, "Text_summary_reactions")) === null,
        "the results summary shows its bar alone at first");
  await tap(page, "Button_summary");
  if (await waitFor(page, shown, true, "a tap on the summary's bar opens its details"))
    check(true, "a tap on the summary's bar opens its details");
  await tap(page, "Button_summary");
  if (await waitFor(page, shown, false, "a second tap shuts them")) check(true, "a second tap shuts them");

  await tap(page, "Button_diagrams");
  await appWait(page, 0.4);
  const plot = await rectOf(page, "Plot_deflection");
  check(plot !== null, "a tap on Diagrams opens the diagrams page");
  if (!plot) return;
  await checkTouchSizes(page, "diagrams page");
  // The walk's end force bends the beam in the vertical plane only: the sideways curve lies on
  // the plot's zero line.
  const curves = await coloursIn(page, plot, { y: verticalBlue });
  check(curves.y.count > 200, "the deflection plot shows the bent beam's curve", JSON.stringify(curves));

  // A finger drags the slider from its knob at the free end to 30 % of its track.
  const slider = await rectOf(page, "Slider_diagrams");
  const box = await page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return { x: b.left, y: b.top, width: b.width, height: b.height };
  });
  const knob = 0.42 * slider.height; // the knob's radius: the track ends that far in
  const track = (f) => slider.x + knob + f * (slider.width - 2 * knob);
  const rowY = (slider.y + slider.height / 2 - box.y) / box.height;
  await drag(page, cdp, [(track(1) - box.x) / box.width, rowY], [(track(0.3) - box.x) / box.width, rowY], 400);
  await appWait(page, 0.4);
  const where = await page.evaluate(() => window.trelvane.dump([]).labels.Text_diagrams_position);
  const lengthMm = 2000; // the walk's length of 2 m
  check(Math.abs(parseFloat(where) - 0.3 * lengthMm) < 0.05 * lengthMm,
        "dragging the slider moves its place label to 30 % of the beam", JSON.stringify(where));
  const after = await coloursIn(page, plot, { slider: sliderGreen });
  check(after.slider.count > 100 && Math.abs(after.slider.column - 0.3) < 0.03, "the slider's line on the plot follows the finger",
        JSON.stringify(after.slider));

  await tap(page, "Button_close_diagrams");
  await appWait(page, 0.3);
  check((await rectOf(page, "Plot_deflection")) === null && (await rectOf(page, "Button_export")) !== null,
        "the close button goes back to the results");

  // Export: the browser is offered the table and the picture.
  const downloads = [];
  page.on("download", (d) => downloads.push(d));
  await tap(page, "Button_export");
  for (let i = 0; i < 100 && downloads.length < 2; i++) await page.waitForTimeout(100);
  const offered = downloads.length;
  const files = {};
  for (const d of downloads) files[path.extname(d.suggestedFilename())] = { name: d.suggestedFilename(), bytes: fs.readFileSync(await d.path()) };
  check(offered === 2 && files[".csv"] && files[".png"], "Export offers a CSV and a PNG as downloads",
        downloads.map((d) => d.suggestedFilename()).join(", "));
  if (files[".png"])
    check(files[".png"].bytes.subarray(1, 4).toString() === "PNG" && files[".png"].bytes.length > 10000,
          "the downloaded picture is a PNG", files[".png"].bytes.length + " bytes");
  if (files[".csv"]) {
    const table = (text) => {
      const lines = text.split("\n").filter((l) => l !== "");
      const body = lines.filter((l) => !l.startsWith("#"));
      return { header: body[0], rows: body.length - 1, text: text };
    };
    const got = table(files[".csv"].bytes.toString("utf8")), want = table(nativeCsv);
    check(got.header === want.header && got.header.startsWith("x_m,deflection_y_m"),
          "the downloaded CSV has the native export's columns", got.header + " vs " + want.header);
    check(got.rows === want.rows && got.rows > 1, "the downloaded CSV has a row per slice and the clamp's",
          got.rows + " rows vs " + want.rows);
    check(got.text === want.text, "the downloaded CSV is the native export of the same steps");
  }
}

// [SECTION] The test

// A desktop browser: a mouse click into a field, the desktop keyboard's typing and Enter.
async function desktopKeyboard(browser) {
  const server = await serve(path.join(root, "build/web"));
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  try {
    await page.goto("http://127.0.0.1:" + server.address().port + "/");
    const walked = await page.evaluate(() => window.trelvane.run(
      "wait 3.6\nclick Button_disclaimer_confirm\nclick Button_menu\nwait 0.6\nswipe left\nwait 0.6\n" +
      "swipe left\nwait 0.6\nswipe left\nwait 0.6"));
    const r = await page.evaluate(() => window.trelvane.rect("InputField_breedte"));
    if (!walked.ok || !r) throw new Error("the dimensions screen is not there: " + JSON.stringify(walked));
    await page.mouse.click(r.x + r.width / 2, r.y + r.height / 2);
    await appWait(page, 0.2);
    await page.keyboard.type("12.5", { delay: 30 });
    await page.keyboard.press("Enter");
    await appWait(page, 0.2);
    const shown = await page.evaluate(() => window.trelvane.dump([]).labels.Text_breedte);
    check(shown === "12.5", "in a desktop browser a click and the keyboard fill a field", JSON.stringify(shown));
  } finally {
    await context.close();
    server.close();
  }
}

// Long texts from the page, the size of a big paste, never reach the program's stack: a field
// refuses 2 MB from the phone keyboard and keeps its text, the test interface takes 2 MB and
// refuses what a script may not hold, and the page runs on.
async function longTexts(browser) {
  const server = await serve(path.join(root, "build/web"));
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  try {
    await page.goto("http://127.0.0.1:" + server.address().port + "/");
    // The phone's shape is told first; its message would hold the swipes.
    const walked = await page.evaluate(() => window.trelvane.run(
      "wait 3.6\nclick Button_disclaimer_confirm\ncall helpquitbtn\nclick Button_menu\nwait 0.6\nswipe left\nwait 0.6\n" +
      "swipe left\nwait 0.6\nswipe left\nwait 0.6"));
    if (!walked.ok) throw new Error("the dimensions screen is not there: " + JSON.stringify(walked));
    const before = await page.evaluate(() => window.trelvane.dump([]).labels.Text_breedte);
    await tap(page, "InputField_breedte");
    await page.waitForFunction(() => document.activeElement.id === "keyboard", null, { timeout: 5000, polling: 50 });
    await page.keyboard.insertText("7".repeat(2 << 20)); // a paste of 2 MB
    await appWait(page, 0.5);
    const refused = await page.evaluate(() => ({
      input: document.getElementById("keyboard").value.length,
      help: window.trelvane.dump([]).help,
    }));
    check(refused.input < 10 && refused.help.shown && refused.help.header === "Text too long",
          "a field refuses a paste of 2 MB with a message", JSON.stringify(refused).slice(0, 300));
    await page.keyboard.press("Enter");
    await appWait(page, 0.3);
    const after = await page.evaluate(() => window.trelvane.dump([]).labels.Text_breedte);
    check(after === before, "the field keeps its text after the refused paste", JSON.stringify([before, after]));

    const calls = await page.evaluate(async () => {
      const t = window.trelvane, big = "x".repeat(2 << 20);
      const out = {};
      out.run = await t.run("# " + big + "\nwait 0.1");
      out.rect = t.rect(big);
      out.dump = typeof t.dump([big]).time;
      out.tooLong = await t.run("#".repeat(17 << 20));
      try { t.rect("y".repeat(17 << 20)); out.rectTooLong = "no error"; } catch (e) { out.rectTooLong = e.message; }
      out.after = await t.run("wait 0.1");
      return out;
    });
    check(calls.run.ok && calls.rect === null && calls.dump === "number",
          "run, rect and dump take texts of 2 MB", JSON.stringify(calls));
    check(!calls.tooLong.ok && /larger than 16777216 bytes/.test(calls.tooLong.error) &&
          /larger than 16777216 bytes/.test(calls.rectTooLong),
          "run and rect refuse a text longer than a script may be, with a message", JSON.stringify(calls));
    await appWait(page, 0.3);
    check(calls.after.ok && errors.length === 0, "the page runs on after the long texts", errors.join("; "));
  } finally {
    await context.close();
    server.close();
  }
}

// Problems with the preferences in the browser's storage are warned of on the console, as the
// desktop app writes them to its terminal: a damaged file, and a read-only one, which is kept.
async function preferenceProblems(browser) {
  const server = await serve(path.join(root, "build/web"));
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const console_ = [];
  page.on("console", (m) => console_.push(m.text()));
  const store = (text, mode) => page.evaluate(async ({ text, mode }) => {
    Module.FS.writeFile("/prefs/preferences", text);
    Module.FS.chmod("/prefs/preferences", mode);
    await new Promise((resolve) => Module.FS.syncfs(false, resolve));
  }, { text, mode });
  try {
    await page.goto("http://127.0.0.1:" + server.address().port + "/");
    await page.evaluate(() => window.trelvane.ready);
    await store("not preferences\n", 0o644);
    await page.reload();
    await page.evaluate(() => window.trelvane.ready);
    check(console_.some((l) => l.includes("preferences: /prefs/preferences is not a preferences file")),
          "a damaged preferences store is warned of on the console", console_.join(" | ").slice(0, 400));

    const kept = "trelvane-preferences 1\nother=1\n";
    await store(kept, 0o444);
    await page.reload();
    await page.evaluate(() => window.trelvane.ready);
    const confirmed = await page.evaluate(() => window.trelvane.run("wait 3.6\nclick Button_disclaimer_confirm"));
    const now = await page.evaluate(() => Module.FS.readFile("/prefs/preferences", { encoding: "utf8" }));
    check(confirmed.ok && now === kept &&
          console_.some((l) => l.includes("/prefs/preferences is read-only; the change is kept for this run only")),
          "a read-only preferences store is kept as it is, and the console says so", JSON.stringify(now));
  } finally {
    await context.close();
    server.close();
  }
}

// [SECTION] A good citizen: escape, the links, the keyboard

// Walks a fresh phone page to the wizard's screen `screen` by a script; returns the page.
async function pageOnScreen(context, url, screen) {
  const page = await context.newPage();
  await page.goto(url);
  const walked = await page.evaluate((n) => window.trelvane.run(
    "wait 3.6\nclick Button_disclaimer_confirm\ncall helpquitbtn\nclick Button_menu\nwait 0.6\nclick arrow0" + n + "/Button_arrow\nwait 0.8"), screen);
  if (!walked.ok) throw new Error("screen " + screen + " is not there: " + JSON.stringify(walked));
  return page;
}

// Part of the canvas as the screen shows it, for telling whether something is drawn over it.
async function pixelsOf(page, rect) {
  return page.screenshot({ clip: { x: rect.x, y: rect.y, width: rect.width, height: rect.height } });
}

// The escape key never restarts the page: it closes the drop-down list, the keyboard's edit or
// the main menu, and with nothing open it does nothing; the typed length stays throughout.
async function escapeKeepsTheProblem(browser, url) {
  const context = await browser.newContext(phone);
  try {
    const page = await pageOnScreen(context, url, 4);
    await typeInto(page, "InputField_length", "2", "decimal");
    await page.evaluate(() => { window.sameDocument = true; });
    const length = () => page.evaluate(() => window.trelvane.dump([]).labels.Text_length);
    const unit = await settledRect(page, "Dropdown_unit_length");
    // The list opens right under the field, or right over it when there is no room below.
    const sides = [{ x: unit.x, y: unit.y + unit.height + 4, width: unit.width, height: 120 },
                   { x: unit.x, y: Math.max(0, unit.y - 124), width: unit.width, height: 120 }];
    const shot = () => Promise.all(sides.map((r) => pixelsOf(page, r)));
    const same = (a, b) => a.every((p, i) => p.equals(b[i]));
    const before = await shot();
    await tap(page, "Dropdown_unit_length");
    await appWait(page, 0.2);
    const open = await shot();
    await page.keyboard.press("Escape");
    await appWait(page, 0.3);
    const after = await shot();
    check(!same(open, before) && same(after, before), "escape closes an open drop-down list",
          JSON.stringify({ opened: !same(open, before), closed: same(after, before) }));
    await page.keyboard.press("Escape");
    await appWait(page, 0.5);
    check(await page.evaluate(() => window.sameDocument === true) && (await length()) === "2",
          "escape with nothing open keeps the page and the typed length", await length());

    await tap(page, "InputField_length");
    await page.keyboard.type("7");
    await page.keyboard.press("Escape");
    await appWait(page, 0.3);
    const edit = await page.evaluate(() => ({ focus: document.activeElement.id, text: window.trelvane.dump([]).labels.Text_length }));
    check(edit.focus !== "keyboard" && edit.text === "2", "escape drops the keyboard's edit, the field keeps its value",
          JSON.stringify(edit));

    await tap(page, "Button_menu");
    await appWait(page, 0.6);
    const menuOpen = (await page.evaluate(() => window.trelvane.controls())).includes("Button_normal_mode");
    await page.keyboard.press("Escape");
    await appWait(page, 0.7);
    const menuAfter = (await page.evaluate(() => window.trelvane.controls())).includes("Button_normal_mode");
    check(menuOpen && !menuAfter && await page.evaluate(() => window.sameDocument === true) && (await length()) === "2",
          "escape closes the main menu and keeps the page", JSON.stringify({ menuOpen, menuAfter }));
  } finally {
    await context.close();
  }
}

// The page uses its own links file: no refusal on the console, the feedback mail goes to the
// address the file names, and without a store page's web address there is no "Rate the app"
// (a browser cannot open the store app's market: address).
async function pageLinks(browser, url) {
  const context = await browser.newContext(phone);
  try {
    const page = await context.newPage();
    const console_ = [];
    page.on("console", (m) => console_.push(m.text()));
    await page.goto(url);
    await page.evaluate(() => window.trelvane.ready);
    await page.evaluate(() => window.trelvane.run("wait 3.6\nclick Button_disclaimer_confirm\nwait 0.6"));
    const file = fs.readFileSync(path.join(root, "data/links.conf"), "utf8");
    const address = /^feedback_address\s*=\s*(\S+)/m.exec(file)[1];
    const storePage = /^store_page_url\s*=\s*(\S+)/m.exec(file);
    await page.evaluate(() => {
      window.openedLinks = [];
      window.open = (u) => { window.openedLinks.push(String(u)); return null; };
    });
    const controls = await page.evaluate(() => window.trelvane.controls());
    await tap(page, "Button_feedback");
    const opened = await page.evaluate(() => window.openedLinks);
    check(!console_.some((l) => /links\.conf.*not used/.test(l)), "the page's own links file is used",
          console_.filter((l) => /links/.test(l)).join(" | "));
    check(opened.length === 1 && opened[0].startsWith("mailto:" + address + "?"),
          "the feedback mail goes to the address of the page's links file", JSON.stringify(opened));
    check(controls.includes("Button_feedback") && controls.includes("Button_rate") === (storePage !== null),
          "Rate the app is offered only with a store page's web address", JSON.stringify(controls));
  } finally {
    await context.close();
  }
}

// A phone's keyboard shrinks the visual viewport (emulated here: the page reads its height and
// hears its resize): the field being edited, the third force's, stays above it.
async function fieldAboveTheKeyboard(browser, url) {
  const context = await browser.newContext(phone);
  try {
    const page = await pageOnScreen(context, url, 5);
    for (let i = 0; i < 3; i++) {
      const added = await page.evaluate(() => window.trelvane.run("click Button_add_force\nwait 0.3\nclick Button_force_end\nwait 0.3"));
      if (!added.ok) throw new Error("no force added: " + JSON.stringify(added));
    }
    const field = "Sub-menu-force-end-of-beam(Clone)#2/InputField_endforce";
    await tap(page, field);
    await page.waitForFunction(() => document.activeElement.id === "keyboard", null, { timeout: 5000, polling: 50 });
    const keys = 340; // CSS px of a phone keyboard
    const visible = await page.evaluate((h) => {
      const view = window.visualViewport;
      const height = window.innerHeight - h;
      Object.defineProperty(view, "height", { configurable: true, get: () => height });
      view.dispatchEvent(new Event("resize"));
      return height;
    }, keys);
    await appWait(page, 0.2);
    const r = await page.evaluate((n) => window.trelvane.rect(n), field);
    check(r && r.y >= 0 && r.y + r.height <= visible, "the edited third force row stays above the phone's keyboard",
          JSON.stringify({ field: r, visible }));
    await page.keyboard.type("3");
    await page.keyboard.press("Enter");
    await appWait(page, 0.3);
    const done = await page.evaluate((n) => ({ rect: window.trelvane.rect(n), shift: document.getElementById("canvas").style.transform }), field);
    check(done.shift === "", "the page moves back once the keyboard is done", JSON.stringify(done));
  } finally {
    await context.close();
  }
}

// [SECTION] A clear way through, on the smallest phone (360 x 640)

// The step arrows keep 48 px there, each has a name a screen reader finds and presses, and the
// page's live region reads the step, a help message and the results' verdict; the phone
// keyboard's input is named after the field it edits.
async function wayThrough(browser) {
  const server = await serve(path.join(root, "build/web"));
  const context = await browser.newContext({ ...phone, viewport: { width: 360, height: 640 }, deviceScaleFactor: 3 });
  const page = await context.newPage();
  const said = () => page.evaluate(() => document.getElementById("announce").textContent.trim());
  try {
    await page.goto("http://127.0.0.1:" + server.address().port + "/");
    await page.evaluate(() => window.trelvane.ready);
    const walked = await page.evaluate(() => window.trelvane.run("wait 3.6\nclick Button_disclaimer_confirm\nclick Button_menu\nwait 0.6"));
    if (!walked.ok) throw new Error("the wizard is not there: " + JSON.stringify(walked));
    const arrows = await page.evaluate(() => window.trelvane.controls().filter((n) => n.startsWith("Button_arrow"))
      .map((n) => window.trelvane.rect(n)));
    const small = arrows.filter((r) => r.width < minTouch - 0.5 || r.height < minTouch - 0.5);
    check(arrows.length >= 5 && small.length === 0, "the step arrows are at least 48 px on a 360 px phone",
          JSON.stringify(arrows.map((r) => [r.width.toFixed(1), r.height.toFixed(1)])));

    const named = page.getByRole("button", { name: "Step 4: Dimensions" });
    check((await named.count()) === 1, "each step arrow has a name a screen reader finds");
    await named.evaluate((b) => b.click());
    await appWait(page, 0.7);
    const step = await page.evaluate(() => window.trelvane.dump([]).fields.currentswipescreen);
    check(step === 3 && (await said()) === "Step 4: Dimensions", "pressing it goes to its step, and the live region reads the step",
          JSON.stringify([step, await said()]));

    await tap(page, "InputField_breedte");
    const caption = await page.evaluate(() => document.getElementById("keyboard").getAttribute("aria-label"));
    check(caption === "Width", "the phone keyboard's input is named after the field it edits", JSON.stringify(caption));
    await page.keyboard.press("Enter");
    await appWait(page, 0.2);

    await page.evaluate(() => window.trelvane.run("click swipe03/Button_help\nwait 0.6"));
    const help = await page.evaluate(() => window.trelvane.dump([]).help);
    check(help.shown && (await said()).startsWith(help.header), "the live region reads a help message as it opens",
          JSON.stringify([help.header, await said()]));

    await page.evaluate(() => window.trelvane.run("call helpquitbtn\nwait 0.6\nclick arrow06/Button_arrow\nwait 2"));
    const verdict = await page.evaluate(() => window.trelvane.dump([]).labels.Text_summary_utilisation);
    check(verdict && verdict !== "-" && (await said()) === verdict, "the live region reads the verdict of a calculation",
          JSON.stringify([verdict, await said()]));
  } finally {
    await context.close();
    server.close();
  }
}

// [SECTION] US customary units, switched by a tap on the settings page

// The units setting, switched on by a real tap on the settings page opened from the drawer
// (which slides away for it), and the page must offer a finger every one of its controls; then a beam entered in US units reads
// its results card in ft and in, as the native build's dump of the same steps does.
async function usUnits(browser) {
  const server = await serve(path.join(root, "build/web"));
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const beam = [
    "swipe left", "wait 0.6", "click Button_steel", "swipe left", "wait 0.6",
    "swipe left", "wait 0.6", "type InputField_breedte 2", "select Dropdown_unit_breedte in",
    "type InputField_hoogte 4", "select Dropdown_unit_hoogte in", "swipe left", "wait 0.6",
    "type InputField_length 5", "select Dropdown_unit_length ft", "swipe left", "wait 0.6",
    "click Button_add_force", "click Button_force_end",
    'type "Sub-menu-force-end-of-beam(Clone)/InputField_endforce" 1',
    'select "Sub-menu-force-end-of-beam(Clone)/Dropdown_endforce" kip', "swipe left", "wait 1.5"];
  const card = ["Text_location", "Text_deflection_y", "Text_mass", "Text_volume", "Text_sigma_yield"];
  try {
    await page.goto("http://127.0.0.1:" + server.address().port + "/");
    await page.evaluate(() => window.trelvane.ready);
    const started = await page.evaluate(() => window.trelvane.run("wait 3.6\nclick Button_disclaimer_confirm\ncall helpquitbtn"));
    if (!started.ok) throw new Error("the disclaimer did not close: " + JSON.stringify(started));
    // The drawer is out once the disclaimer is confirmed (and the tall phone's aspect message shut).
    await tap(page, "Button_settings");
    await appWait(page, 0.7);
    await checkTouchSizes(page, "settings page");
    await tap(page, "Toggle_us_units");
    const set = await page.evaluate(() => window.trelvane.dump([]));
    check(set.fields.us_units === true && set.preferences.Usunitssave1 === 1,
          "a tap on the units toggle chooses US customary units and keeps them",
          JSON.stringify([set.fields.us_units, set.preferences.Usunitssave1]));
    await tap(page, "Button_close_settings");
    await appWait(page, 0.7);
    const walked = await page.evaluate((s) => window.trelvane.run(s), beam.join("\n"));
    if (!walked.ok) throw new Error("the US beam was not entered: " + JSON.stringify(walked));
    const shown = (await page.evaluate(() => window.trelvane.dump([]))).labels;

    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "trelvane-phone-us-"));
    const script = ["wait 3.6", "click Button_disclaimer_confirm", "click Button_settings", "wait 0.6", "toggle Toggle_us_units on", "click Button_close_settings",
                    "wait 0.6", ...beam, "dump us.json"];
    fs.writeFileSync(path.join(dir, "us.script"), script.join("\n") + "\n");
    execFileSync(native, ["--headless", "--quiet", "--prefs", "prefs", "--script", "us.script"], { cwd: dir });
    const expected = JSON.parse(fs.readFileSync(path.join(dir, "us.json"), "utf8")).labels;
    fs.rmSync(dir, { recursive: true, force: true });
    const differ = card.filter((k) => shown[k] !== expected[k]);
    check(differ.length === 0 && / ft$/.test(shown.Text_location) && / in$/.test(shown.Text_deflection_y),
          "the results card reads in ft and in, as the native dump of the same steps",
          JSON.stringify(card.map((k) => [k, shown[k], expected[k]])));
  } finally {
    await context.close();
    server.close();
  }
}

// [SECTION] Readable captions, placeholders and drop-down rows on two phones

// WCAG relative luminance and contrast of 8-bit colours, as the page's pixels give them.
function luminance(c) {
  const lin = (v) => { v /= 255; return v <= 0.04045 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c[0]) + 0.7152 * lin(c[1]) + 0.0722 * lin(c[2]);
}
function contrast(a, b) {
  const la = luminance(a), lb = luminance(b);
  return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
}

// The device pixels of `rect` (CSS px) in a screenshot: width, height and rows of [r, g, b].
async function pixelsIn(page, rect) {
  const png = (await page.screenshot()).toString("base64");
  return page.evaluate(async ({ png, rect }) => {
    const bitmap = await createImageBitmap(await (await fetch("data:image/png;base64," + png)).blob());
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = c.getContext("2d");
    g.drawImage(bitmap, 0, 0);
    const k = devicePixelRatio;
    const x0 = Math.max(0, Math.round(rect.x * k)), y0 = Math.max(0, Math.round(rect.y * k));
    const w = Math.min(bitmap.width - x0, Math.round(rect.width * k)), h = Math.min(bitmap.height - y0, Math.round(rect.height * k));
    const data = g.getImageData(x0, y0, w, h).data;
    const rows = [];
    for (let y = 0; y < h; y++) {
      const row = [];
      for (let x = 0; x < w; x++) row.push([data[4 * (y * w + x)], data[4 * (y * w + x) + 1], data[4 * (y * w + x) + 2]]);
      rows.push(row);
    }
    return { w, h, rows, k };
  }, { png, rect });
}

// A text drawn on a background inside `rect`: the background is the colour most pixels have,
// the text the pixel that stands out most from it; its height counts the rows holding pixels
// at 3 : 1 or more from the background, in CSS px.
async function textOn(page, rect) {
  const p = await pixelsIn(page, rect);
  const counts = new Map();
  for (const row of p.rows) for (const c of row) { const key = c.join(","); counts.set(key, (counts.get(key) || 0) + 1); }
  const background = [...counts.entries()].sort((a, b) => b[1] - a[1])[0][0].split(",").map(Number);
  let best = 1, top = -1, bottom = -1;
  p.rows.forEach((row, y) => {
    for (const c of row) {
      const r = contrast(c, background);
      best = Math.max(best, r);
      if (r >= 3) { if (top < 0) top = y; bottom = y; }
    }
  });
  return { background, contrast: best, height: top < 0 ? 0 : (bottom - top + 1) / p.k };
}

// A caption inside `rect`: its ink is the darkest pixel (the captions' ink is dark), what it is
// read on the colour most pixels have; its height counts the rows holding the ink's colour at
// 3 : 1 or more from what it is read on (letters that do not stand out are not read), in CSS px.
async function captionIn(page, rect) {
  const p = await pixelsIn(page, rect);
  const counts = new Map();
  let ink = [255, 255, 255];
  for (const row of p.rows)
    for (const c of row) {
      const key = c.join(",");
      counts.set(key, (counts.get(key) || 0) + 1);
      if (luminance(c) < luminance(ink)) ink = c;
    }
  const background = [...counts.entries()].sort((a, b) => b[1] - a[1])[0][0].split(",").map(Number);
  const near = (c) => Math.abs(c[0] - ink[0]) + Math.abs(c[1] - ink[1]) + Math.abs(c[2] - ink[2]) < 60 &&
                     contrast(c, background) >= 3;
  let top = -1, bottom = -1;
  p.rows.forEach((row, y) => { if (row.some(near)) { if (top < 0) top = y; bottom = y; } });
  return { ink, background, contrast: contrast(ink, background), height: top < 0 ? 0 : (bottom - top + 1) / p.k };
}

// On the dimensions screen a steel section reads on the front view's wall at 3 : 1: the wall is
// the colour most pixels of the view have, the section the pixel in the middle of the view
// (the start section is a full square there). Goes back to the loads screen after.
async function steelSectionReads(page, where) {
  await page.evaluate(() => window.trelvane.run(["click arrow01/Button_arrow", "wait 0.6", "click Button_steel",
                                                 "click arrow03/Button_arrow", "wait 1.5"].join("\n")));
  await appWait(page, 0.3);
  const top = await rectOf(page, "Button_menu"), bar = await rectOf(page, "arrow03/Button_arrow");
  const width = await page.evaluate(() => document.getElementById("canvas").getBoundingClientRect().width);
  const view = { x: 0, y: top.y + top.height, width, height: bar.y - top.y - top.height };
  const p = await pixelsIn(page, view);
  const counts = new Map();
  for (const row of p.rows) for (const c of row) { const key = c.join(","); counts.set(key, (counts.get(key) || 0) + 1); }
  const wall = [...counts.entries()].sort((a, b) => b[1] - a[1])[0][0].split(",").map(Number);
  const section = p.rows[Math.floor(p.h / 2)][Math.floor(p.w / 2)];
  const grey = Math.max(...section) - Math.min(...section) < 20; // steel, not an orange arrow
  check(grey && contrast(section, wall) >= 3, "on " + where + " a steel section reads on the front view at 3:1",
        JSON.stringify({ section, wall, contrast: contrast(section, wall).toFixed(2) }));
  await page.evaluate(() => window.trelvane.run("click arrow05/Button_arrow\nwait 0.6"));
  await appWait(page, 0.3);
}

// On a phone of `viewport`: every force caption in the 3D view is at least 12 CSS px high at
// 4.5 : 1 at two render qualities, the placeholder of an empty field marked red and of an
// unmarked one reads at 3 : 1, and the rows of an open drop-down list are 48 CSS px apart.
async function readableOnPhone(browser, viewport, dpr) {
  const server = await serve(path.join(root, "build/web"));
  const url = "http://127.0.0.1:" + server.address().port + "/";
  const context = await browser.newContext({ ...phone, viewport, deviceScaleFactor: dpr });
  const page = await context.newPage();
  const where = viewport.width + "x" + viewport.height;
  try {
    await page.goto(url);
    await page.evaluate(() => window.trelvane.ready);
    const walked = await page.evaluate(() => window.trelvane.run([
      "wait 3.6", "click Button_disclaimer_confirm", "call helpquitbtn", "click Button_menu", "wait 0.6",
      "click arrow05/Button_arrow", "wait 0.6",
      "click Button_add_force", "click Button_force_end",
      'type "Sub-menu-force-end-of-beam(Clone)/InputField_endforce" 5',
      'select "Sub-menu-force-end-of-beam(Clone)/Dropdown_endforce" KN',
      "click Button_add_force", "click Button_force_middle",
      'type "Sub-menu-force-middle(Clone)/InputField_middleforce" 2',
      'type "Sub-menu-force-middle(Clone)/InputField_loca" 0.2', "wait 0.5"].join("\n")));
    if (!walked.ok) throw new Error("the loads screen is not there: " + JSON.stringify(walked));
    for (const quality of [0.02, 1]) {
      await page.evaluate((q) => window.trelvane.run("slide Slider_render_quality " + q + "\nwait 0.3"), quality);
      await appWait(page, 0.3);
      const view = await page.evaluate(() => {
        const b = document.getElementById("canvas").getBoundingClientRect();
        const bar = window.trelvane.rect("Button_add_force");
        return { top: b.top, bottom: bar ? bar.y : b.top + b.height * 0.4 };
      });
      const captions = (await page.evaluate(() => window.trelvane.captions()))
        .filter((r) => r.y >= view.top && r.y + r.height <= view.bottom);
      const measured = [];
      for (const r of captions) measured.push(await captionIn(page, r));
      const poor = measured.filter((m) => m.height < 12 || m.contrast < 4.5);
      check(measured.length >= 2 && poor.length === 0,
            "on " + where + " at render quality " + quality + " every force caption is 12 CSS px or more at 4.5:1",
            JSON.stringify(measured.map((m) => [m.height.toFixed(1), m.contrast.toFixed(2)])));
    }

    await steelSectionReads(page, where);

    // A force whose value is empty: the wizard refuses to go on and marks its field red.
    await page.evaluate(() => window.trelvane.run("click Button_add_force\nclick Button_force_end\nswipe left\nwait 0.6"));
    await appWait(page, 0.3);
    await page.evaluate(() => window.trelvane.run("click Button_help_close\nwait 0.3"));
    const fields = await page.evaluate(() => window.trelvane.controls().filter((n) => /InputField_endforce/.test(n)));
    const empty = fields[fields.length - 1];
    const fieldRect = await rectOf(page, empty);
    const dumped = await page.evaluate(() => window.trelvane.dump([]));
    if (fieldRect) {
      const inner = { x: fieldRect.x + 4, y: fieldRect.y + 4, width: fieldRect.width - 8, height: fieldRect.height - 8 };
      const text = await textOn(page, inner);
      check(text.background[0] > 200 && text.background[1] < 120 && text.contrast >= 3,
            "on " + where + " the placeholder of a field marked red reads at 3:1", JSON.stringify(text));
    } else {
      check(false, "on " + where + " the empty force field shows", JSON.stringify(fields) + " " + JSON.stringify(dumped.help));
    }

    // The rows of an open drop-down list: its options' texts stand a row apart.
    const unit = await rectOf(page, "Sub-menu-force-end-of-beam(Clone)/Dropdown_endforce");
    await tapAt(page, unit);
    await appWait(page, 0.3);
    // The list opens right under the field, or right over it when there is no room below.
    const top = Math.max(0, unit.y - 280);
    const column = { x: unit.x + 8, y: top, width: Math.min(60, unit.width - 16),
                     height: Math.min(viewport.height, unit.y + unit.height + 280) - top };
    const p = await pixelsIn(page, column);
    const bands = [];
    let inText = false;
    p.rows.forEach((row, y) => {
      const dark = row.some((c) => c[0] + c[1] + c[2] < 300);
      // Not the field's own caption, which the list opens beside.
      const at = top + y / p.k;
      if (dark && !inText && (at < unit.y - 2 || at > unit.y + unit.height + 2)) bands.push(at);
      inText = dark;
    });
    const gaps = [];
    for (let i = 1; i < bands.length; i++) gaps.push(bands[i] - bands[i - 1]);
    // The list's rows: its options one under the other, starting below or above the field. A
    // text's top lies lower for a word without ascenders ("g" under "kg"), so the rows' pitch is
    // the mean of the gaps between the tops of the first run of rows, not the least of them.
    const run = [];
    for (const d of gaps) {
      if (d > 20 && d < 80) run.push(d);
      else if (run.length) break;
    }
    const rows = run;
    const pitch = rows.length ? rows.reduce((a, b) => a + b, 0) / rows.length : 0;
    check(rows.length >= 3 && pitch >= 47.5, "on " + where + " the rows of an open drop-down list are 48 CSS px or more",
          JSON.stringify(gaps.map((g) => g.toFixed(1))));
  } finally {
    await context.close();
    server.close();
  }
}

// [SECTION] The whole screen, any shape

// A phone's whole screen is the app's: no letterbox on 412 x 915, 393 x 873 or 360 x 640, the
// top bar at the top edge with the free camera's hint in it (above the band where the front
// view frames the section and its arrows), the step arrows and cards at the bottom. On its side
// a phone asks to be turned upright; a desktop browser's wide window keeps the letterboxed app.
async function wholeScreen(browser) {
  const server = await serve(path.join(root, "build/web"));
  const url = "http://127.0.0.1:" + server.address().port + "/";
  const upright = (page) => page.evaluate(() => getComputedStyle(document.getElementById("upright")).display !== "none");
  const canvasBox = (page) => page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return { x: b.x, y: b.y, width: b.width, height: b.height };
  });
  try {
    // The 9:16 phone first: the others' cards stand as far off the bottom, in reference pixels.
    let cardGap = null;
    for (const [w, h] of [[360, 640], [412, 915], [393, 873]]) {
      const context = await browser.newContext({ ...phone, viewport: { width: w, height: h } });
      const page = await context.newPage();
      await page.goto(url);
      await page.evaluate(() => window.trelvane.ready);
      const box = await canvasBox(page);
      check(Math.abs(box.width - w) < 1 && Math.abs(box.height - h) < 1 && box.y === 0,
            `on ${w} x ${h} the app fills the screen, no letterbox`, JSON.stringify(box));
      check(!(await upright(page)), `on ${w} x ${h} upright, no notice to turn the phone`);
      await appWait(page, 0.5);
      const header = await page.evaluate(() => window.trelvane.dump([]).labels.Text_help_header);
      check((header === "Wrong aspect ratio") === (w / h < 0.55), `on ${w} x ${h} the aspect check stays`,
            JSON.stringify(header));
      const walked = await page.evaluate(() => window.trelvane.run(
        "wait 3.6\nclick Button_disclaimer_confirm\ncall helpquitbtn\nclick Button_normal_mode\nwait 1\n" +
        "call arrowbtn 2\nwait 1\nclick Button_shape_i\nwait 1\ncall arrowbtn 3\nwait 1\n" +
        "type InputField_breedte 10\ntype InputField_hoogte 20\nwait 2"));
      const rects = await page.evaluate(() => Object.fromEntries(
        ["Button_menu", "Button_free_camera", "Hint_free_camera", "Button_arrow", "swipe03"]
          .map((n) => [n, window.trelvane.rect(n)])));
      const hint = rects.Hint_free_camera, menu = rects.Button_menu, camera = rects.Button_free_camera;
      check(walked.ok && menu && menu.y < 0.02 * h && camera && Math.abs(camera.y - menu.y) < 1,
            `on ${w} x ${h} the top bar stands at the top edge`, JSON.stringify({ walked, menu, camera }));
      check(hint && menu && hint.y + hint.height <= menu.y + menu.height + 0.5 && hint.x + hint.width <= camera.x,
            `on ${w} x ${h} the "Look around" hint stands in the top bar, clear of the front view's arrows`,
            JSON.stringify({ hint, menu, camera }));
      const card = rects.swipe03, gap = card ? (h - (card.y + card.height)) * 1080 / w : NaN;
      if (cardGap === null) cardGap = gap;
      check(Math.abs(gap - cardGap) < 3, `on ${w} x ${h} the card stands at the bottom`,
            JSON.stringify({ card, gap, cardGap }));
      await context.close();
    }
    const side = await browser.newContext({ ...phone, viewport: { width: 915, height: 412 } });
    const sidePage = await side.newPage();
    await sidePage.goto(url);
    check(await upright(sidePage), "a phone on its side is asked to be turned upright");
    await side.close();
    const desktop = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    const deskPage = await desktop.newPage();
    await deskPage.goto(url);
    await deskPage.evaluate(() => window.trelvane.ready);
    const desk = await canvasBox(deskPage);
    check(!(await upright(deskPage)) && Math.abs(desk.width - 800 * 9 / 16) < 1 && Math.abs(desk.height - 800) < 1,
          "a desktop browser's wide window keeps the letterboxed app", JSON.stringify(desk));
    await desktop.close();
  } finally {
    server.close();
  }
}

// [SECTION] A moment and a part load by touch

// On a fresh phone page, a moment and a sideways part load are added through the add-force
// sheet by taps and filled through the phone keyboard; their results match the native build's
// dump of the same steps.
async function spanLoadsByTouch(browser) {
  const server = await serve(path.join(root, "build/web"));
  const url = "http://127.0.0.1:" + server.address().port + "/";
  const setUp = "wait 3.6\nclick Button_disclaimer_confirm\ncall helpquitbtn\nclick Button_normal_mode\nwait 1\n" +
    "call arrowbtn 1\nwait 1\nclick Button_steel\ncall arrowbtn 2\nwait 1\nclick Button_shape_rectangle\n" +
    "call arrowbtn 3\nwait 1\ntype InputField_breedte 4\ntype InputField_hoogte 8\ncall arrowbtn 4\nwait 1\n" +
    "type InputField_length 1\ncall arrowbtn 5\nwait 1";
  const moment = "Sub-menu-moment(Clone)/", part = "Sub-menu-force-partial(Clone)/";
  const typed = [[moment + "InputField_moment", "3"], [moment + "InputField_momentloc", "60"],
                 [part + "InputField_partialq1", "4"], [part + "InputField_partialq2", "1"],
                 [part + "InputField_partialstart", "20"], [part + "InputField_partialend", "90"]];
  const chosen = [[moment + "Dropdown_moment", "kN m"], [moment + "Dropdown_orientation", "Upwards"],
                  [moment + "Dropdown_momentloc", "cm"], [part + "Dropdown_partialq", "kN/m"],
                  [part + "Dropdown_orientation", "To the right"], [part + "Dropdown_partialstart", "cm"],
                  [part + "Dropdown_partialend", "cm"]];
  const select = ([name, caption]) => `select "${name}" "${caption}"`;
  const type = ([name, text]) => `type "${name}" ${text}`;
  const context = await browser.newContext(phone);
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await page.goto(url);
    await page.evaluate(() => window.trelvane.ready);
    const walked = await page.evaluate((s) => window.trelvane.run(s), setUp);
    check(walked.ok, "the wizard is walked to the loads screen", JSON.stringify(walked));
    // Each sub-menu's units and directions first, so that no number is read in another unit.
    await tap(page, "Button_add_force");
    await tap(page, "Button_force_moment");
    for (const c of chosen.slice(0, 3)) await page.evaluate((line) => window.trelvane.run(line), select(c));
    for (const t of typed.slice(0, 2)) await typeInto(page, t[0], t[1], "decimal");
    await tap(page, "Button_add_force");
    await tap(page, "Button_force_partial");
    for (const c of chosen.slice(3)) await page.evaluate((line) => window.trelvane.run(line), select(c));
    for (const t of typed.slice(2)) await typeInto(page, t[0], t[1], "decimal");
    await checkTouchSizes(page, "loads screen with a moment and a part load");
    await swipeLeft(page, cdp);
    await waitFor(page, () => (window.trelvane.dump(["parentsim"]).children.parentsim || []).length > 0, null,
                  "the moment and the part load are calculated");
    await appWait(page, 1.5);
    const dump = await page.evaluate(() => window.trelvane.dump(["parentsim"]));
    const shown = results(dump);

    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "trelvane-span-"));
    const script = [setUp, "click Button_add_force", "click Button_force_moment", ...chosen.slice(0, 3).map(select),
                    ...typed.slice(0, 2).map(type), "click Button_add_force", "click Button_force_partial",
                    ...chosen.slice(3).map(select), ...typed.slice(2).map(type),
                    "swipe left", "wait 2", "dump span.json parentsim"];
    fs.writeFileSync(path.join(dir, "span.script"), script.join("\n") + "\n");
    execFileSync(native, ["--headless", "--quiet", "--prefs", "prefs", "--script", "span.script"], { cwd: dir });
    const nativeSpan = JSON.parse(fs.readFileSync(path.join(dir, "span.json"), "utf8"));
    fs.rmSync(dir, { recursive: true, force: true });
    const difference = firstDifference(shown, results(nativeSpan));
    check(difference === null && shown.slices.length > 0,
          "a moment and a part load entered by touch give the native dump's results", difference);
    // The clamp holds the part load's (4 + 1) kN/m over 0.7 m sideways and the couple upright.
    const held = (d) => JSON.stringify(d.results && d.results.reactions);
    check(held(dump) === held(nativeSpan) && nativeSpan.results.reactions.z.force_N === -1750,
          "the clamp holds the moment and the part load as natively", held(dump) + " vs " + held(nativeSpan));
  } finally {
    await context.close();
    server.close();
  }
}

// [SECTION] Keeping, opening and sharing a problem

// The moment-and-part-load beam of the end-to-end scenario, entered natively and saved there;
// its results, and a native run's results of a problem file the browser saved.
function nativeProblem(dir) {
  const entered = fs.readFileSync(path.join(root, "tests/e2e/moment_and_part_load.script"), "utf8")
    .split("\n").filter((l) => !/^(dump|export|screenshot) /.test(l));
  fs.writeFileSync(path.join(dir, "make.script"), entered.join("\n") + "\nsave native.trelvane.json\ndump native.json\n");
  execFileSync(native, ["--headless", "--quiet", "--prefs", "prefs-make", "--script", "make.script"], { cwd: dir });
  return { file: path.join(dir, "native.trelvane.json"), results: JSON.parse(fs.readFileSync(path.join(dir, "native.json"), "utf8")).results };
}

// From the start page with the menu closed to the results, as a person swipes.
const toResults = "swipe left\nwait 0.6\n".repeat(6) + "wait 1.5";

function nativeResultsOf(dir, file) {
  fs.writeFileSync(path.join(dir, "open.script"),
                   "wait 3.6\nclick Button_disclaimer_confirm\nclick Button_menu\nwait 0.6\n" + toResults + "\ndump opened.json\n");
  fs.rmSync(path.join(dir, "prefs-open"), { force: true });
  execFileSync(native, ["--headless", "--quiet", "--prefs", "prefs-open", "--problem", file, "--script", "open.script"], { cwd: dir });
  return JSON.parse(fs.readFileSync(path.join(dir, "opened.json"), "utf8")).results;
}

async function browserResults(page, script) {
  const walked = await page.evaluate((s) => window.trelvane.run(s), script + "\n" + toResults);
  if (!walked.ok) throw new Error("the walk to the results failed: " + JSON.stringify(walked));
  return page.evaluate(() => window.trelvane.dump([]).results);
}

const same = (a, b) => a !== null && JSON.stringify(a) === JSON.stringify(b);
const help = (page) => page.evaluate(() => window.trelvane.dump([]).help);

// Save downloads the file and keeps it in the page's storage, which a reload keeps; a kept
// problem, a picked file and a share link open in the browser with the native results; a file
// the browser saved opens natively with the same; a bad link is refused, the default in hand.
async function keepAndShare(browser) {
  const server = await serve(path.join(root, "build/web"));
  const url = "http://127.0.0.1:" + server.address().port + "/";
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "trelvane-problems-"));
  const context = await browser.newContext({ ...phone, acceptDownloads: true, permissions: ["clipboard-read", "clipboard-write"] });
  try {
    const made = nativeProblem(dir);
    const page = await context.newPage();
    await page.goto(url);
    await page.evaluate(() => window.trelvane.run("wait 3.6\nclick Button_disclaimer_confirm\nwait 0.3"));
    const defaultLength = await page.evaluate(() => window.trelvane.dump([]).labels.Text_length);

    // A file saved natively, opened through the page's file picker.
    await tap(page, "Button_open_problem");
    await appWait(page, 0.4);
    const [chooser] = await Promise.all([page.waitForEvent("filechooser", { timeout: 10000 }), tap(page, "Button_open_problem_file")]);
    await chooser.setFiles(made.file);
    await waitFor(page, () => window.trelvane.rect("Button_open_problem_file") === null, null, "a picked file closes the open page");
    check(same(await browserResults(page, "wait 0.2"), made.results),
          "a problem saved natively, picked as a file, gives the native results in the browser");

    // Save: a download, and a row of the kept list, after a reload too.
    const downloads = [];
    page.on("download", (d) => downloads.push(d));
    await page.evaluate(() => window.trelvane.run("click Button_menu\nwait 0.6"));
    await tap(page, "Button_save_problem");
    await page.evaluate(() => window.trelvane.run('type InputField_problem_name "Shared beam"'));
    await tap(page, "Button_save_problem_save");
    for (let i = 0; i < 100 && downloads.length < 1; i++) await page.waitForTimeout(100);
    const name = downloads.length === 1 ? downloads[0].suggestedFilename() : "";
    check(name === "Shared beam.trelvane.json", "Save downloads the problem file", downloads.map((d) => d.suggestedFilename()).join(", "));
    if (name) {
      const saved = path.join(dir, "browser.trelvane.json");
      fs.copyFileSync(await downloads[0].path(), saved);
      check(same(nativeResultsOf(dir, saved), made.results), "the problem the browser saved opens natively with the same results");
    }
    await page.evaluate(() => window.trelvane.saved());
    await page.reload();
    await page.evaluate(() => window.trelvane.run("wait 3.8"));
    await page.evaluate(() => window.trelvane.run("click Button_open_problem\nwait 0.6"));
    const kept = await page.evaluate(() => window.trelvane.dump([]).labels);
    check(Object.values(kept).includes("Shared beam"), "after a reload the kept list shows the problem saved",
          JSON.stringify(Object.values(kept).filter((v) => /beam/i.test(v))));
    await tap(page, "Row_problem_0");
    check(same(await browserResults(page, "wait 0.3"), made.results), "the kept problem opens with the native results");

    // Share: the link on the clipboard, the problem compressed in its fragment.
    await page.evaluate(() => window.trelvane.run("click Button_menu\nwait 0.6"));
    await tap(page, "Button_share_problem");
    await waitFor(page, () => window.trelvane.dump([]).help.header === "Link copied", null, "Share says the link is copied");
    const link = await page.evaluate(() => navigator.clipboard.readText());
    check(link.startsWith(url + "#problem=z") && link.length < 2000, "Share copies a compact link to the problem", link.slice(0, 80) + " (" + link.length + ")");
    await page.close();

    // The link in a fresh browser: after the disclaimer, the problem and the native results.
    const fresh = await browser.newContext(phone);
    try {
      const other = await fresh.newPage();
      await other.goto(link);
      await other.evaluate(() => window.trelvane.run("wait 3.6"));
      const before = await other.evaluate(() => window.trelvane.dump([]).labels.Text_length);
      check(before === defaultLength && (await other.evaluate(() => window.trelvane.rect("Button_disclaimer_confirm"))) !== null,
            "a shared link's problem waits for the disclaimer", before);
      check(await other.evaluate(() => location.hash === ""), "the address drops the link's problem once it is taken");
      await tap(other, "Button_disclaimer_confirm");
      check(same(await browserResults(other, "click Button_menu\nwait 0.6"), made.results),
            "a shared link opens the problem with the native results");

      // Bad links, with the disclaimer confirmed and without: refused, the default in hand.
      const bad = [["#problem=zAAAA!!", "it is no problem link"], ["#problem=j" + Buffer.from("not json").toString("base64url"), "not JSON"],
                   ["#problem=z" + Buffer.from("cut short").toString("base64url"), "damaged or cut short"]];
      for (const [fragment, why] of bad) {
        const p = await fresh.newPage();
        await p.goto(url + fragment);
        await p.evaluate(() => window.trelvane.run("wait 3.6"));
        if (await p.evaluate(() => window.trelvane.rect("Button_disclaimer_confirm") !== null)) await tap(p, "Button_disclaimer_confirm");
        await appWait(p, 0.4);
        const h = await help(p), length = await p.evaluate(() => window.trelvane.dump([]).labels.Text_length);
        check(h.shown && h.header === "Problem not opened" && h.message.includes("the link: ") && h.message.includes(why) &&
              length === defaultLength, "a bad link (" + why + ") is refused with the default problem in place", JSON.stringify([h, length]));
        await p.close();
      }
    } finally {
      await fresh.close();
    }
  } finally {
    await context.close();
    server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

async function main() {
  const server = await serve(path.join(root, "build/web"));
  const url = "http://127.0.0.1:" + server.address().port + "/";
  const browser = await launch();
  try {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    const cdp = await context.newCDPSession(page);

    await page.goto(url);
    await page.evaluate(() => window.trelvane.ready);
    check(true, "the page loads from 127.0.0.1 and draws its first frame");
    await appWait(page, 3.8); // the logo shows for 3.5 s
    check(await page.evaluate(() => window.trelvane.rect("Button_disclaimer_confirm") !== null), "the disclaimer shows");
    await checkTouchSizes(page, "disclaimer");
    await tap(page, "Button_disclaimer_confirm");
    await appWait(page, 0.3);
    check(await page.evaluate(() => window.trelvane.rect("Button_disclaimer_confirm") === null),
          "a real tap on the confirm button closes the disclaimer");
    // The whole screen of a phone taller than 9:16 is the app's, and its shape is told.
    await tap(page, "Button_help_close");
    await checkTouchSizes(page, "start screen");

    // The links go to window.open, never anywhere else.
    await page.evaluate(() => {
      window.openedLinks = [];
      window.open = (url) => { window.openedLinks.push(String(url)); return null; };
    });
    await tap(page, "Button_privacy");
    const opened = await page.evaluate(() => window.openedLinks);
    check(opened.length === 1 && /^https:\/\//.test(opened[0]), "the privacy policy opens through window.open",
          JSON.stringify(opened));

    await tap(page, "Button_menu");
    await appWait(page, 0.7);
    await checkTouchSizes(page, "welcome screen");
    for (const s of steps) {
      await swipeLeft(page, cdp);
      await checkTouchSizes(page, s.screen);
      await s.browser(page);
    }
    await swipeLeft(page, cdp);
    await waitFor(page, () => (window.trelvane.dump(["parentsim"]).children.parentsim || []).length > 0, null,
                  "the results are calculated");
    await appWait(page, 1.5);
    await checkTouchSizes(page, "results screen");
    const shown = results(await page.evaluate(() => window.trelvane.dump(["parentsim"])));
    const native = nativeDump();
    const expected = results(native.dump);
    const difference = firstDifference(shown, expected);
    check(difference === null && shown.slices.length > 0, "the results match the native dump of the same steps", difference);

    // The picture: as sharp as the phone's pixels, and not blank.
    const size = await page.evaluate(() => {
      const c = document.getElementById("canvas"), b = c.getBoundingClientRect();
      return { width: c.width, height: c.height, css: [b.width, b.height], dpr: devicePixelRatio };
    });
    const sharp = Math.abs(size.width - Math.round(size.css[0] * size.dpr)) <= 1 &&
                  Math.abs(size.height - Math.round(size.css[1] * size.dpr)) <= 1;
    check(sharp, "the canvas has a backing pixel for every device pixel", JSON.stringify(size));
    // Antialiased on a GPU; a software rasteriser (SwiftShader here) would lose a fifth of its
    // frame rate to it.
    const smoothing = await page.evaluate(() => {
      const gl = document.getElementById("canvas").getContext("webgl2");
      const ext = gl.getExtension("WEBGL_debug_renderer_info");
      const name = String(gl.getParameter(ext ? ext.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
      return { name, antialias: gl.getContextAttributes().antialias,
               software: /llvmpipe|softpipe|Software|SWR|SwiftShader/.test(name) };
    });
    check(smoothing.antialias === !smoothing.software,
          "the canvas is antialiased unless the rasteriser is software", JSON.stringify(smoothing));
    if (process.env.TRELVANE_WEB_PICTURE) await page.screenshot({ path: process.env.TRELVANE_WEB_PICTURE });
    const picture = await page.screenshot();
    const seen = await page.evaluate(async (png) => {
      const blob = await (await fetch("data:image/png;base64," + png)).blob();
      const bitmap = await createImageBitmap(blob);
      const c = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = c.getContext("2d");
      g.drawImage(bitmap, 0, 0);
      const data = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
      const colours = new Set();
      for (let i = 0; i < data.length; i += 4 * 97) colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
      // The 3D view (the canvas's upper part, below the top bar): mostly the view's own
      // background, which the page's letterbox shows too, with the coloured slices in it.
      const box = document.getElementById("canvas").getBoundingClientRect(), k = devicePixelRatio;
      const bg = getComputedStyle(document.body).backgroundColor.match(/\d+/g).map(Number);
      let background = 0, coloured = 0, total = 0;
      for (let y = Math.round((box.top + box.height * 0.12) * k); y < (box.top + box.height * 0.38) * k; y += 3)
        for (let x = Math.round(box.left * k); x < box.right * k; x += 3) {
          const i = 4 * (y * bitmap.width + x), r = data[i], gr = data[i + 1], b = data[i + 2];
          total++;
          if (Math.abs(r - bg[0]) + Math.abs(gr - bg[1]) + Math.abs(b - bg[2]) < 12) background++;
          else if (Math.max(r, gr, b) - Math.min(r, gr, b) > 80) coloured++;
        }
      return { colours: colours.size, background: background / total, coloured: coloured / total };
    }, picture.toString("base64"));
    check(seen.colours > 50, "the picture of the results is not blank", seen.colours + " colours");
    check(seen.background > 0.3 && seen.coloured > 0.005, "the 3D view shows the coloured beam on its background",
          JSON.stringify(seen));

    await diagramsAndExport(page, cdp, native.csv);

    // The disclaimer's confirmation is kept in the browser.
    await page.evaluate(() => window.trelvane.saved());
    await page.reload();
    await page.evaluate(() => window.trelvane.ready);
    await appWait(page, 4.2);
    const remembered = await page.evaluate(() => ({
      shown: window.trelvane.rect("Button_disclaimer_confirm") !== null,
      stored: window.trelvane.dump([]).preferences.Readdisclaimersave1,
    }));
    check(!remembered.shown && remembered.stored === 1, "after a reload the disclaimer is remembered", JSON.stringify(remembered));

    await escapeKeepsTheProblem(browser, url);
    await pageLinks(browser, url);
    await fieldAboveTheKeyboard(browser, url);

    // Once loaded, the page works without its server: the offline copy serves it.
    await page.evaluate(() => navigator.serviceWorker.ready);
    server.close();
    server.closeAllConnections();
    let offline = false, why = "";
    try {
      await page.reload();
      await page.evaluate(() => window.trelvane.ready);
      offline = await page.evaluate(() => navigator.serviceWorker.controller !== null);
    } catch (e) {
      why = e.message.split("\n")[0];
    }
    check(offline, "with its server gone the page loads from its offline copy", why);
    check(errors.length === 0, "the page raised no script errors", errors.join("; "));
    await context.close();
    await desktopKeyboard(browser);
    await longTexts(browser);
    await preferenceProblems(browser);
    await wayThrough(browser);
    for (const [viewport, dpr] of [[{ width: 412, height: 915 }, 2.625], [{ width: 360, height: 640 }, 3]]) await readableOnPhone(browser, viewport, dpr);
    await wholeScreen(browser);
    await usUnits(browser);
    await spanLoadsByTouch(browser);
    await keepAndShare(browser);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => {
  check(false, "the phone test ran to its end", e.stack || String(e));
}).finally(() => {
  console.log(passed + " passed, " + failed + " failed");
  process.exitCode = failed === 0 ? 0 : 1;
});
