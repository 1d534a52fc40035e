// The web page's figures for scripts/bench, as one JSON object on standard output:
//   node tests/web/bench.mjs [PAGE_FOLDER]
// download size (each file gzipped, as a server would send it), time from navigation to
// the first frame and to home, the game's time per frame while level 1 plays at
// 1280 x 720, and its memory. A benchmark, not a test: it only measures.
import { readdirSync, readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { collectConsole, servePage, startBrowser, waitForLine } from "./browser.js";

const here = dirname(fileURLToPath(import.meta.url));
const folder = process.argv[2] ?? join(here, "../../build/web");

let rawBytes = 0;
let gzipBytes = 0;
for (const name of readdirSync(folder)) {
  const bytes = readFileSync(join(folder, name));
  rawBytes += bytes.length;
  gzipBytes += gzipSync(bytes, { level: 9 }).length;
}

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
};

const server = await servePage(folder);
const chromium = await startBrowser({ width: 1280, height: 720 });
const script = [
  "wait screen home", "0.5 offer.close tap-if-shown", "1 home.play tap", "wait built 1",
  "include ../solutions/level-01.txt", "wait screen result",
].join("\n");
const starts = [];
let level;
try {
  // Three starts, the best kept: the first also fills the browser's compile cache.
  for (let run = 0; run < 3; ++run) {
    const page = await chromium.browser.newPage();
    const lines = collectConsole(page);
    await page.setRequestInterception(true);
    page.on("request", (request) =>
      new URL(request.url()).pathname === "/scripts/bench.txt"
        ? request.respond({ status: 200, contentType: "text/plain", body: script })
        : request.continue());
    // When home shows and when the level starts, on the page's own clock.
    await page.evaluateOnNewDocument(() => {
      const log = console.log.bind(console);
      window.benchMarks = {};
      console.log = (...args) => {
        const text = String(args[0]);
        if (/s: screen home$/.test(text) && !window.benchMarks.home) window.benchMarks.home = performance.now();
        if (/s: built level 1$/.test(text)) tandemPage.resetFrameTimes();
        log(...args);
      };
    });
    await page.goto(`${server.url}?fetch-script=/scripts/bench.txt`);
    await waitForLine(lines, /s: won level 1 at|^tandem: /, 120000);
    const figures = await page.evaluate(() => ({ ...tandemPage.stats(), homeAt: window.benchMarks.home }));
    // The first is the frame that built the level, behind the transition's cover.
    figures.frameTimes = figures.frameTimes.slice(1);
    starts.push({ firstFrameMs: figures.firstFrameAt, homeMs: figures.homeAt });
    level = figures;
    await page.close();
  }
} finally {
  await chromium.close();
  await server.close();
}

const best = (key) => Math.min(...starts.map((s) => s[key]));
console.log(JSON.stringify({
  download_raw_bytes: rawBytes,
  download_gzip_bytes: gzipBytes,
  first_frame_ms: best("firstFrameMs"),
  home_ms: best("homeMs"),
  level_frames: level.frameTimes.length,
  level_frame_p50_ms: percentile(level.frameTimes, 50),
  level_frame_p99_ms: percentile(level.frameTimes, 99),
  level_frame_max_ms: Math.max(...level.frameTimes),
  wasm_memory_bytes: level.wasmBytes,
  js_heap_bytes: level.jsHeapBytes,
}));
