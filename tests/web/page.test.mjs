// The web page in a real browser: Debian's Chromium, headless, against the
// page served by tools/web-serve. Game facts (where a button is, which option
// is right) are read from the running game itself; what the player sees is
// read back from screenshots.
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync, truncateSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, it } from "node:test";

import {
  animationFrames,
  collectConsole,
  countLines,
  inspect,
  loopFacts,
  openBrowser,
  openLevel2,
  openParentsCorner,
  pagePoint,
  parseDump,
  parseState,
  playLevel2,
  repo,
  serve,
  site,
  sizes,
  startGame,
  tapNode,
  waitForLine,
  waitForState,
} from "./harness.mjs";
import { colourDistance, decodePng } from "./png.mjs";

const assets = path.join(repo, "assets");
const TIMEOUT = { timeout: 90000 };

let server;
before(async () => {
  server = await serve();
});
after(() => server.stop());

// A fresh browser with one page on the served site, closed after `body`.
async function withPage(options, body) {
  const browser = await openBrowser(options);
  try {
    const page = await browser.context.newPage();
    page.baseUrl = options.url ?? server.url;
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    await body(page);
    assert.deepEqual(errors, [], "the page threw");
  } finally {
    await browser.close();
  }
}

async function screenshot(page) {
  return decodePng(await page.screenshot());
}

// Whether the node `name` of the running screen is drawn: at its middle the
// screenshot differs from what the background picture shows there.
async function assertDrawnOverBackground(page, shot, name, backgroundFile) {
  const nodes = parseDump(await inspect(page, "dump"));
  const node = nodes[name];
  assert.ok(node, `no node ${name}`);
  const background = decodePng(readFileSync(path.join(assets, backgroundFile)));
  const { visible } = await sizes(page);
  const mx = node.box[0] + node.box[2] / 2;
  const my = node.box[1] + node.box[3] / 2;
  const [px, py] = await pagePoint(page, mx, my);
  const shown = shot.pixel(Math.round(px), Math.round(py));
  const behind = background.pixel(
    Math.floor((mx * background.width) / visible[0]),
    Math.floor(((visible[1] - my) * background.height) / visible[1]),
  );
  assert.ok(colourDistance(shown, behind) > 24, `${name} is not drawn: ${shown} over ${behind}`);
}

function countColours(shot) {
  const seen = new Set();
  for (let y = 0; y < shot.height; y += 7) {
    for (let x = 0; x < shot.width; x += 7) {
      seen.add(shot.pixel(x, y).slice(0, 3).join(","));
    }
  }
  return seen.size;
}

describe("the page", () => {
  it("draws the main menu as the desktop renderer does", TIMEOUT, async () => {
    await withPage({}, async (page) => {
      const lines = await startGame(page);
      await waitForLine(lines, /sound MainScreentitle\.mp3/);
      const shot = await screenshot(page);
      for (const name of ["playButton", "titlePicture", "wordmark"]) {
        await assertDrawnOverBackground(page, shot, name, "main_bg_ipad.png");
      }
      // The desktop's screenshot of the same menu at the same size: WebGL and
      // SDL's software renderer may differ by a little rounding, not more.
      const desktop = decodePng(readFileSync(path.join(repo, "docs", "screenshots", "main-menu.png")));
      assert.equal(shot.width, desktop.width);
      assert.equal(shot.height, desktop.height);
      let sum = 0;
      let count = 0;
      for (let y = 0; y < shot.height; y += 3) {
        for (let x = 0; x < shot.width; x += 3) {
          sum += colourDistance(shot.pixel(x, y), desktop.pixel(x, y));
          ++count;
        }
      }
      assert.ok(sum / count < 6, `the menu differs from the desktop's by ${(sum / count).toFixed(2)} on average`);
      assert.ok(countColours(shot) > 200, "the canvas is nearly one colour");
    });
  });

  it("opens the level selection on a finger tap on play, and the back key returns", TIMEOUT, async () => {
    await withPage({ hasTouch: true }, async (page) => {
      const lines = await startGame(page);
      await waitForLine(lines, /sound MainScreentitle\.mp3/);
      await tapNode(page, "playButton", { touch: true });
      await waitForLine(lines, /scene LevelScreen/);
      await waitForLine(lines, /host showInterstitial/);
      assert.equal(countLines(lines, /host cacheInterstitial/), 1);
      await page.waitForTimeout(700); // the slide-in
      assert.equal(parseState(await inspect(page, "state")).screen, "LevelScreen");
      const shot = await screenshot(page);
      for (const name of ["levelButton2", "backButton"]) {
        await assertDrawnOverBackground(page, shot, name, "LevelScreen_bg_ipad.png");
      }
      await page.keyboard.press("Escape");
      await page.waitForFunction(
        () => Module.UTF8ToString(Module._tb_inspect_state()).startsWith("screen=MainScreen"),
        null,
        { timeout: 5000 },
      );
      assert.equal(countLines(lines, /scene MainScreen/), 2);
      // On the main menu the back key closes the game, and the page says so.
      await page.waitForTimeout(600);
      await page.keyboard.press("Escape");
      await waitForLine(lines, /\bend$/);
      await waitForState(page, "ended", 5000);
      assert.match(await page.locator("#failure").innerText(), /Reload the page/);
    });
  });

  it("plays a round of level 2 right and one wrong", TIMEOUT, async () => {
    await withPage({}, async (page) => {
      const lines = await startGame(page);
      await waitForLine(lines, /sound MainScreentitle\.mp3/);
      await tapNode(page, "playButton");
      await waitForLine(lines, /scene LevelScreen/);
      await page.waitForTimeout(700);
      await tapNode(page, "levelButton2");
      await waitForLine(lines, /scene SecodLevel/);
      await page.waitForTimeout(1000);

      const round1 = parseState(await inspect(page, "state"));
      assert.equal(round1.questionNo, "1");
      const right = Number(round1.answerSlot);
      const before = await screenshot(page);
      await tapNode(page, `optionPicture${right}`);
      await waitForLine(lines, /log corresct/);
      await page.waitForTimeout(200);
      const marked = await screenshot(page);
      const nodes = parseDump(await inspect(page, "dump"));
      assert.equal(nodes.rightLabel && (await labelText(page, "rightLabel")), "1");
      // The tick is drawn where the mark of the tapped option stands.
      const mark = nodes[`answerMark${right}`];
      assert.ok(mark.box[2] > 0 && mark.box[3] > 0, "the mark has no picture");
      const [mx, my] = await pagePoint(page, mark.box[0] + mark.box[2] / 2, mark.box[1] + mark.box[3] / 2);
      const p = [Math.round(mx), Math.round(my)];
      assert.ok(
        colourDistance(before.pixel(...p), marked.pixel(...p)) > 24,
        `no tick shows at ${p}: ${before.pixel(...p)} -> ${marked.pixel(...p)}`,
      );

      // The next round comes after 1 s and input after 1.5 s.
      await page.waitForFunction(
        () => /questionNo=2/.test(Module.UTF8ToString(Module._tb_inspect_state())),
        null,
        { timeout: 5000 },
      );
      const round2 = parseState(await inspect(page, "state"));
      const wrong = (Number(round2.answerSlot) % 4) + 1;
      // Taps during the answer's input pause are dropped; tap until one counts.
      for (let i = 0; i < 20 && countLines(lines, /log Wrong/) === 0; ++i) {
        await tapNode(page, `optionPicture${wrong}`);
        await page.waitForTimeout(300);
      }
      await waitForLine(lines, /log Wrong/, 1000);
      assert.equal(countLines(lines, /log Wrong/), 1);
      await page.waitForTimeout(100);
      const after2 = parseState(await inspect(page, "state"));
      assert.equal(after2.rightCount, "1");
      assert.equal(after2.wrongCount, "1");
      assert.equal(await labelText(page, "wrongLabel"), "1");
    });
  });

  it("produces sound, and none when muted", TIMEOUT, async () => {
    for (const [query, heard] of [
      ["?seed=7&trace=1", true],
      ["?seed=7&trace=1&mute=1", false],
    ]) {
      await withPage({}, async (page) => {
        const lines = await startGame(page, query);
        await waitForLine(lines, /sound MainScreentitle\.mp3/);
        let peak = 0;
        for (let i = 0; i < 20 && peak < 0.01; ++i) {
          await page.waitForTimeout(100);
          peak = Math.max(peak, await page.evaluate(() => Module._tb_inspect_sound_peak()));
        }
        assert.equal(peak >= 0.01, heard, `${query}: peak ${peak}`);
      });
    }
  });

  it("takes every seed the desktop takes from the address, and says why it drops another", TIMEOUT, async () => {
    const max = "18446744073709551615";
    for (const [seed, dropped] of [
      [max, false],
      ["0", false],
      ["18446744073709551616", true],
      ["-1", true],
      ["7x", true],
    ]) {
      await withPage({}, async (page) => {
        const lines = await startGame(page, `?seed=${encodeURIComponent(seed)}&trace=1`);
        const warned = countLines(lines, /the address's seed .* is not a whole number/);
        assert.equal(warned, dropped ? 1 : 0, `seed ${seed}: ${lines.slice(0, 5).join(" | ")}`);
        assert.equal(countLines(lines, /--seed wants/), 0, `seed ${seed} reached the game unchecked`);
      });
    }
  });

  it("moves the loading bar as the code arrives, not only once it is compiled", TIMEOUT, async () => {
    await withPage({}, async (page) => {
      const facts = JSON.parse(readFileSync(path.join(site, "site.json"), "utf8"));
      const codeShare = (100 * facts.wasm.size) / (facts.wasm.size + facts.data.size);
      // The data file is held back, and the code arrives slowly.
      let release;
      const held = new Promise((r) => {
        release = r;
      });
      await page.route("**/tindlebrook.data", async (route) => {
        await held;
        await route.continue();
      });
      const cdp = await page.context().newCDPSession(page);
      await cdp.send("Network.enable");
      await cdp.send("Network.emulateNetworkConditions", {
        offline: false,
        latency: 0,
        downloadThroughput: 400 * 1024,
        uploadThroughput: -1,
      });
      await page.addInitScript(() => {
        window.tbFills = [];
        const look = () => {
          const fill = document.getElementById("fill");
          if (fill) {
            window.tbFills.push(parseFloat(fill.style.width) || 0);
          }
          requestAnimationFrame(look);
        };
        requestAnimationFrame(look);
      });
      await page.goto(page.baseUrl);
      await page.waitForFunction((share) => window.tbFills.some((f) => f >= share - 0.5), codeShare, {
        timeout: 30000,
      });
      const fills = await page.evaluate(() => window.tbFills);
      const between = new Set(fills.filter((f) => f > 0 && f < codeShare - 0.5));
      assert.ok(between.size >= 3, `the bar jumped: ${[...new Set(fills)].join(", ")} (code ${codeShare.toFixed(1)}%)`);
      await cdp.send("Network.emulateNetworkConditions", {
        offline: false,
        latency: 0,
        downloadThroughput: -1,
        uploadThroughput: -1,
      });
      release();
      await waitForState(page, "ready");
    });
  });

  it("waits for a tap on the start button, and sound follows the tap", TIMEOUT, async () => {
    await withPage({ autoplay: false }, async (page) => {
      const lines = [];
      page.on("console", (m) => lines.push(m.text()));
      await page.goto(`${page.baseUrl}?seed=7&trace=1`);
      await waitForState(page, "ready");
      assert.ok(await page.locator("#start").isVisible(), "no start button");
      assert.ok(await page.locator("#cover").isVisible(), "the canvas shows before the start");
      await page.waitForTimeout(800);
      assert.equal(countLines(lines, /scene MainScreen/), 0, "the game started without a tap");
      await page.click("#start");
      assert.ok(!(await page.locator("#cover").isVisible()), "the cover stays after the tap");
      await waitForLine(lines, /sound MainScreentitle\.mp3/);
      let peak = 0;
      for (let i = 0; i < 20 && peak < 0.01; ++i) {
        await page.waitForTimeout(100);
        peak = Math.max(peak, await page.evaluate(() => Module._tb_inspect_sound_peak()));
      }
      assert.ok(peak >= 0.01, `no sound after the tap (peak ${peak})`);
    });
  });

  it("fits the canvas to the page, in device pixels, and refits on resize", TIMEOUT, async () => {
    await withPage({ width: 960, height: 640, deviceScaleFactor: 2 }, async (page) => {
      const lines = await startGame(page);
      await waitForLine(lines, /sound MainScreentitle\.mp3/);
      const first = await sizes(page);
      assert.deepEqual(first.frame, [1920, 1280]);
      // 960 x 640 pixels... of design: the launch chose the design from the surface.
      const designAtLaunch = first.visible;
      await page.setViewportSize({ width: 800, height: 700 });
      await page.waitForFunction(
        () => Module.UTF8ToString(Module._tb_inspect_sizes()).startsWith("1600 1400"),
        null,
        { timeout: 5000 },
      );
      const canvas = await page.evaluate(() => {
        const c = document.getElementById("canvas");
        const r = c.getBoundingClientRect();
        return [c.width, c.height, r.width, r.height];
      });
      assert.deepEqual(canvas, [1600, 1400, 800, 700]);
      assert.deepEqual((await sizes(page)).visible, designAtLaunch, "a resize changed the design size");
      // The play button is still drawn where the stretched layout puts it.
      await page.waitForTimeout(200);
      await assertDrawnOverBackground(page, await screenshot(page), "playButton", "main_bg_ipad.png");
    });
  });

  // The context is made once, with the surface the game asks for (app/
  // AppDelegate.cpp: alpha, depth and stencil), and nothing switches WebGL
  // extensions on on the way to the menu: the runtime's habit of enabling
  // all forty-odd of them cost tens of milliseconds of every start.
  it("makes its WebGL context with the game's surface and switches on no extension", TIMEOUT, async () => {
    await withPage({}, async (page) => {
      await page.addInitScript(() => {
        window.tbGl = { contexts: [], extensions: [] };
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, attributes) {
          window.tbGl.contexts.push(kind);
          return getContext.call(this, kind, attributes);
        };
        const getExtension = WebGLRenderingContext.prototype.getExtension;
        WebGLRenderingContext.prototype.getExtension = function (name) {
          window.tbGl.extensions.push(name);
          return getExtension.call(this, name);
        };
      });
      const lines = await startGame(page);
      await waitForLine(lines, /sound MainScreentitle\.mp3/);
      const seen = await page.evaluate(() => ({ ...window.tbGl }));
      assert.deepEqual(seen.contexts, ["webgl"]);
      assert.deepEqual(seen.extensions, []);
      const surface = await page.evaluate(() => document.getElementById("canvas").getContext("webgl").getContextAttributes());
      assert.deepEqual(
        { alpha: surface.alpha, depth: surface.depth, stencil: surface.stencil },
        { alpha: true, depth: true, stencil: true },
      );
    });
  });

  // The plates' edges, crossed from the background to the plate: scaled up,
  // a picture whose transparent pixels are stored black shows a line darker
  // than either side there (tools/assets/common.py bleeds the edge colours
  // into them). Passes only once the pictures are regenerated with it.
  it("draws level 2's cards with no dark fringe at device pixel ratio 2", TIMEOUT, async () => {
    await withPage({ deviceScaleFactor: 2 }, async (page) => {
      const lines = await startGame(page);
      await waitForLine(lines, /sound MainScreentitle\.mp3/);
      await tapNode(page, "playButton");
      await waitForLine(lines, /scene LevelScreen/);
      await page.waitForTimeout(700);
      await tapNode(page, "levelButton2");
      await waitForLine(lines, /scene SecodLevel/);
      await page.waitForTimeout(1500);
      const shot = await screenshot(page);
      const ratio = shot.width / (await page.locator("#canvas").boundingBox()).width;
      assert.equal(ratio, 2);
      const lum = (p) => 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
      const nodes = parseDump(await inspect(page, "dump"));
      const plates = Object.keys(nodes).filter((n) => /^optionPlate\d$/.test(n));
      assert.equal(plates.length, 4);
      const fringes = [];
      for (const name of plates) {
        const [x, y, w, h] = nodes[name].box;
        const [left, top] = (await pagePoint(page, x, y + h)).map((v) => v * ratio);
        const [right, bottom] = (await pagePoint(page, x + w, y)).map((v) => v * ratio);
        const [mx, my] = [(left + right) / 2, (top + bottom) / 2];
        const crossings = { left: [left, my, 1, 0], right: [right, my, -1, 0], top: [mx, top, 0, 1], bottom: [mx, bottom, 0, -1] };
        for (const [edge, [ex, ey, dx, dy]] of Object.entries(crossings)) {
          const path = [];
          for (let k = -12; k <= 16; ++k) {
            path.push(lum(shot.pixel(Math.round(ex + dx * k), Math.round(ey + dy * k))));
          }
          const dip = Math.min(path[0], path[path.length - 1]) - Math.min(...path);
          if (dip > 8) {
            fringes.push(`${name} ${edge}: ${dip.toFixed(0)} darker than either side`);
          }
        }
      }
      assert.deepEqual(fringes, [], "dark fringes (the pictures need regenerating: tools/make-assets)");
    });
  });

  it("treats hiding the page as the background and showing it as the foreground", TIMEOUT, async () => {
    await withPage({}, async (page) => {
      await startGame(page);
      const setHidden = (hidden) =>
        page.evaluate((h) => {
          Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
          Object.defineProperty(document, "visibilityState", {
            configurable: true,
            get: () => (h ? "hidden" : "visible"),
          });
          document.dispatchEvent(new Event("visibilitychange"));
        }, hidden);
      assert.equal((await sizes(page)).animating, true);
      await setHidden(true);
      assert.equal((await sizes(page)).animating, false);
      await setHidden(false);
      assert.equal((await sizes(page)).animating, true);
    });
  });
});

describe("a broken site", () => {
  const cases = [
    ["the data file is missing", (dir) => rmSync(path.join(dir, "tindlebrook.data")), /data file.*404/],
    ["the data file is cut short", (dir) => truncateSync(path.join(dir, "tindlebrook.data"), 1000), /damaged/],
    [
      "a byte of the data file is changed",
      (dir) => {
        const file = path.join(dir, "tindlebrook.data");
        const data = readFileSync(file);
        data[data.length >> 1] ^= 0xff;
        writeFileSync(file, data);
      },
      /damaged/,
    ],
    ["the code is missing", (dir) => rmSync(path.join(dir, "tindlebrook.wasm")), /code.*404/],
  ];
  for (const [what, breakIt, message] of cases) {
    it(`says so on the page when ${what}`, TIMEOUT, async () => {
      const dir = mkdtempSync(path.join(tmpdir(), "tindlebrook-site-"));
      cpSync(site, dir, { recursive: true });
      breakIt(dir);
      const broken = await serve(dir);
      try {
        const browser = await openBrowser();
        try {
          const page = await browser.context.newPage();
          await page.goto(broken.url);
          await waitForState(page, "failed");
          assert.match(await page.locator("#failure").innerText(), message);
          assert.ok(!(await page.locator("#start").isVisible()), "a start button for a game that cannot start");
        } finally {
          await browser.close();
        }
      } finally {
        broken.stop();
        rmSync(dir, { recursive: true, force: true });
      }
    });
  }

  it("says so when the browser cannot draw in the canvas", TIMEOUT, async () => {
    const browser = await openBrowser();
    try {
      const page = await browser.context.newPage();
      await page.goto(server.url);
      await waitForState(page, "ready");
      // Neither WebGL nor a 2D context: nothing at all can be drawn.
      await page.evaluate(() => {
        HTMLCanvasElement.prototype.getContext = () => null;
      });
      await page.click("#start");
      await waitForState(page, "failed", 5000);
      assert.match(await page.locator("#failure").innerText(), /^Tindlebrook (stopped|could not start)/);
      assert.ok(await page.locator("#cover").isVisible(), "a blank canvas instead of the message");
    } finally {
      await browser.close();
    }
  });

  it("says so when the browser has no WebAssembly", TIMEOUT, async () => {
    await withPage({}, async (page) => {
      await page.addInitScript(() => {
        delete window.WebAssembly;
      });
      await page.goto(page.baseUrl);
      await waitForState(page, "failed");
      assert.match(await page.locator("#failure").innerText(), /WebAssembly/);
    });
  });
});

describe("offline", () => {
  it("starts from the service worker's copy with the server gone", TIMEOUT, async () => {
    const dir = mkdtempSync(path.join(tmpdir(), "tindlebrook-site-"));
    cpSync(site, dir, { recursive: true });
    const own = await serve(dir);
    const browser = await openBrowser();
    try {
      const page = await browser.context.newPage();
      const lines = [];
      page.on("console", (m) => lines.push(m.text()));
      await page.goto(own.url);
      await waitForState(page, "ready");
      await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
      });
      // Every file is in the copy before the server goes away.
      await page.waitForFunction(
        async () => {
          const keys = await caches.keys();
          if (keys.length === 0) return false;
          const cache = await caches.open(keys[0]);
          return (await cache.keys()).length >= 10;
        },
        null,
        { timeout: 20000, polling: 200 },
      );
      own.stop();
      await page.waitForTimeout(300);
      await page.goto(`${own.url}?seed=7&trace=1`);
      await waitForState(page, "ready");
      await page.click("#start");
      await waitForLine(lines, /scene MainScreen/);
    } finally {
      await browser.close();
      own.stop();
      rmSync(dir, { recursive: true, force: true });
    }
  });
});

describe("a first visit", () => {
  it("downloads each file once, the service worker's copy included", TIMEOUT, async () => {
    const own = await serve();
    const browser = await openBrowser();
    try {
      const page = await browser.context.newPage();
      await page.goto(own.url);
      await waitForState(page, "ready");
      // The worker's list of every file, as the build wrote it.
      const worker = readFileSync(path.join(site, "sw.js"), "utf8");
      const files = JSON.parse(worker.match(/const FILES = (\[.*\]);/)[1]).filter((f) => f !== "index.html");
      await page.waitForFunction(
        async (count) => {
          const keys = await caches.keys();
          return keys.length === 1 && (await (await caches.open(keys[0])).keys()).length === count;
        },
        files.length,
        { timeout: 20000, polling: 200 },
      );
      await page.waitForTimeout(300);
      const bodies = {};
      for (const { status, path: asked } of own.sent()) {
        const file = asked === "/index.html" ? "/" : asked;
        if (status === 200) {
          bodies[file] = (bodies[file] ?? 0) + 1;
        }
      }
      for (const file of files) {
        const name = file === "./" ? "/" : `/${file}`;
        assert.equal(bodies[name], 1, `${name} was sent ${bodies[name] ?? 0} times: ${JSON.stringify(own.sent())}`);
      }
    } finally {
      await browser.close();
      own.stop();
    }
  });
});

// The manifest is linked late, so that the browser's check of whether the
// page can be installed does not take the graphics processor while the game
// starts; it must still come, and be the whole manifest, with every icon.
describe("the home screen's manifest", () => {
  const cases = [
    { when: "once the game's first screen is still", start: true },
    { when: "to a player who stays at the start button", start: false },
  ];
  for (const { when, start } of cases) {
    it(`is linked ${when}, and the browser reads it with its icons`, TIMEOUT, async () => {
      await withPage({}, async (page) => {
        await page.addInitScript(() => {
          new MutationObserver(() => {
            if (window.tbManifestAt === undefined && document.querySelector('link[rel="manifest"]')) {
              window.tbManifestAt = performance.now();
            }
          }).observe(document, { subtree: true, childList: true });
        });
        const lines = collectConsole(page);
        await page.goto(`${page.baseUrl}?seed=7&trace=1`);
        await waitForState(page, "ready");
        assert.equal(await page.evaluate(() => window.tbManifestAt), undefined, "linked before the game was on screen");
        if (start) {
          await page.click("#start");
          await waitForLine(lines, /scene MainScreen/);
        }
        await page.waitForFunction(() => window.tbManifestAt !== undefined, null, { timeout: 15000 });
        const { linkedAt, frameAt, stillAt, state } = await page.evaluate(() => ({
          linkedAt: window.tbManifestAt,
          frameAt: performance.getEntriesByName("tindlebrook-frame")[0]?.startTime ?? null,
          stillAt: performance.getEntriesByName("tindlebrook-still")[0]?.startTime ?? null,
          state: document.documentElement.dataset.state,
        }));
        if (start) {
          // The menu's voice-over plays from half a second; the loop sleeps after it.
          assert.ok(frameAt !== null && stillAt !== null, `first frame at ${frameAt} ms, still at ${stillAt} ms`);
          assert.ok(stillAt > frameAt + 500 && linkedAt >= stillAt, `linked at ${linkedAt} ms, still at ${stillAt} ms`);
        } else {
          assert.equal(state, "ready", "the game started without a tap");
          assert.equal(frameAt, null);
        }
        const cdp = await page.context().newCDPSession(page);
        const manifest = await cdp.send("Page.getAppManifest");
        await cdp.detach();
        assert.ok(manifest.url.endsWith("/manifest.webmanifest"), `the browser read ${manifest.url}`);
        assert.deepEqual(manifest.errors, []);
        const shipped = JSON.parse(readFileSync(path.join(site, "manifest.webmanifest"), "utf8"));
        assert.deepEqual(JSON.parse(manifest.data), shipped);
        for (const icon of shipped.icons) {
          const got = await page.evaluate(async (src) => {
            const r = await fetch(src);
            return { ok: r.ok, type: r.headers.get("Content-Type"), bytes: (await r.arrayBuffer()).byteLength };
          }, icon.src);
          assert.ok(got.ok && got.type === icon.type && got.bytes > 0, `${icon.src}: ${JSON.stringify(got)}`);
        }
      });
    });
  }
});

describe("kept settings", () => {
  // The parents' corner's state and whether it shows the line about keeping.
  async function cornerSays(page) {
    const lines = await startGame(page);
    // With sound off there is no voice-over to wait for.
    await page.waitForTimeout(600);
    await openParentsCorner(page, lines);
    const state = parseState(await inspect(page, "state"));
    const note = parseDump(await inspect(page, "dump")).keepingLabel;
    const storage = await page.evaluate(() => Module.tbStorage);
    return { state, note, storage };
  }

  it("keeps a change of the parents' corner through a reload and a browser restart", TIMEOUT, async () => {
    const profile = mkdtempSync(path.join(tmpdir(), "tindlebrook-kept-"));
    try {
      let browser = await openBrowser({ profile });
      try {
        const page = await browser.context.newPage();
        page.baseUrl = server.url;
        const first = await cornerSays(page);
        assert.equal(first.state.sound, "on", "a new browser starts at the defaults");
        // The corner says so exactly when the browser refused to promise its storage.
        assert.equal(first.note !== undefined, first.storage === "refused", `storage ${first.storage}`);
        await tapNode(page, "settingPlate1");
        await page.waitForFunction(() => /sound=off/.test(Module.UTF8ToString(Module._tb_inspect_state())));
        // Saved into the browser's IndexedDB, where the kept folder lives.
        await page.waitForFunction(
          () =>
            new Promise((resolve) => {
              const open = indexedDB.open("/persist");
              open.onerror = () => resolve(false);
              open.onsuccess = () => {
                const db = open.result;
                const get = db.transaction("FILE_DATA").objectStore("FILE_DATA").get("/persist/settings.ini");
                get.onsuccess = () =>
                  resolve(!!get.result && /^sound=off$/m.test(new TextDecoder().decode(get.result.contents)));
                get.onerror = () => resolve(false);
              };
            }),
          null,
          { timeout: 5000, polling: 100 },
        );
        await page.reload();
        const reloaded = await cornerSays(page);
        assert.equal(reloaded.state.sound, "off", "after a reload");
        assert.equal(reloaded.state["tap-to-join"], "off", "a setting not changed keeps its default");
      } finally {
        await browser.close();
      }
      browser = await openBrowser({ profile });
      try {
        const page = await browser.context.newPage();
        page.baseUrl = server.url;
        assert.equal((await cornerSays(page)).state.sound, "off", "after the browser restarted");
      } finally {
        await browser.close();
      }
    } finally {
      rmSync(profile, { recursive: true, force: true });
    }
  });
});

describe("a still page", () => {
  it("asks for no animation frame while nothing changes, and wakes within a frame", TIMEOUT, async () => {
    await withPage({}, async (page) => {
      const lines = await startGame(page);
      await waitForLine(lines, /sound MainScreentitle\.mp3/);
      await page.waitForTimeout(1500);
      const still = await loopFacts(page);
      await page.waitForTimeout(1000);
      assert.deepEqual(await loopFacts(page), { passes: still.passes, awake: false }, "the still menu ran passes");

      // Input: the mouse moving over the canvas.
      await page.mouse.move(300, 300);
      await animationFrames(page, 2);
      const moved = await loopFacts(page);
      assert.ok(moved.passes > still.passes, "a mouse move did not wake the loop");

      // A resize: the next frame is drawn at the new size.
      await page.setViewportSize({ width: 900, height: 700 });
      await page.waitForFunction(
        () => Module.UTF8ToString(Module._tb_inspect_sizes()).startsWith("900 700"),
        null,
        { timeout: 2000 },
      );
      const resized = await loopFacts(page);
      assert.ok(resized.passes > moved.passes, "a resize did not wake the loop");

      // A timer: a press held on the wordmark opens the parents' corner after
      // three seconds with no further event; the sleeping loop wakes for it.
      await page.waitForTimeout(500);
      const node = parseDump(await inspect(page, "dump")).wordmark;
      const [x, y] = await pagePoint(page, node.box[0] + node.box[2] / 2, node.box[1] + node.box[3] / 2);
      await page.mouse.move(x, y);
      await page.mouse.down();
      await page.waitForTimeout(1000);
      assert.equal((await loopFacts(page)).awake, false, "the loop stays awake during the hold");
      await waitForLine(lines, /scene ParentsCorner/, 4000);
      await page.mouse.up();
      // The slide-in (an action) runs frame after frame, then all is still again.
      await page.waitForTimeout(1500);
      const after = await loopFacts(page);
      await page.waitForTimeout(500);
      assert.deepEqual(await loopFacts(page), { passes: after.passes, awake: false }, "the corner keeps the loop awake");
    });
  });
});

describe("a phone held upright", () => {
  it("asks to turn the phone, with the game waiting behind, and goes on where it was", TIMEOUT, async () => {
    await withPage({ width: 844, height: 390, hasTouch: true }, async (page) => {
      const lines = await startGame(page);
      await waitForLine(lines, /sound MainScreentitle\.mp3/);
      await tapNode(page, "playButton", { touch: true });
      await waitForLine(lines, /scene LevelScreen/);
      await page.waitForTimeout(700);
      assert.ok(!(await page.locator("#turn").isVisible()), "the picture shows in landscape");

      await page.setViewportSize({ width: 390, height: 844 });
      await page.locator("#turn").waitFor({ state: "visible", timeout: 2000 });
      assert.equal((await sizes(page)).animating, false, "the game plays on behind the picture");
      assert.match(await page.locator("#turn").innerText(), /Turn the phone/);
      // The picture covers the whole page: the middle shows the picture's own colour.
      const shot = await screenshot(page);
      const cover = await page.evaluate(() => getComputedStyle(document.getElementById("turn")).backgroundColor);
      const [r, g, b] = cover.match(/\d+/g).map(Number);
      assert.ok(colourDistance(shot.pixel(10, 10), [r, g, b, 255]) < 8, `the page's corner shows ${shot.pixel(10, 10)}`);

      await page.setViewportSize({ width: 844, height: 390 });
      await page.locator("#turn").waitFor({ state: "hidden", timeout: 2000 });
      assert.equal((await sizes(page)).animating, true, "the game did not come back");
      assert.equal(parseState(await inspect(page, "state")).screen, "LevelScreen");
      assert.equal(countLines(lines, /scene /), 2, "turning the phone changed the screen");
    });
  });

  it("shows the picture at once on a page opened upright", TIMEOUT, async () => {
    await withPage({ width: 390, height: 844, hasTouch: true }, async (page) => {
      await page.goto(page.baseUrl);
      await waitForState(page, "ready");
      assert.ok(await page.locator("#turn").isVisible());
    });
  });

  it("keeps the screen awake while playing and lets go of it when hidden", TIMEOUT, async () => {
    await withPage({}, async (page) => {
      // A wake lock that records what the page asks of it.
      await page.addInitScript(() => {
        window.tbWakeLog = [];
        Object.defineProperty(navigator, "wakeLock", {
          configurable: true,
          value: {
            request: async (type) => {
              window.tbWakeLog.push(`request ${type}`);
              const sentinel = new EventTarget();
              sentinel.release = async () => {
                window.tbWakeLog.push("release");
                sentinel.dispatchEvent(new Event("release"));
              };
              return sentinel;
            },
          },
        });
      });
      await startGame(page);
      const setHidden = (hidden) =>
        page.evaluate((h) => {
          Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
          Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
          document.dispatchEvent(new Event("visibilitychange"));
        }, hidden);
      await page.waitForTimeout(100);
      assert.deepEqual(await page.evaluate(() => window.tbWakeLog), ["request screen"]);
      await setHidden(true);
      await setHidden(false);
      await page.waitForTimeout(100);
      assert.deepEqual(await page.evaluate(() => window.tbWakeLog), ["request screen", "release", "request screen"]);
    });
  });
});

// The text of a label node of the running screen, as the dump shows it.
async function labelText(page, name) {
  return parseDump(await inspect(page, "dump"))[name]?.picture;
}

describe("the learning record", () => {
  // The file `name` of the kept folder's record/ (of the kept folder itself
  // with `inRecord` false), as the browser's IndexedDB holds it; null when it holds none.
  function keptFile(page, name, inRecord = true) {
    return page.evaluate(
      (key) =>
        new Promise((resolve) => {
          const open = indexedDB.open("/persist");
          open.onerror = () => resolve(null);
          open.onsuccess = () => {
            const db = open.result;
            if (!db.objectStoreNames.contains("FILE_DATA")) {
              db.close();
              resolve(null);
              return;
            }
            const get = db.transaction("FILE_DATA").objectStore("FILE_DATA").get(key);
            get.onsuccess = () => {
              db.close();
              resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
            };
            get.onerror = () => resolve(null);
          };
        }),
      inRecord ? `/persist/record/${name}` : `/persist/${name}`,
    );
  }

  // The answer lines of the journal kept in IndexedDB.
  async function keptAnswers(page) {
    const journal = (await keptFile(page, "journal")) ?? "";
    return journal.split("\n").filter((l) => l.startsWith("answer "));
  }

  async function waitForKeptAnswers(page, count) {
    const until = Date.now() + 5000;
    let answers = await keptAnswers(page);
    while (answers.length !== count && Date.now() < until) {
      await page.waitForTimeout(100);
      answers = await keptAnswers(page);
    }
    assert.equal(answers.length, count, `the kept journal's answers: ${answers.join(" | ")}`);
    return answers;
  }

  // Opens the progress page from a fresh start and shows the skill of levels 2 and 3.
  async function progressPage(page, query = "?seed=7&trace=1") {
    const lines = await startGame(page, query);
    await page.waitForTimeout(600);
    await openParentsCorner(page, lines);
    await tapNode(page, "progressButton");
    await waitForLine(lines, /scene ProgressPage/);
    await page.waitForTimeout(700);
    await tapNode(page, "skillButton2");
    await page.waitForFunction(() => /skill=first-letter/.test(Module.UTF8ToString(Module._tb_inspect_state())));
    const state = parseState(await inspect(page, "state"));
    const nodes = parseDump(await inspect(page, "dump"));
    return { lines, letters: state.letters, status: state.status, played: nodes.playedLabel.picture };
  }

  // The progress page's letters with the letters `met` practised and no other met.
  function practising(met) {
    return Array.from({ length: 26 }, (_, i) => (met.includes(i + 1) ? "P" : "-")).join("");
  }

  it("clears from the progress page, kept cleared, and hands the page over as a picture", TIMEOUT, async () => {
    await withPage({}, async (page) => {
      const lines = await startGame(page);
      const asked = await playLevel2(page, lines, [true, false]);
      await waitForKeptAnswers(page, 2);
      const shown = await progressPage(page);
      assert.equal(shown.letters, practising(asked));

      const [download] = await Promise.all([page.waitForEvent("download"), tapNode(page, "pictureButton")]);
      assert.match(download.suggestedFilename(), /^progress-\d{4}-\d\d-\d\d\.png$/);
      const picture = decodePng(readFileSync(await download.path()));
      assert.deepEqual([picture.width, picture.height], (await sizes(page)).frame, "the picture's size");
      assert.ok(countColours(picture) > 20, "the picture is nearly one colour");
      const status = parseState(await inspect(page, "state")).status;
      assert.equal(status, `Downloaded as ${download.suggestedFilename()}`);
      // Handed over, the picture is kept nowhere in the page: not in the kept folder, nor where it was drawn.
      const left = await page.evaluate(
        (name) => [...Module.FS.readdir("/persist/record"), ...Module.FS.readdir("/tmp")].filter((f) => f === name),
        download.suggestedFilename(),
      );
      assert.deepEqual(left, [], "the picture's file stayed in the page's files");
      assert.equal(await keptFile(page, download.suggestedFilename()), null, "the picture is kept in IndexedDB");

      const node = parseDump(await inspect(page, "dump")).clearButton;
      const [x, y] = await pagePoint(page, node.box[0] + node.box[2] / 2, node.box[1] + node.box[3] / 2);
      await page.mouse.move(x, y);
      await page.mouse.down();
      await page.waitForFunction(
        () => /^status=The record is cleared$/m.test(Module.UTF8ToString(Module._tb_inspect_state())),
        null,
        { timeout: 6000 },
      );
      await page.mouse.up();
      // The clear reaches the browser's storage: the journal is gone there too.
      const until = Date.now() + 5000;
      while ((await keptFile(page, "journal")) !== null && Date.now() < until) {
        await page.waitForTimeout(100);
      }
      assert.equal(await keptFile(page, "journal"), null, "the kept journal outlived the clear");
      const cleared = await progressPage(page);
      assert.equal(cleared.letters, practising([]), "after the clear and a reload");
      assert.equal(cleared.played, "Not played yet");
    });
  });

  it("folds a large journal into the summary in the browser's folder", TIMEOUT, async () => {
    await withPage({}, async (page) => {
      // The journal size that starts a fold, as the record's code sets it.
      const header = readFileSync(path.join(repo, "record", "RecordFolder.h"), "utf8");
      const kib = Number(header.match(/kFoldAtBytes = std::int64_t\{(\d+)\} \* 1024;/)[1]);
      const right = "answer 2026-12-20 1.0 2 z z right first 2.0\n";
      const wrong = "answer 2026-12-20 1.0 2 y b wrong first 3.0\n";
      const count = Math.ceil((kib * 1024) / right.length) + 10;
      const journal = `tindlebrook-journal 1 1\n${right.repeat(count)}${wrong}`;
      await page.goto(`${page.baseUrl}?seed=7&trace=1`);
      await waitForState(page, "ready");
      // Written into the mounted folder and saved before the game starts, as an earlier visit would have left it.
      await page.evaluate(
        (text) =>
          new Promise((resolve, reject) => {
            Module.FS.mkdir("/persist/record");
            Module.FS.writeFile("/persist/record/journal", text);
            Module.FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
          }),
        journal,
      );
      const lines = collectConsole(page);
      await page.click("#start");
      await waitForLine(lines, /scene MainScreen/);
      const asked = await playLevel2(page, lines, [true]);
      // The first event folded the journal: the summary is kept, and a new
      // journal one generation on holds only this visit's answer.
      await waitForKeptAnswers(page, 1);
      assert.match((await keptFile(page, "journal")) ?? "", /^tindlebrook-journal 1 2\n/);
      assert.notEqual(await keptFile(page, "summary"), null, "no summary kept");
      assert.equal(await keptFile(page, "journal.folding"), null);
      const shown = await progressPage(page);
      const expected = practising(asked).split("");
      expected[25] = "K";
      if (expected[24] === "-") {
        expected[24] = "P";
      }
      assert.equal(shown.letters, expected.join(""), "the folded letters");
      // A second of play each seeded line, and the few seconds of this visit.
      const played = shown.played.match(/^Played on 2 days, (\d+) minutes in all$/);
      assert.ok(played, shown.played);
      assert.ok(Math.abs(Number(played[1]) - (count + 1) / 60) < 1, shown.played);
    });
  });

  it("keeps no record, and says so, in a browser that refuses IndexedDB", TIMEOUT, async () => {
    await withPage({}, async (page) => {
      await page.addInitScript(() => {
        IDBFactory.prototype.open = () => {
          throw new DOMException("refused", "SecurityError");
        };
      });
      const lines = await startGame(page);
      await playLevel2(page, lines, [true]);
      assert.equal(await inspect(page, "record"), "", "a recorder with no kept folder");
      const shown = await progressPage(page);
      assert.equal(shown.status, "This game keeps no record");
      assert.equal(shown.letters, practising([]));
    });
  });

  it("keeps the answers through a reload, a browser restart and offline", TIMEOUT, async (t) => {
    const own = await serve();
    const profile = mkdtempSync(path.join(tmpdir(), "tindlebrook-record-"));
    try {
      let browser = await openBrowser({ profile });
      let asked;
      try {
        const page = await browser.context.newPage();
        page.baseUrl = own.url;
        const lines = await startGame(page);
        asked = await playLevel2(page, lines, [true, false, true]);
        // Each answer is in IndexedDB soon after it is given, the wrong one too.
        const answers = await waitForKeptAnswers(page, 3);
        // answer DAY PLAYED LEVEL ASKED GIVEN right|wrong first|again SECONDS
        const fields = answers.map((l) => l.split(" "));
        const letter = (n) => String.fromCharCode(96 + n);
        assert.deepEqual(
          fields.map((f) => [f[3], f[4], f[6], f[7]]),
          [
            ["2", letter(asked[0]), "right", "first"],
            ["2", letter(asked[1]), "wrong", "first"],
            ["2", letter(asked[2]), "right", "first"],
          ],
        );
        assert.notEqual(fields[1][5], fields[1][4], "the wrong answer gave the letter asked");
        const [calls, firstMs, , maxMs] = (await inspect(page, "record")).split(" ").map(Number);
        const kept = await page.evaluate(() => ({ ...Module.tbKept, run: undefined }));
        t.diagnostic(
          `record events written ${calls}: the first ${firstMs.toFixed(1)} ms, the longest after it ${maxMs.toFixed(1)} ms on the main thread; ` +
            `saves ${kept.saves}, longest ${kept.maxMs.toFixed(1)} ms to finish, its start ${kept.startMaxMs.toFixed(3)} ms`,
        );
        assert.equal(calls, 4, "the record's events written: a level start and three answers");

        await page.reload();
        const reloaded = await progressPage(page);
        assert.equal(reloaded.letters, practising(asked), "after a reload");
        assert.match(reloaded.played, /^Played on 1 day, /);
        assert.equal(reloaded.status, "", "the page says there is no record");
      } finally {
        await browser.close();
      }

      browser = await openBrowser({ profile });
      try {
        const page = await browser.context.newPage();
        page.baseUrl = own.url;
        const restarted = await progressPage(page);
        assert.equal(restarted.letters, practising(asked), "after the browser restarted");
        // Every file is in the service worker's copy before the server goes away.
        await page.waitForFunction(
          async () => {
            const keys = await caches.keys();
            return keys.length > 0 && (await (await caches.open(keys[0])).keys()).length >= 10;
          },
          null,
          { timeout: 20000, polling: 200 },
        );
        own.stop();
        await page.waitForTimeout(300);
        // Another seed asks other letters.
        const lines = await startGame(page, "?seed=8&trace=1");
        const offline = await playLevel2(page, lines, [true, true]);
        await waitForKeptAnswers(page, 5);
        await page.reload();
        const after = await progressPage(page, "?seed=8&trace=1");
        assert.equal(after.letters, practising([...asked, ...offline]), "after answers given offline");
      } finally {
        await browser.close();
      }
    } finally {
      own.stop();
      rmSync(profile, { recursive: true, force: true });
    }
  });

  // Two tabs of the game in one browser, open at once: their pages in one
  // browser context, which shares the site's IndexedDB. As a player would,
  // the test brings a tab to the front before it plays in it: a tab behind
  // the other is hidden, and the game waits while it is.
  async function withTwoTabs(body) {
    const browser = await openBrowser();
    try {
      const tabs = [await browser.context.newPage(), await browser.context.newPage()];
      const errors = [];
      for (const tab of tabs) {
        tab.baseUrl = server.url;
        tab.on("pageerror", (e) => errors.push(e.message));
      }
      await body(...tabs);
      assert.deepEqual(errors, [], "a tab threw");
    } finally {
      await browser.close();
    }
  }

  // "LETTER right|wrong" for each answer line of the journal, sorted.
  function answerWords(answers) {
    return answers.map((l) => l.split(" ")).map((f) => `${f[4]} ${f[6]}`).sort();
  }
  function expectedWords(asked, rights) {
    return asked.map((n, i) => `${String.fromCharCode(96 + n)} ${rights[i] ? "right" : "wrong"}`);
  }

  it("keeps every answer of two tabs answering in turn", TIMEOUT, async () => {
    await withTwoTabs(async (a, b) => {
      // Other seeds ask other letters.
      await a.bringToFront();
      const levelA = await openLevel2(a, await startGame(a, "?seed=7&trace=1"));
      await b.bringToFront();
      const levelB = await openLevel2(b, await startGame(b, "?seed=8&trace=1"));
      const rightsA = [true, false, true];
      const rightsB = [true, true, false];
      for (let i = 0; i < rightsA.length; ++i) {
        await a.bringToFront();
        await levelA.answer(rightsA[i]);
        await b.bringToFront();
        await levelB.answer(rightsB[i]);
      }
      const answers = await waitForKeptAnswers(a, 6);
      assert.deepEqual(
        answerWords(answers),
        [...expectedWords(levelA.asked, rightsA), ...expectedWords(levelB.asked, rightsB)].sort(),
      );
      await a.bringToFront();
      const shown = await progressPage(a);
      assert.equal(shown.letters, practising([...levelA.asked, ...levelB.asked]), "after a reload");
    });
  });

  it("keeps a settings change made in one tab and the answers given in the other", TIMEOUT, async () => {
    await withTwoTabs(async (a, b) => {
      await a.bringToFront();
      const linesA = await startGame(a);
      await a.waitForTimeout(600);
      await openParentsCorner(a, linesA);
      await b.bringToFront();
      const levelB = await openLevel2(b, await startGame(b, "?seed=8&trace=1"));
      // An answer before the change and one after it.
      await levelB.answer(true);
      await waitForKeptAnswers(b, 1);
      await a.bringToFront();
      await tapNode(a, "settingPlate1");
      await a.waitForFunction(() => /sound=off/.test(Module.UTF8ToString(Module._tb_inspect_state())));
      const until = Date.now() + 5000;
      while (!/^sound=off$/m.test((await keptFile(a, "settings.ini", false)) ?? "") && Date.now() < until) {
        await a.waitForTimeout(100);
      }
      await b.bringToFront();
      await levelB.answer(false);
      const answers = await waitForKeptAnswers(b, 2);
      assert.deepEqual(answerWords(answers), expectedWords(levelB.asked, [true, false]).sort());
      assert.match((await keptFile(b, "settings.ini", false)) ?? "", /^sound=off$/m, "the settings change was lost");
      await a.bringToFront();
      const shown = await progressPage(a);
      assert.equal(shown.letters, practising(levelB.asked), "after a reload");
      const lines = await startGame(a);
      await a.waitForTimeout(600);
      await openParentsCorner(a, lines);
      assert.equal(parseState(await inspect(a, "state")).sound, "off", "the corner after a reload");
    });
  });

  it("keeps a clear made in one tab while the other plays on", TIMEOUT, async () => {
    await withTwoTabs(async (a, b) => {
      await a.bringToFront();
      const levelA = await openLevel2(a, await startGame(a));
      await levelA.answer(true);
      await waitForKeptAnswers(a, 1);
      // The second tab opens with the first answer kept, and clears it.
      await b.bringToFront();
      const shown = await progressPage(b);
      assert.equal(shown.letters, practising(levelA.asked));
      const node = parseDump(await inspect(b, "dump")).clearButton;
      const [x, y] = await pagePoint(b, node.box[0] + node.box[2] / 2, node.box[1] + node.box[3] / 2);
      await b.mouse.move(x, y);
      await b.mouse.down();
      await b.waitForFunction(
        () => /^status=The record is cleared$/m.test(Module.UTF8ToString(Module._tb_inspect_state())),
        null,
        { timeout: 6000 },
      );
      await b.mouse.up();
      await waitForKeptAnswers(b, 0);
      // The first tab's next answer goes into a journal begun after the clear.
      await a.bringToFront();
      await levelA.answer(false);
      const answers = await waitForKeptAnswers(a, 1);
      assert.deepEqual(answerWords(answers), expectedWords(levelA.asked.slice(1), [false]));
      assert.match((await keptFile(a, "journal")) ?? "", /^tindlebrook-journal 1 1\n/);
      await b.bringToFront();
      const after = await progressPage(b);
      assert.equal(after.letters, practising(levelA.asked.slice(1)), "after a reload");
    });
  });
});
