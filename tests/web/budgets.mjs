// Measures the web page against its budgets in headless Chromium, from the
// local server: the main menu drawn within 1.5 s of navigation on a cold
// cache and within 0.5 s from the service worker's copy, at most 6 MB
// transferred, and the main thread's time per frame while the menu runs,
// next to the desktop game's processor time per frame when a desktop build is
// there.
//
//   node tests/web/budgets.mjs [--runs N]
import { execFileSync, spawn } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import path from "node:path";

import { openBrowser, repo, serve } from "./harness.mjs";

const runs = Number(process.argv[process.argv.indexOf("--runs") + 1]) || 5;
const budgets = { coldMs: 1500, workerMs: 500, bytes: 6 * 1024 * 1024 };

// Navigates and resolves to the time from navigation until the main menu is
// on screen: the first animation frame after the menu began. The start
// button is pressed from inside the page the moment it shows, so the time
// counts no delay of the test driver (and no player's hesitation).
async function timeToMenu(page, url) {
  const menu = new Promise((resolve) => {
    const onLine = (m) => {
      if (/scene MainScreen/.test(m.text())) {
        page.off("console", onLine);
        resolve();
      }
    };
    page.on("console", onLine);
  });
  await page.addInitScript(() => {
    new MutationObserver(() => {
      const start = document.getElementById("start");
      if (start && !start.hidden && !window.tbPressed) {
        window.tbPressed = true;
        start.click();
      }
    }).observe(document, { subtree: true, attributes: true, attributeFilter: ["hidden"] });
  });
  await page.goto(`${url}?trace=1`);
  await menu;
  const { drawn, marks } = await page.evaluate(
    () =>
      new Promise((r) =>
        requestAnimationFrame(() =>
          requestAnimationFrame(() =>
            r({
              drawn: performance.now(),
              marks: Object.fromEntries(
                performance.getEntriesByType("mark").map((m) => [m.name.replace("tindlebrook-", ""), m.startTime]),
              ),
            }),
          ),
        ),
      ),
  );
  phases.push({ ...marks, drawn });
  return drawn;
}

// Where the time goes: the page's marks (code compiled, data file in, data
// checked, start button shown, game launched) and the menu on screen.
const phases = [];
function phaseLine(list) {
  const names = ["code", "data", "checked", "ready", "launched", "drawn"];
  return names.map((n) => `${n} ${median(list.map((p) => p[n] ?? NaN)).toFixed(0)}`).join(", ");
}

async function transferred(page) {
  return page.evaluate(() => {
    const entries = [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")];
    return entries.reduce((sum, e) => sum + (e.transferSize || 0), 0);
  });
}

// Main-thread milliseconds per animation frame over `seconds` of the menu.
async function frameCpu(page, seconds) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const taskTime = async () =>
    (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const countFrames = () =>
    page.evaluate(
      (s) =>
        new Promise((resolve) => {
          let frames = 0;
          const end = performance.now() + s * 1000;
          const tick = () => {
            ++frames;
            if (performance.now() < end) requestAnimationFrame(tick);
            else resolve(frames);
          };
          requestAnimationFrame(tick);
        }),
      seconds,
    );
  const before = await taskTime();
  const frames = await countFrames();
  const after = await taskTime();
  return ((after - before) * 1000) / frames;
}

// The desktop game's processor time per frame on its main menu, under Xvfb.
function desktopFrameCpu() {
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
        resolve(start === null || end === null ? null : (end - start) / (5 * 60));
      }, 5000);
    }, 3000);
  });
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const server = await serve();
const cold = [];
const worker = [];
const coldPhases = [];
const workerPhases = [];
let bytes = 0;
let webFrame = 0;
try {
  for (let i = 0; i < runs; ++i) {
    const browser = await openBrowser();
    try {
      const page = await browser.context.newPage();
      cold.push(await timeToMenu(page, server.url));
      coldPhases.push(phases.pop());
      bytes = Math.max(bytes, await transferred(page));
      await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
      });
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
      if (i === 0) {
        webFrame = await frameCpu(page, 5);
      }
      const again = await browser.context.newPage();
      await page.close();
      worker.push(await timeToMenu(again, server.url));
      workerPhases.push(phases.pop());
    } finally {
      await browser.close();
    }
  }
} finally {
  server.stop();
}
const desktop = await desktopFrameCpu();

const site = JSON.parse(readFileSync(path.join(repo, "build-web", "site", "site.json"), "utf8"));
const mb = (n) => (n / 1e6).toFixed(2);
const rows = [
  ["main menu drawn, cold cache", `${median(cold).toFixed(0)} ms`, `<= ${budgets.coldMs} ms`, median(cold) <= budgets.coldMs],
  [
    "main menu drawn, from the service worker",
    `${median(worker).toFixed(0)} ms`,
    `<= ${budgets.workerMs} ms`,
    median(worker) <= budgets.workerMs,
  ],
  ["transferred on a cold load", `${mb(bytes)} MB`, `<= ${mb(budgets.bytes)} MB`, bytes <= budgets.bytes],
];
console.log(`median of ${runs} runs (cold: ${cold.map((v) => v.toFixed(0)).join(", ")} ms; ` +
  `service worker: ${worker.map((v) => v.toFixed(0)).join(", ")} ms)`);
console.log(`     cold, ms after navigation: ${phaseLine(coldPhases)}`);
console.log(`     service worker, ms after navigation: ${phaseLine(workerPhases)}`);
for (const [what, value, budget, ok] of rows) {
  console.log(`${ok ? "ok  " : "OVER"} ${what}: ${value} (${budget})`);
}
console.log(`     code ${mb(site.wasm.size)} MB, script ${(site.script.size / 1e3).toFixed(0)} KB, data ${mb(site.data.size)} MB`);
console.log(`     steady frame, main menu: web ${webFrame.toFixed(2)} ms of main thread per frame` +
  (desktop === null
    ? " (no desktop build to compare: make build)"
    : `, desktop ${desktop.toFixed(2)} ms of processor per frame (over 5 s of the window under Xvfb)`));
process.exit(rows.every((r) => r[3]) ? 0 : 1);
