// The game's web page in headless Chromium (scripts/checks/web.sh runs this):
//   node --test tests/web/page.test.mjs
// Environment: TANDEM_WEB_PAGE (the built page folder, default build/web) and
// TANDEM_EXPECTED_EVENTS (the desktop's headless event lines of first-two-levels).
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { inflateSync } from "node:zlib";
import { dirname, join } from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";
import { collectConsole, servePage, startBrowser, waitForLine } from "./browser.js";

const here = dirname(fileURLToPath(import.meta.url));
const pageFolder = process.env.TANDEM_WEB_PAGE ?? join(here, "../../build/web");
// Where the game keeps its progress, as the page's data folder.
const kPrefs = "/home/web_user/.local/share/tandem/prefs.sqlite";
const kStorageKey = "tandem:data:prefs.sqlite";
// A line of the game's own output: "12.23 s: won level 2 at 6.30 s".
const kEvent = /^\d+\.\d\d s: /;

/// The event lines without their absolute times (a page makes its sounds one a frame
/// during loading, so its clock reaches each screen later than a headless run's).
const withoutTimes = (lines) => lines.filter((l) => kEvent.test(l)).map((l) => l.replace(kEvent, ""));

/// A PNG's size and how varied its data is, sampled as scripts/checks/png_frame.py does:
/// a blank or one-colour frame has only a few distinct samples.
function pngVariety(png) {
  const bytes = Buffer.from(png);
  const width = bytes.readUInt32BE(16);
  const height = bytes.readUInt32BE(20);
  const chunks = [];
  for (let at = 8; at < bytes.length; ) {
    const length = bytes.readUInt32BE(at);
    if (bytes.toString("latin1", at + 4, at + 8) === "IDAT") chunks.push(bytes.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const pixels = inflateSync(Buffer.concat(chunks));
  const seen = new Set();
  for (let i = 1; i < pixels.length - 3; i += 997) seen.add(pixels.readUIntBE(i, 3));
  return { width, height, distinct: seen.size };
}

let server;
let chromium;
// Test scripts by name, served to the page at /scripts/NAME.
const scripts = new Map();

before(async () => {
  server = await servePage(pageFolder);
  chromium = await startBrowser();
});

after(async () => {
  await chromium?.close();
  await server?.close();
});

/// Waits until the game has drawn `count` more frames (1/60 s of game time each in a
/// scripted run). Read through the protocol: puppeteer's own evaluation counts as a gesture.
async function waitForFrames(page, count) {
  const cdp = await page.createCDPSession();
  const frames = async () => (await cdp.send("Runtime.evaluate", {
    expression: "tandemPage.stats().frameCount", returnByValue: true })).result.value;
  const until = (await frames()) + count;
  while ((await frames()) < until) await new Promise((r) => setTimeout(r, 50));
  await cdp.detach();
}

/// A new tab on the page with `query`; test scripts under /scripts/ come from `scripts`.
async function open(query, { beforeLoad } = {}) {
  const page = await chromium.browser.newPage();
  const lines = collectConsole(page);
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    const path = new URL(request.url()).pathname;
    if (path.startsWith("/scripts/") && scripts.has(path.slice(9))) {
      request.respond({ status: 200, contentType: "text/plain", body: scripts.get(path.slice(9)) });
    } else {
      request.continue();
    }
  });
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  await page.goto(server.url + query);
  return { page, lines };
}

describe("the web page", { timeout: 240000 }, () => {
  test("shows the loading screen, then home, and draws real frames", async () => {
    scripts.set("home.txt", "wait screen home\n1 offer.close tap-if-shown\n");
    const { page, lines } = await open("?fetch-script=/scripts/home.txt");
    await waitForLine(lines, /s: screen home$/, 30000);
    await waitForLine(lines, /s: script done$/, 30000);
    const events = withoutTimes(lines);
    assert.deepEqual(events.slice(0, 2), ["screen loading", "screen home"]);
    // A real frame: the canvas fills the window and the picture is varied, not a blank.
    const { width, height } = await page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      return { width: canvas.width, height: canvas.height };
    });
    assert.deepEqual([width, height], [1280, 720]);
    const shot = pngVariety(await page.screenshot({ encoding: "binary" }));
    assert.deepEqual([shot.width, shot.height], [1280, 720]);
    assert.ok(shot.distinct > 100, `the frame has only ${shot.distinct} distinct samples`);
    await page.close();
  });

  test("plays first-two-levels as the desktop does", async () => {
    const expected = readFileSync(process.env.TANDEM_EXPECTED_EVENTS, "utf8").split("\n");
    const { page, lines } = await open("?script=assets/playthroughs/first-two-levels.txt");
    await waitForLine(lines, /s: script done$|^tandem: /, 120000);
    assert.deepEqual(withoutTimes(lines), withoutTimes(expected));
    await page.close();
  });

  test("a finger, the mouse, the keyboard and a controller press the game's buttons", async () => {
    // Where the home screen draws its settings button at 1280 x 720.
    const settings = { x: 73, y: 73 };
    const cases = [
      { name: "a touch through the DevTools protocol", opens: "settings", press: async (page) => {
        const cdp = await page.createCDPSession();
        await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ ...settings, id: 1 }] });
        await new Promise((r) => setTimeout(r, 100));
        await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
      } },
      { name: "a mouse click", opens: "settings", press: (page) => page.mouse.click(settings.x, settings.y) },
      // Enter presses the focused button, which is play on the home screen.
      { name: "the Enter key", opens: "ingame", press: (page) => page.keyboard.press("Enter") },
      // So does a controller's A, on a pad the browser reports in the standard layout.
      { name: "a game controller's A", opens: "ingame", beforeLoad: () => {
        const pad = { id: "test pad", index: 0, connected: true, mapping: "standard", timestamp: 1, axes: [0, 0, 0, 0],
                      buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
        window.testPad = pad;
        navigator.getGamepads = () => [pad];
      }, press: async (page) => {
        const setA = (down) => page.evaluate((d) => {
          Object.assign(window.testPad.buttons[0], { pressed: d, value: d ? 1 : 0 });
          window.testPad.timestamp += 1;
        }, down);
        await setA(true);
        await waitForFrames(page, 10);
        await setA(false);
      } },
    ];
    for (const c of cases) {
      // The special offer a start may draw is closed once its pop-in is over; the press
      // comes a second of game time later (a loaded machine draws few frames a second).
      scripts.set("press.txt", `wait screen home\n1.5 offer.close tap-if-shown\nwait screen ${c.opens} 60\n`);
      const { page, lines } = await open("?fetch-script=/scripts/press.txt", { beforeLoad: c.beforeLoad });
      await waitForLine(lines, /s: screen home$/, 30000);
      await waitForFrames(page, 150);
      const opened = new RegExp(`s: screen ${c.opens}$`);
      assert.ok(!lines.some((l) => opened.test(l)), `${c.name}: ${c.opens} opened before the press`);
      await c.press(page);
      await waitForLine(lines, opened, 10000);
      await waitForLine(lines, /s: script done$/, 10000);
      await page.close();
    }
  });

  test("a win survives a reload one frame after it", async () => {
    // The tab reloads at the first animation frame after the game says it won level 1.
    const { page, lines } = await open(`?script=assets/playthroughs/first-two-levels.txt&prefs=${kPrefs}`, {
      beforeLoad: () => {
        const log = console.log.bind(console);
        console.log = (...args) => {
          log(...args);
          if (/won level 1 at/.test(String(args[0])) && !sessionStorage.getItem("reloaded")) {
            sessionStorage.setItem("reloaded", "1");
            requestAnimationFrame(() => location.reload());
          }
        };
      },
    });
    await waitForLine(lines, /won level 1 at/, 120000);
    await page.waitForNavigation({ timeout: 30000 });
    await page.close();
    // Play now goes on from level 2, the level after the win.
    scripts.set("resume.txt", "wait screen home\n0.5 offer.close tap-if-shown\n1 home.play tap\nwait built 2\n");
    const again = await open(`?fetch-script=/scripts/resume.txt&prefs=${kPrefs}`);
    await waitForLine(again.lines, /s: script done$|^tandem: /, 60000);
    assert.ok(again.lines.some((l) => /s: built level 2$/.test(l)), again.lines.join("\n"));
    await again.page.close();
  });

  test("the sound starts at the first touch or key, not before", async () => {
    const gestures = {
      touch: (page) => page.touchscreen.tap(640, 360),
      key: (page) => page.keyboard.press("ArrowRight"),
    };
    for (const [name, gesture] of Object.entries(gestures)) {
      const { page } = await open("?level=1");
      // Read through the protocol directly: puppeteer's own evaluation counts as a gesture.
      const cdp = await page.createCDPSession();
      const state = async () => (await cdp.send("Runtime.evaluate", {
        expression: 'Module.SDL2?.audioContext?.state ?? "none yet"', returnByValue: true })).result.value;
      const until = async (want, ms) => {
        for (const end = Date.now() + ms; Date.now() < end && (await state()) !== want; )
          await new Promise((r) => setTimeout(r, 50));
      };
      await until("suspended", 30000);
      await new Promise((r) => setTimeout(r, 500));
      assert.equal(await state(), "suspended", `${name}: before any gesture`);
      await gesture(page);
      await until("running", 5000);
      assert.equal(await state(), "running", `${name}: after it`);
      await page.close();
    }
  });

  test("progress survives closing the browser and starting it again", async () => {
    const profile = mkdtempSync(join(tmpdir(), "tandem-profile-"));
    try {
      for (const [script, expect] of [
        ["assets/playthroughs/first-two-levels.txt", /s: won level 2 at/],
        // Play now goes on from level 3, after the two wins.
        [null, /s: built level 3$/],
      ]) {
        const browser = await startBrowser({ profile });
        const page = await browser.browser.newPage();
        const lines = collectConsole(page);
        await page.setRequestInterception(true);
        page.on("request", (request) =>
          new URL(request.url()).pathname === "/scripts/resume.txt"
            ? request.respond({ status: 200, contentType: "text/plain", body: "wait screen home\n0.5 offer.close tap-if-shown\n1 home.play tap\nwait built 3\n" })
            : request.continue());
        await page.goto(`${server.url}?${script ? `script=${script}` : "fetch-script=/scripts/resume.txt"}&prefs=${kPrefs}`);
        await waitForLine(lines, /s: script done$|^tandem: /, 120000);
        assert.ok(lines.some((l) => expect.test(l)), lines.join("\n"));
        await browser.close();
      }
    } finally {
      rmSync(profile, { recursive: true, force: true });
    }
  });

  test("fills the window at any shape, and asks a phone held upright to turn", async () => {
    // The game goes on drawing (the script waits for a screen that never opens).
    scripts.set("stay.txt", "wait screen home\nwait screen credits 600\n");
    const { page, lines } = await open("?fetch-script=/scripts/stay.txt");
    await waitForLine(lines, /s: screen home$/, 30000);
    const shapes = [
      { width: 900, height: 700 },
      { width: 1600, height: 600 },
      { width: 390, height: 844, isMobile: true, hasTouch: true },
    ];
    for (const shape of shapes) {
      await page.setViewport(shape);
      // Becoming a phone reloads the page: the game starts again at that shape.
      if (shape.isMobile) await waitForLine(lines, /s: screen home$/, 30000, 2);
      await page.waitForFunction(
        (w, h) => document.getElementById("canvas").width === w && document.getElementById("canvas").height === h,
        { timeout: 5000 }, shape.width, shape.height);
      // The game draws the new shape: the picture stays a varied, whole frame.
      await new Promise((r) => setTimeout(r, 300));
      const png = await page.screenshot({ encoding: "binary" });
      if (process.env.TANDEM_WEB_SHOTS)
        writeFileSync(join(process.env.TANDEM_WEB_SHOTS, `home-${shape.width}x${shape.height}.png`), png);
      const shot = pngVariety(png);
      assert.ok(shot.distinct > 20, `${shape.width}x${shape.height}: only ${shot.distinct} distinct samples`);
      const hint = await page.$eval("#turn", (e) => getComputedStyle(e).display !== "none");
      assert.equal(hint, shape.height > shape.width, `${shape.width}x${shape.height}: the turn hint`);
    }
    await page.close();
  });

  test("a hidden tab pauses the level as a window without the focus does", async () => {
    scripts.set("hide.txt",
      "wait screen home\n0.5 offer.close tap-if-shown\n1 home.play tap\nwait built 1\nwait screen pause 60\n");
    const { page, lines } = await open("?fetch-script=/scripts/hide.txt&follow-focus");
    await waitForLine(lines, /s: built level 1$/, 30000);
    await new Promise((r) => setTimeout(r, 1500));
    assert.ok(!lines.some((l) => /screen pause$/.test(l)), "the level paused while the tab was shown");
    await page.evaluate(() => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await waitForLine(lines, /s: screen pause$/, 10000);
    await waitForLine(lines, /s: script done$/, 10000);
    await page.close();
  });

  test("a damaged stored file is moved aside and the game goes on", async () => {
    scripts.set("home.txt", "wait screen home\n");
    const { page: first, lines: firstLines } = await open(`?fetch-script=/scripts/home.txt&prefs=${kPrefs}`);
    await waitForLine(firstLines, /s: script done$/, 30000);
    // Our file's header, then garbage, as a store damaged in the browser's storage.
    await first.evaluate((key) => {
      const header = atob(localStorage.getItem(key)).slice(0, 100);
      let garbage = "";
      for (let i = 0, x = 7; i < 8092; ++i) garbage += String.fromCharCode((x = (x * 1103515245 + 12345) >>> 0) >>> 24);
      localStorage.setItem(key, btoa(header + garbage));
      for (const suffix of ["-wal", "-shm", "-journal"]) localStorage.removeItem(key + suffix);
    }, kStorageKey);
    await first.close();
    const { page, lines } = await open(`?fetch-script=/scripts/home.txt&prefs=${kPrefs}`);
    await waitForLine(lines, /s: script done$/, 30000);
    assert.ok(lines.some((l) => /prefs\.sqlite.*damaged/.test(l)), lines.join("\n"));
    const keys = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith("tandem:data:")).sort());
    assert.ok(keys.includes(`${kStorageKey}.corrupt-1`), keys.join(", "));
    assert.ok(keys.includes(kStorageKey), keys.join(", "));
    await page.close();
  });
});
