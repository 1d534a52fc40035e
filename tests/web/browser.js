// The page in a real browser: serves build/web on 127.0.0.1 and starts Debian's Chromium
// headless on it, through puppeteer-core (which downloads no browser of its own).
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, normalize, resolve, sep } from "node:path";
import puppeteer from "puppeteer-core";

/// The browser: TANDEM_CHROMIUM if set, else chromium (or chromium-browser) on PATH.
export function findChromium() {
  if (process.env.TANDEM_CHROMIUM) return process.env.TANDEM_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error("chromium not found: install Debian's chromium (scripts/setup) or set TANDEM_CHROMIUM");
}

const kTypes = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };

/// Serves `folder` on a free port of 127.0.0.1; resolves to { url, close }.
export function servePage(folder) {
  const root = resolve(folder);
  const server = createServer((request, response) => {
    const path = normalize(join(root, decodeURIComponent(new URL(request.url, "http://x").pathname)));
    const file = path.endsWith(sep) ? join(path, "index.html") : path;
    if (!file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if (!statSync(file).isFile()) throw new Error("not a file");
      response.writeHead(200, { "Content-Type": kTypes[extname(file)] ?? "application/octet-stream", "Cache-Control": "no-store" });
      response.end(readFileSync(file));
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) => {
    server.listen(0, "127.0.0.1", () => {
      const url = `http://127.0.0.1:${server.address().port}/`;
      done({ url, close: () => new Promise((closed) => server.close(closed)) });
    });
  });
}

/// Starts the browser with a new, empty profile (removed by close()). `profile` reuses a
/// folder across starts, as a person's browser restart would.
export async function startBrowser({ width = 1280, height = 720, profile } = {}) {
  const userDataDir = profile ?? mkdtempSync(join(tmpdir(), "tandem-chromium-"));
  const args = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${userDataDir}`,
    `--window-size=${width},${height}`,
    // Frames go on in a page the headless browser does not show.
    "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
    // Sound only after a person's gesture, as on a phone (a desktop browser may allow it).
    "--autoplay-policy=document-user-activation-required",
    // WebGL on the CPU, for a browser without a GPU; only our own page is loaded.
    "--enable-unsafe-swiftshader",
  ];
  // Chromium will not start as root inside its sandbox; nobody plays as root.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: findChromium(), headless: true, args, defaultViewport: { width, height }, protocolTimeout: 60000,
    ignoreDefaultArgs: ["--headless=new"],
  });
  const close = async () => {
    await browser.close();
    if (!profile) rmSync(userDataDir, { recursive: true, force: true });
  };
  return { browser, close, userDataDir };
}

/// Collects the page's console lines (the game's standard output and error) in order.
export function collectConsole(page) {
  const lines = [];
  page.on("console", (message) => lines.push(message.text()));
  page.on("pageerror", (error) => lines.push(`pageerror: ${error.message}`));
  return lines;
}

/// Waits until `count` console lines match `pattern`; rejects after `ms` with the lines so far.
export async function waitForLine(lines, pattern, ms, count = 1) {
  const until = Date.now() + ms;
  for (;;) {
    const found = lines.filter((line) => pattern.test(line));
    if (found.length >= count) return found[count - 1];
    if (Date.now() > until) throw new Error(`no line like ${pattern} within ${ms} ms; the page said:\n${lines.slice(-30).join("\n")}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}
