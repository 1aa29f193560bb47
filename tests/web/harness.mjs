// What the web tests and the budget script share: the page served by the same
// server `make web-run` uses, and Debian's Chromium started headless through
// playwright-core.
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const site = process.env.TB_WEB_SITE || path.join(repo, "build-web", "site");

/// Serves `folder` on 127.0.0.1 at a free port; resolves to { url, stop, sent }:
/// `sent()` lists every response so far as { status, bytes, path }, whoever
/// asked (the page, its service worker or the browser itself).
export function serve(folder = site) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(repo, "tools", "web-serve"), "--port", "0", "--tally", folder], {
      stdio: ["ignore", "pipe", "inherit"],
    });
    let out = "";
    let served = false;
    const sent = [];
    server.stdout.on("data", (chunk) => {
      out += chunk;
      const lines = out.split("\n");
      out = lines.pop();
      for (const line of lines) {
        const m = line.match(/^sent (\d+) (\d+) (\S+)$/);
        if (m) {
          sent.push({ status: Number(m[1]), bytes: Number(m[2]), path: m[3] });
        }
        const at = line.match(/served at (http:\/\/\S+\/)/);
        if (at && !served) {
          served = true;
          resolve({ url: at[1], stop: () => server.kill(), sent: () => [...sent] });
        }
      }
    });
    server.on("exit", (code) => reject(new Error(`web-serve ended (${code}) before serving: ${out}`)));
  });
}

/// The Chromium to drive: TB_CHROMIUM, or chromium on PATH.
export function chromiumPath() {
  if (process.env.TB_CHROMIUM) {
    return process.env.TB_CHROMIUM;
  }
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error("no chromium on PATH (tools/install-deps --web-test installs it); or set TB_CHROMIUM");
}

/// A headless browser; resolves to { context, close }. Its profile is a fresh
/// one, removed at the close, or the folder `profile`, which is kept (the
/// same profile opened again is the same browser restarted). With
/// `autoplay` sound may start without a tap; `hasTouch` gives it a touch screen.
export async function openBrowser({
  width = 1024,
  height = 768,
  deviceScaleFactor = 1,
  autoplay = true,
  hasTouch = false,
  profile: keptProfile = null,
} = {}) {
  const profile = keptProfile ?? mkdtempSync(path.join(tmpdir(), "tindlebrook-chromium-"));
  const args = [
    // WebGL through SwiftShader: without a GPU the canvas would come out black.
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-first-run",
    "--disable-quic",
  ];
  if (autoplay) {
    args.push("--autoplay-policy=no-user-gesture-required");
  }
  if (process.getuid?.() === 0) {
    args.push("--no-sandbox"); // Chromium refuses to start as root otherwise
  }
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args,
    viewport: { width, height },
    deviceScaleFactor,
    hasTouch,
  });
  return {
    context,
    close: async () => {
      await context.close();
      if (keptProfile === null) {
        rmSync(profile, { recursive: true, force: true });
      }
    },
  };
}

/// Collects the page's console lines (the game's trace goes there).
export function collectConsole(page) {
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  return lines;
}

/// Waits until the page's state (html data-state) is `state`.
export async function waitForState(page, state, timeout = 30000) {
  await page.waitForFunction((s) => document.documentElement.dataset.state === s, state, { timeout });
}

/// Waits until a console line matches `pattern`; returns it.
export async function waitForLine(lines, pattern, timeout = 15000) {
  const until = Date.now() + timeout;
  for (;;) {
    const hit = lines.find((l) => pattern.test(l));
    if (hit) {
      return hit;
    }
    if (Date.now() > until) {
      throw new Error(`no console line matched ${pattern}; saw:\n${lines.slice(-30).join("\n")}`);
    }
    await new Promise((r) => setTimeout(r, 50));
  }
}

/// Loads the page, taps the start button and waits for the main menu.
export async function startGame(page, query = "?seed=7&trace=1") {
  const lines = collectConsole(page);
  await page.goto(page.baseUrl + query);
  await waitForState(page, "ready");
  await page.click("#start");
  await waitForLine(lines, /scene MainScreen/);
  return lines;
}

/// The game's own view of itself, read through the page's inspection hooks.
export async function inspect(page, what) {
  return page.evaluate((w) => Module.UTF8ToString(Module[`_tb_inspect_${w}`]()), what);
}

/// The nodes of a `dump`, by name: { picture, x, y, box: [x, y, w, h], visible }.
export function parseDump(text) {
  const nodes = {};
  for (const line of text.split("\n")) {
    const m = line.match(/^(\S+) \S+ "([^"]*)" pos=([-\d.]+),([-\d.]+) .*visible=(\d).* box=([-\d.]+),([-\d.]+),([-\d.]+),([-\d.]+)/);
    if (m) {
      nodes[m[1]] = {
        picture: m[2],
        x: Number(m[3]),
        y: Number(m[4]),
        visible: m[5] === "1",
        box: [Number(m[6]), Number(m[7]), Number(m[8]), Number(m[9])],
      };
    }
  }
  return nodes;
}

/// The fields of a `state`, by name.
export function parseState(text) {
  return Object.fromEntries(
    text
      .split("\n")
      .filter((l) => l.includes("="))
      .map((l) => [l.slice(0, l.indexOf("=")), l.slice(l.indexOf("=") + 1)]),
  );
}

/// { frame: [w, h], visible: [w, h], animating } of the running game.
export async function sizes(page) {
  const [fw, fh, vw, vh, animating] = (await inspect(page, "sizes")).split(" ").map(Number);
  return { frame: [fw, fh], visible: [vw, vh], animating: animating === 1 };
}

/// The page point (CSS pixels) that shows the layout point (x, y), whose y
/// grows upwards: the design is stretched over the whole canvas.
export async function pagePoint(page, x, y) {
  const { visible } = await sizes(page);
  const box = await page.locator("#canvas").boundingBox();
  return [box.x + (x * box.width) / visible[0], box.y + ((visible[1] - y) * box.height) / visible[1]];
}

/// Taps the layout point (x, y) with the mouse, or with a finger when `touch`.
export async function tapLayout(page, x, y, { touch = false } = {}) {
  const [px, py] = await pagePoint(page, x, y);
  if (touch) {
    await page.touchscreen.tap(px, py);
  } else {
    await page.mouse.click(px, py);
  }
}

/// Taps the middle of the running screen's node `name`.
export async function tapNode(page, name, options) {
  const node = parseDump(await inspect(page, "dump"))[name];
  if (!node) {
    throw new Error(`the running screen has no node ${name}`);
  }
  await tapLayout(page, node.box[0] + node.box[2] / 2, node.box[1] + node.box[3] / 2, options);
}

/// Counts the console lines that match `pattern`.
export function countLines(lines, pattern) {
  return lines.filter((l) => pattern.test(l)).length;
}

/// { passes, awake } of the game's frame loop: the passes it ran so far, and
/// whether it asks for animation frames (false while it sleeps).
export async function loopFacts(page) {
  const [passes, awake] = (await inspect(page, "loop")).split(" ").map(Number);
  return { passes, awake: awake === 1 };
}

/// Resolves after `n` animation frames of the page.
export function animationFrames(page, n = 2) {
  return page.evaluate(
    (count) =>
      new Promise((resolve) => {
        const next = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => next(left - 1)));
        next(count);
      }),
    n,
  );
}

/// Holds the main menu's wordmark until the parents' corner opens.
export async function openParentsCorner(page, lines) {
  const node = parseDump(await inspect(page, "dump")).wordmark;
  const [x, y] = await pagePoint(page, node.box[0] + node.box[2] / 2, node.box[1] + node.box[3] / 2);
  const before = countLines(lines, /scene ParentsCorner/);
  await page.mouse.move(x, y);
  await page.mouse.down();
  const until = Date.now() + 6000;
  while (countLines(lines, /scene ParentsCorner/) === before && Date.now() < until) {
    await page.waitForTimeout(100);
  }
  await page.mouse.up();
  if (countLines(lines, /scene ParentsCorner/) === before) {
    throw new Error("the parents' corner did not open");
  }
  await page.waitForTimeout(700); // the slide-in
}

/// Taps option `slot` of the running quiz until a console line `pattern` more shows.
async function tapOptionUntil(page, lines, slot, pattern) {
  const before = countLines(lines, pattern);
  for (let i = 0; i < 30 && countLines(lines, pattern) === before; ++i) {
    await tapNode(page, `optionPicture${slot}`);
    await page.waitForTimeout(250);
  }
  if (countLines(lines, pattern) !== before + 1) {
    throw new Error(`no ${pattern} after tapping option ${slot}: ${await inspect(page, "state")}\n` +
      lines.slice(-12).join("\n"));
  }
}

/// Opens level 2 from the main menu; gives { asked, answer }: `answer(right)`
/// answers the next round right (true) or wrong once its question is set, and
/// `asked` lists the letters asked so far, 1 = a. `inLevel` is awaited once
/// level 2 shows.
export async function openLevel2(page, lines, { inLevel } = {}) {
  await waitForLine(lines, /sound MainScreentitle\.mp3/);
  await tapNode(page, "playButton");
  await waitForLine(lines, /scene LevelScreen/);
  await page.waitForTimeout(700);
  await tapNode(page, "levelButton2");
  await waitForLine(lines, /scene SecodLevel/);
  if (inLevel) {
    await inLevel();
  }
  const asked = [];
  const answer = async (answerRight) => {
    // The round's question is set once its options show; no letter is asked twice in a level.
    await page
      .waitForFunction(
        ([n, before]) => {
          const state = Module.UTF8ToString(Module._tb_inspect_state());
          const id = Number((state.match(/^answerId=(\d+)$/m) || [])[1]);
          return new RegExp(`^questionNo=${n}$`, "m").test(state) && id > 0 && !before.includes(id);
        },
        [asked.length + 1, asked],
        { timeout: 5000 },
      )
      .catch(async (e) => {
        throw new Error(`round ${asked.length + 1} did not come: ${await inspect(page, "state")}\n${e.message}`);
      });
    const round = parseState(await inspect(page, "state"));
    const right = Number(round.answerSlot);
    asked.push(Number(round.answerId));
    if (answerRight) {
      await tapOptionUntil(page, lines, right, /log corresct/);
    } else {
      await tapOptionUntil(page, lines, (right % 4) + 1, /log Wrong/);
    }
  };
  return { asked, answer };
}

/// Plays level 2's first rounds, each answered right (true) or wrong; gives
/// the letters asked, 1 = a. `inLevel` is awaited once level 2 shows.
export async function playLevel2(page, lines, rounds, { inLevel } = {}) {
  const level = await openLevel2(page, lines, { inLevel });
  for (const answerRight of rounds) {
    await level.answer(answerRight);
  }
  return level.asked;
}
