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
  countLines,
  inspect,
  openBrowser,
  pagePoint,
  parseDump,
  parseState,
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

// The text of a label node of the running screen, as the dump shows it.
async function labelText(page, name) {
  return parseDump(await inspect(page, "dump"))[name]?.picture;
}
