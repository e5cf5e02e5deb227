// What the browser test and the browser benchmark share: a static server for the page on
// 127.0.0.1, Debian's Chromium with SwiftShader, the phone they pretend to be, and a finger
// dragged through the DevTools protocol (Playwright itself has no touch swipe).
"use strict";

const { chromium } = require("playwright-core");
const fs = require("fs");
const http = require("http");
const path = require("path");

/// A phone of 412 x 915 CSS pixels at 2.625 device pixels per CSS pixel, with a touch screen.
const phone = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".webmanifest": "application/manifest+json", ".png": "image/png" };

/// Serves the files of `dir` (nothing outside it) on 127.0.0.1 at a free port.
function serve(dir) {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    const file = path.join(root, name.endsWith("/") ? name + "index.html" : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

/// Headless Chromium drawing WebGL with SwiftShader (as root it needs --no-sandbox).
function launch() {
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return chromium.launch({ executablePath: "/usr/bin/chromium", args: args });
}

/// Drags one finger across the canvas from `from` to `to` (fractions of the canvas, from the
/// top left) in about `ms` milliseconds.
async function drag(page, cdp, from, to, ms) {
  const box = await page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return { x: b.left, y: b.top, width: b.width, height: b.height };
  });
  const at = (f) => [{ x: box.x + box.width * f[0], y: box.y + box.height * f[1], id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  const steps = Math.max(2, Math.round(ms / 25));
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(from) });
  for (let i = 1; i <= steps; i++) {
    await page.waitForTimeout(ms / steps);
    const k = i / steps;
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove",
      touchPoints: at([from[0] + (to[0] - from[0]) * k, from[1] + (to[1] - from[1]) * k]) });
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

module.exports = { drag, launch, phone, serve };
