// The page in headless Chromium as a phone (412 x 915 CSS px at 2.625 device pixels per CSS
// pixel, touch): confirms the disclaimer with a real tap, walks the wizard to the results with
// real swipes, taps and typing into the phone keyboard's input, checks the results against the
// native build's dump of the same steps, the touch sizes, clear controls and fitting text of
// every screen it passes, that the disclaimer is remembered across a reload, that the picture is
// sharp and not blank, that links go through window.open, that escape starts the page again and
// that the offline copy serves the page once its server is gone; that the diagrams page opens,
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
const minTouch = 48;     // dp: every control
const minStepArrow = 40; // dp: the row of nine wizard step arrows, which cannot fit 48 on 360 dp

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

function leastTouch(name) {
  return name.startsWith("Button_arrow") ? minStepArrow : minTouch;
}

// Touch sizes, controls clear of each other, and text that fits, as drawn on the phone.
async function checkTouchSizes(page, screen) {
  const found = await page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return window.trelvane.controls().map((name) => ({ name: name, rect: window.trelvane.rect(name) }))
      .filter((c) => c.rect && c.rect.x >= b.left - 1 && c.rect.y >= b.top - 1 &&
                     c.rect.x + c.rect.width <= b.right + 1 && c.rect.y + c.rect.height <= b.bottom + 1);
  });
  const small = found.filter((c) => {
    const least = leastTouch(c.name);
    return c.rect.height < least - 0.5 || c.rect.width < least - 0.5;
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

// The results a person reads: every label, and where each slice ended up.
function results(dump) {
  const slices = (dump.children.parentsim || []).map((s) => s.position);
  return { labels: dump.labels, slices: slices };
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
    const walked = await page.evaluate(() => window.trelvane.run(
      "wait 3.6\nclick Button_disclaimer_confirm\nclick Button_menu\nwait 0.6\nswipe left\nwait 0.6\n" +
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
    const started = await page.evaluate(() => window.trelvane.run("wait 3.6\nclick Button_disclaimer_confirm"));
    if (!started.ok) throw new Error("the disclaimer did not close: " + JSON.stringify(started));
    // The drawer is out once the disclaimer is confirmed.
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

    // Escape, which ends the desktop app, starts the page again from its start page.
    await page.focus("#canvas");
    const reloaded = page.waitForEvent("load", { timeout: 10000 }).then(() => true, () => false);
    await page.keyboard.press("Escape");
    const again = await reloaded;
    if (again) await page.evaluate(() => window.trelvane.ready);
    check(again, "escape starts the page again");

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
    await usUnits(browser);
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
