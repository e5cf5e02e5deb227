// The page's speed and size in headless Chromium with SwiftShader, as a phone, five runs:
// the time from navigation to the first drawn frame (local server), the frame rate while the
// free camera turns around 500 I-section slices, and the page's files gzipped.
//   scripts/web.sh bench
"use strict";

const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const { drag, launch, phone, serve } = require("../tests/web/browser.cjs");

const root = path.resolve(__dirname, "..");
const pageDir = path.join(root, "build/web");
const runs = 5;

const setup = [
  "wait 3.6", "click Button_disclaimer_confirm", "slide Slider_render_quality 1", "click Button_menu", "wait 0.6",
  "swipe left", "wait 0.6", "swipe left", "wait 0.6", "click Button_shape_i",
  "swipe left", "wait 0.6", "swipe left", "wait 0.6", "swipe left", "wait 0.6", "swipe left", "wait 2",
  "click Button_free_camera", "wait 1",
].join("\n");

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

async function one(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(url);
  const ready = await page.evaluate(() => window.trelvane.ready.then(() => performance.now()));
  const result = await page.evaluate((text) => window.trelvane.run(text), setup);
  if (!result.ok) throw new Error("setting up the benchmark failed: " + result.error);
  const slices = await page.evaluate(() => window.trelvane.dump(["parentsim"]).children.parentsim.length);
  const cdp = await context.newCDPSession(page);
  const counting = page.evaluate(() => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const tick = (now) => {
      frames++;
      if (now - start < 3000) requestAnimationFrame(tick);
      else resolve(frames / ((now - start) / 1000));
    };
    requestAnimationFrame(tick);
  }));
  // The finger turns the camera back and forth for the whole measurement.
  for (let i = 0; i < 6; i++) await drag(page, cdp, [0.2 + 0.6 * (i % 2), 0.3], [0.8 - 0.6 * (i % 2), 0.3], 500);
  const fps = await counting;
  await context.close();
  return { ready, fps, slices };
}

function gzippedBytes() {
  let total = 0;
  for (const name of fs.readdirSync(pageDir))
    total += zlib.gzipSync(fs.readFileSync(path.join(pageDir, name)), { level: 9 }).length;
  return total;
}

async function main() {
  const server = await serve(pageDir);
  const url = "http://127.0.0.1:" + server.address().port + "/";
  const browser = await launch();
  const results = [];
  try {
    for (let i = 0; i < runs; i++) {
      const r = await one(browser, url);
      console.log(`run ${i + 1}: ready ${r.ready.toFixed(0)} ms, ${r.fps.toFixed(1)} frames/s over ${r.slices} slices`);
      results.push(r);
    }
  } finally {
    await browser.close();
    server.close();
  }
  const bytes = gzippedBytes();
  console.log(`median of ${runs}: ready ${median(results.map((r) => r.ready)).toFixed(0)} ms (target 1500), ` +
              `${median(results.map((r) => r.fps)).toFixed(1)} frames/s (target 55), ` +
              `${(bytes / 1e6).toFixed(3)} MB gzipped (target 1.2)`);
}

main().catch((e) => {
  console.error(e.stack || String(e));
  process.exitCode = 1;
});
