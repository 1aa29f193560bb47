// Measures the web page against its budgets in headless Chromium, from the
// local server, and writes the figures to docs/web-budgets.md.
//
// Load times are measured beside a bare SDL2 page (web/bare: the same
// compiler, libraries and data file, nothing of the game) in the same run,
// turn about, so that the budgets are ratios that hold on a busy machine as
// on an idle one: the main menu on screen at most 1.3 times the bare page's
// first frame, on a cold cache and from the service worker's copy (the bare
// page has no worker: its second visit is the browser's cache); the ratio is
// the median of each run's against the bare page measured just before it.
// Both pages must draw with the same kind of WebGL context, or the script
// stops: making the browser's first one is most of either page's time. Every byte
// the server sends counts, whoever asked for it (the page, its worker or the
// browser), in decimal MB: at most 6.0 MB on a first visit. On a still main
// menu the page's main thread works near to nothing: at most 2 ms a second.
//
//   node tests/web/budgets.mjs [--runs N] [--no-write]
import { execFileSync, spawn } from "node:child_process";
import { existsSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";

import { chromiumPath, openBrowser, repo, serve, site } from "./harness.mjs";

const argv = process.argv.slice(2);
const runs = Number(argv[argv.indexOf("--runs") + 1]) || 5;
const write = !argv.includes("--no-write");
const budgets = { coldRatio: 1.3, workerRatio: 1.3, bytes: 6.0e6, stillMsPerSecond: 2 };
const bare = path.join(path.dirname(site), "bare");

// Resolves to the ms from navigation to two animation frames after `ready`
// resolved (the frame that shows what was drawn), with the page's marks and
// the attributes of its canvas's WebGL context.
async function timeTo(page, url, ready) {
  await page.goto(url);
  await ready;
  return page.evaluate(
    () =>
      new Promise((r) =>
        requestAnimationFrame(() =>
          requestAnimationFrame(() =>
            r({
              drawn: performance.now(),
              // The drawing context the page made (asked for again, the
              // canvas gives the one it has).
              surface: document.querySelector("canvas").getContext("webgl")?.getContextAttributes() ?? null,
              marks: Object.fromEntries(
                performance.getEntriesByType("mark").map((m) => [m.name.replace("tindlebrook-", ""), m.startTime]),
              ),
            }),
          ),
        ),
      ),
  );
}

function consoleLine(page, pattern) {
  return new Promise((resolve) => {
    const onLine = (m) => {
      if (pattern.test(m.text())) {
        page.off("console", onLine);
        resolve();
      }
    };
    page.on("console", onLine);
  });
}

// The game's page until the main menu is on screen. The start button is
// pressed from inside the page the moment it shows, so the time counts no
// delay of the test driver (and no player's hesitation).
async function gameToMenu(page, url) {
  await page.addInitScript(() => {
    new MutationObserver(() => {
      const start = document.getElementById("start");
      if (start && !start.hidden && !window.tbPressed) {
        window.tbPressed = true;
        start.click();
      }
    }).observe(document, { subtree: true, attributes: true, attributeFilter: ["hidden"] });
  });
  return timeTo(page, `${url}?trace=1`, consoleLine(page, /scene MainScreen/));
}

async function bareToFrame(page, url) {
  return timeTo(page, url, consoleLine(page, /^bare drawn$/));
}

// Main-thread milliseconds per second over `seconds` of the page as it is.
async function mainThreadPerSecond(page, seconds) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const taskTime = async () =>
    (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const before = await taskTime();
  const from = Date.now();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const after = await taskTime();
  await cdp.detach();
  return ((after - before) * 1000 * 1000) / (Date.now() - from);
}

// Waits until the service worker's copy holds every file of the page.
async function workerCopyComplete(page) {
  const worker = readFileSync(path.join(site, "sw.js"), "utf8");
  const count = JSON.parse(worker.match(/const FILES = (\[.*\]);/)[1]).filter((f) => f !== "index.html").length;
  await page.waitForFunction(
    async (n) => {
      const keys = await caches.keys();
      return keys.length === 1 && (await (await caches.open(keys[0])).keys()).length === n;
    },
    count,
    { timeout: 20000, polling: 100 },
  );
}

// The desktop game's processor milliseconds per second on its still main
// menu, under Xvfb; null without a desktop build (make build).
function desktopPerSecond() {
  const exe = path.join(repo, "build", "tindlebrook");
  if (!existsSync(exe) || !existsSync("/usr/bin/xvfb-run")) {
    return null;
  }
  const ticks = Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }));
  return new Promise((resolve) => {
    const game = spawn("xvfb-run", ["-a", exe, "--mute"], { stdio: "ignore", detached: true });
    const cpu = () => {
      try {
        // xvfb-run starts the game as its own child, beside the X server.
        const pid = execFileSync("pgrep", ["-P", String(game.pid), "-x", "tindlebrook"], { encoding: "utf8" }).trim();
        const fields = readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
        return ((Number(fields[11]) + Number(fields[12])) * 1000) / ticks;
      } catch {
        return null;
      }
    };
    setTimeout(() => {
      const start = cpu();
      setTimeout(() => {
        const end = cpu();
        process.kill(-game.pid, "SIGTERM");
        resolve(start === null || end === null ? null : (end - start) / 5);
      }, 5000);
    }, 3000);
  });
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const served = { game: await serve(site), bare: await serve(bare) };
const times = { gameCold: [], gameWorker: [], bareCold: [], bareWarm: [] };
const marks = { cold: [], worker: [], bare: [] };
const surfaces = { game: [], bare: [] };
let bytes = 0;
let still = 0;
try {
  for (let i = 0; i < runs; ++i) {
    // The bare page and the game turn about, each in a browser of its own.
    const bareBrowser = await openBrowser();
    try {
      const first = await bareBrowser.context.newPage();
      const b = await bareToFrame(first, served.bare.url);
      times.bareCold.push(b.drawn);
      surfaces.bare.push(b.surface);
      marks.bare.push({ ...b.marks, drawn: b.drawn });
      const again = await bareBrowser.context.newPage();
      await first.close();
      times.bareWarm.push((await bareToFrame(again, served.bare.url)).drawn);
    } finally {
      await bareBrowser.close();
    }
    const gameBrowser = await openBrowser();
    try {
      const sentBefore = served.game.sent().length;
      const first = await gameBrowser.context.newPage();
      const cold = await gameToMenu(first, served.game.url);
      times.gameCold.push(cold.drawn);
      surfaces.game.push(cold.surface);
      marks.cold.push({ ...cold.marks, drawn: cold.drawn });
      await workerCopyComplete(first);
      await first.waitForTimeout(300);
      const sent = served.game.sent().slice(sentBefore);
      bytes = Math.max(bytes, sent.reduce((sum, s) => sum + s.bytes, 0));
      if (i === 0) {
        // The menu is still once its voice-over (from 0.5 s) has played: the
        // loop asleep and the sound put to sleep with it.
        await first.waitForTimeout(1000);
        await first.waitForFunction(
          () =>
            Module.UTF8ToString(Module._tb_inspect_loop()).endsWith(" 0") &&
            (!Module.SDL2 || Module.SDL2.audioContext.state === "suspended"),
          null,
          { timeout: 15000, polling: 100 },
        );
        still = await mainThreadPerSecond(first, 5);
      }
      const again = await gameBrowser.context.newPage();
      await first.close();
      const fromWorker = await gameToMenu(again, served.game.url);
      times.gameWorker.push(fromWorker.drawn);
      marks.worker.push({ ...fromWorker.marks, drawn: fromWorker.drawn });
    } finally {
      await gameBrowser.close();
    }
  }
} finally {
  served.game.stop();
  served.bare.stop();
}
const desktop = await desktopPerSecond();

// Most of either page's time is the browser making its first WebGL context;
// the comparison holds only while both ask for the same kind of one.
const surfaceKey = (a) =>
  a === null ? "none" : ["alpha", "depth", "stencil", "antialias", "premultipliedAlpha"].map((k) => `${k}=${a[k]}`).join(" ");
const surfaceKinds = new Set([...surfaces.game, ...surfaces.bare].map(surfaceKey));
if (surfaceKinds.size !== 1) {
  console.error(
    `budgets: the game's page and the bare page drew with different WebGL contexts, so their times do not compare:\n` +
      `  game: ${[...new Set(surfaces.game.map(surfaceKey))].join("; ")}\n` +
      `  bare: ${[...new Set(surfaces.bare.map(surfaceKey))].join("; ")}`,
  );
  process.exit(1);
}

const m = Object.fromEntries(Object.entries(times).map(([k, v]) => [k, median(v)]));
// Each run's game against the bare page measured just before it, then the
// median of those ratios: a change of the machine's load between runs cancels.
const ratios = (game, yardstick) => median(game.map((t, i) => t / yardstick[i]));
const coldRatio = ratios(times.gameCold, times.bareCold);
const workerRatio = ratios(times.gameWorker, times.bareWarm);
const mb = (n) => (n / 1e6).toFixed(2);
const siteFacts = JSON.parse(readFileSync(path.join(site, "site.json"), "utf8"));
const rows = [
  [
    "main menu on screen, cold cache",
    `${coldRatio.toFixed(2)} × the bare page (medians ${m.gameCold.toFixed(0)} ms and ${m.bareCold.toFixed(0)} ms)`,
    `≤ ${budgets.coldRatio} ×`,
    coldRatio <= budgets.coldRatio,
  ],
  [
    "main menu on screen, from the service worker",
    `${workerRatio.toFixed(2)} × the bare page from the browser's cache (medians ${m.gameWorker.toFixed(0)} ms and ${m.bareWarm.toFixed(0)} ms)`,
    `≤ ${budgets.workerRatio} ×`,
    workerRatio <= budgets.workerRatio,
  ],
  ["sent by the server on a first visit, worker included", `${mb(bytes)} MB`, `≤ ${budgets.bytes / 1e6} MB`, bytes <= budgets.bytes],
  [
    "main thread on a still main menu",
    `${still.toFixed(2)} ms a second`,
    `≤ ${budgets.stillMsPerSecond} ms a second`,
    still <= budgets.stillMsPerSecond,
  ],
];
const phaseNames = ["code", "data", "checked", "ready", "start", "engine", "surface", "scene", "launched", "frame", "drawn"];
// The median of each mark over the runs; a page without the mark has none.
const phases = (list) =>
  phaseNames
    .filter((n) => list.some((p) => n in p))
    .map((n) => `${n} ${median(list.map((p) => p[n] ?? NaN)).toFixed(0)}`)
    .join(", ");
const notes = [
  `Median of ${runs} runs; cold ${times.gameCold.map((v) => v.toFixed(0)).join(", ")} ms (bare ${times.bareCold
    .map((v) => v.toFixed(0))
    .join(", ")}), from the worker ${times.gameWorker.map((v) => v.toFixed(0)).join(", ")} ms (bare ${times.bareWarm
    .map((v) => v.toFixed(0))
    .join(", ")}).`,
  `Cold, ms after navigation: ${phases(marks.cold)}.`,
  `From the service worker, ms after navigation: ${phases(marks.worker)}.`,
  `The bare page cold, ms after navigation: ${phases(marks.bare)}.`,
  `Files: code ${mb(siteFacts.wasm.size)} MB, script ${(siteFacts.script.size / 1e3).toFixed(0)} KB, data ${mb(
    siteFacts.data.size,
  )} MB, sent gzip-compressed.`,
  desktop === null
    ? "No desktop build to compare the still menu with (make build)."
    : `The desktop window's still main menu under Xvfb: ${desktop.toFixed(2)} ms of processor a second.`,
];
for (const [what, value, budget, ok] of rows) {
  console.log(`${ok ? "ok  " : "OVER"} ${what}: ${value} (${budget})`);
}
for (const note of notes) {
  console.log(`     ${note}`);
}
if (write) {
  const chromium = execFileSync(chromiumPath(), ["--version"], { encoding: "utf8" }).trim();
  const load = readFileSync("/proc/loadavg", "utf8").split(" ")[0];
  const text = [
    "# The web page's budgets",
    "",
    "Written by `make web-budgets` (tests/web/budgets.mjs): headless Chromium with",
    "SwiftShader from the local server (tools/web-serve, which sends the page's",
    "gzip copies), the start button pressed the moment it shows. Load times are",
    "ratios to a bare SDL2 page built in the same run from the same libraries and",
    "data file (web/bare), drawing with the same kind of WebGL context, measured",
    "turn about with the game's page, so they depend far less on how busy the",
    `machine is than times would (this run: load average ${load}; ${chromium}).`,
    "",
    "Either page waits most of its time for the browser's first WebGL context,",
    "which a browser started a moment before has ready some 0.6 s after the",
    "page is opened however early or late the page asks: the graphics process",
    "is drawing the browser's first frame until then, and whatever else it is",
    "given to draw meanwhile (the browser's own window too, e.g. the install",
    "button a linked manifest brings) comes before the page's context and",
    "shaders. What the game's page adds is mostly what follows `surface` in",
    "the phases below.",
    "",
    "| | measured | budget | |",
    "|---|---|---|---|",
    ...rows.map(([what, value, budget, ok]) => `| ${what} | ${value} | ${budget} | ${ok ? "ok" : "**over**"} |`),
    "",
    ...notes.map((n) => `- ${n}`),
    "",
  ].join("\n");
  writeFileSync(path.join(repo, "docs", "web-budgets.md"), text);
  console.log("     written to docs/web-budgets.md");
}
process.exit(rows.every((r) => r[3]) ? 0 : 1);
