// The page around the game: loads the code and the data file with a progress
// bar, checks the data, waits for the player's tap (browsers allow sound only
// after one) and then starts the game. Anything that fails is said on the
// page, never left as a blank canvas.
"use strict";

(function () {
  const cover = document.getElementById("cover");
  const fill = document.getElementById("fill");
  const statusLine = document.getElementById("status");
  const loading = document.getElementById("loading");
  const startButton = document.getElementById("start");
  const failureBox = document.getElementById("failure");
  const canvas = document.getElementById("canvas");

  let failed = false;
  let lastError = "";
  function fail(message) {
    if (failed) {
      return;
    }
    failed = true;
    loading.hidden = true;
    startButton.hidden = true;
    cover.classList.remove("gone");
    failureBox.textContent = message;
    failureBox.hidden = false;
    document.documentElement.dataset.state = "failed";
  }

  function setState(state) {
    if (!failed) {
      document.documentElement.dataset.state = state;
    }
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    fail("This browser cannot run Tindlebrook: it has no WebAssembly. Please use a current browser.");
    return;
  }

  // The game's arguments come from the address: ?seed=7&trace=1&mute=1.
  function gameArguments() {
    const query = new URLSearchParams(location.search);
    const args = [];
    const seed = query.get("seed");
    if (seed !== null) {
      // The desktop's range: any unsigned 64-bit number.
      if (/^[0-9]{1,20}$/.test(seed) && BigInt(seed) <= 18446744073709551615n) {
        args.push("--seed", seed);
      } else {
        const shown = JSON.stringify(seed.length > 40 ? seed.slice(0, 40) + "..." : seed);
        console.warn(`tindlebrook: the address's seed ${shown} is not a whole number from 0 to ` +
          "18446744073709551615; the game starts with a random seed");
      }
    }
    if (query.get("trace") === "1") {
      args.push("--trace");
    }
    if (query.get("mute") === "1") {
      args.push("--mute");
    }
    return args;
  }

  // Downloads `url` whole, reporting the bytes received; rejects with a
  // sentence for the page.
  async function download(url, label, onBytes) {
    let response;
    try {
      response = await fetch(url);
    } catch (e) {
      throw new Error(`The game's ${label} (${url}) could not be downloaded: the network failed.`);
    }
    if (!response.ok) {
      throw new Error(`The game's ${label} (${url}) could not be loaded: the server answered ${response.status}.`);
    }
    if (!response.body || !response.body.getReader) {
      const whole = await response.arrayBuffer();
      onBytes(whole.byteLength);
      return whole;
    }
    const reader = response.body.getReader();
    const parts = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) {
        break;
      }
      parts.push(value);
      received += value.byteLength;
      onBytes(received);
    }
    const whole = new Uint8Array(received);
    let at = 0;
    for (const part of parts) {
      whole.set(part, at);
      at += part.byteLength;
    }
    return whole.buffer;
  }

  async function sha256(buffer) {
    if (!window.crypto || !crypto.subtle) {
      return null; // only secure pages have it; the size check still holds
    }
    const digest = await crypto.subtle.digest("SHA-256", buffer);
    return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, "0")).join("");
  }

  // Compiles the code as it arrives, reporting the bytes received; with
  // `keep`, the chunks received are pushed onto it as well.
  async function compileCode(url, onBytes, keep) {
    let response;
    try {
      response = await fetch(url);
    } catch (e) {
      throw new Error(`The game's code (${url}) could not be downloaded: the network failed.`);
    }
    if (!response.ok) {
      throw new Error(`The game's code (${url}) could not be loaded: the server answered ${response.status}.`);
    }
    const cannotRun = (e) => new Error(`The game's code (${url}) cannot run in this browser: ${e.message}.`);
    const isWasm = (response.headers.get("Content-Type") || "").startsWith("application/wasm");
    if (WebAssembly.compileStreaming && isWasm && response.body) {
      // The bytes are counted on a copy of the response: compiled from the
      // response itself, the code stays known to the browser by its address,
      // which keeps the compiled code for the next visit.
      const copy = response.clone();
      const counted = (async () => {
        const reader = copy.body.getReader();
        let received = 0;
        for (;;) {
          const { done, value } = await reader.read();
          if (done) {
            break;
          }
          received += value.byteLength;
          if (keep) {
            keep.push(value);
          }
          onBytes(received);
        }
      })().catch(() => {});
      const compiled = WebAssembly.compileStreaming(response).catch((e) => {
        throw cannotRun(e);
      });
      return Promise.all([compiled, counted]).then(([module]) => module);
    }
    // A server that does not say application/wasm: compile the bytes.
    const bytes = await response.arrayBuffer();
    onBytes(bytes.byteLength);
    if (keep) {
      keep.push(new Uint8Array(bytes));
    }
    return WebAssembly.compile(bytes).catch((e) => {
      throw cannotRun(e);
    });
  }

  // The offline copy. The service worker keeps the page's small files at its
  // install and the code and data file as they pass through it. On a first
  // visit no worker is there yet when the page fetches those two, so the page
  // hands them to the worker itself once it has them: each file is
  // downloaded once.
  const servedByWorker = "serviceWorker" in navigator && navigator.serviceWorker.controller !== null;
  function registerWorker() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) {
      return;
    }
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn(`no offline copy: ${e.message}`));
  }
  function handToWorker(files) {
    if (servedByWorker || !("serviceWorker" in navigator) || !window.isSecureContext) {
      return;
    }
    navigator.serviceWorker.ready.then((registration) => {
      if (registration.active) {
        registration.active.postMessage({ keep: files });
      }
    });
  }

  // What the game keeps (web/PersistentFolder.h): asks the browser to keep
  // the page's storage, and says its answer to the game as Module.tbStorage.
  function askToKeepStorage() {
    if (!navigator.storage || !navigator.storage.persist) {
      return Promise.resolve(undefined);
    }
    return navigator.storage.persisted().then(
      (already) => (already ? true : navigator.storage.persist()),
    ).then(
      (granted) => (granted ? "granted" : "refused"),
      () => undefined,
    );
  }

  // Mounts the kept folder and reads back what the browser kept in it,
  // under the lock the game's saves hold (web/PersistentFolder.cpp), so it
  // never reads a save another tab is in the middle of.
  function mountKeptFolder() {
    const FS = Module.FS;
    try {
      FS.mkdir("/persist");
      FS.mount(FS.filesystems.IDBFS, {}, "/persist");
    } catch (e) {
      console.warn(`tindlebrook: nothing can be kept in this browser: ${e.message || e}`);
      return Promise.resolve();
    }
    const readBack = () =>
      new Promise((resolve) => {
        FS.syncfs(true, (err) => {
          if (err) {
            console.warn(`tindlebrook: nothing can be kept in this browser: ${err.message || err}`);
          } else {
            Module.tbPersist = "ready";
          }
          resolve();
        });
      });
    if (!navigator.locks || !navigator.locks.request) {
      return readBack();
    }
    return navigator.locks.request("tindlebrook-kept-folder", readBack);
  }

  async function load() {
    setState("loading");
    const storage = askToKeepStorage();
    registerWorker();
    let site;
    try {
      const response = await fetch("site.json");
      if (!response.ok) {
        throw new Error(String(response.status));
      }
      site = await response.json();
    } catch (e) {
      throw new Error("The page's file list (site.json) could not be loaded, so the game cannot start.");
    }
    const total = site.wasm.size + site.data.size;
    const got = { wasm: 0, data: 0 };
    const show = () => {
      const fraction = Math.min(1, (got.wasm + got.data) / total);
      fill.style.width = `${(fraction * 100).toFixed(1)}%`;
      statusLine.textContent = `Loading… ${Math.round(fraction * 100)}%`;
    };
    // The code is compiled as it arrives, while the data file still
    // downloads; the browser keeps the compiled code for the next visit.
    const codeChunks = servedByWorker ? null : [];
    const compiled = compileCode(
      site.wasm.name,
      (n) => {
        got.wasm = Math.min(n, site.wasm.size);
        show();
      },
      codeChunks,
    ).then((module) => {
      performance.mark("tindlebrook-code");
      got.wasm = site.wasm.size;
      show();
      return module;
    });
    const [wasmModule, data] = await Promise.all([
      compiled,
      download(site.data.name, "data file", (n) => {
        got.data = n;
        show();
      }),
    ]);
    performance.mark("tindlebrook-data");
    if (data.byteLength !== site.data.size) {
      throw new Error(
        `The game's data file (${site.data.name}) is damaged: it has ${data.byteLength} bytes instead of ${site.data.size}.`,
      );
    }
    const digest = await sha256(data);
    if (digest !== null && digest !== site.data.sha256) {
      throw new Error(`The game's data file (${site.data.name}) is damaged: its contents are not the ones built.`);
    }
    performance.mark("tindlebrook-checked");
    statusLine.textContent = "Starting…";
    await startRuntime(site, wasmModule, data);
    await mountKeptFolder();
    Module.tbStorage = await storage;
    if (codeChunks !== null) {
      handToWorker([
        { name: site.wasm.name, type: "application/wasm", bytes: new Blob(codeChunks) },
        { name: site.data.name, type: "application/octet-stream", bytes: new Blob([data]) },
      ]);
    }
  }

  function startRuntime(site, wasmModule, data) {
    return new Promise((resolve, reject) => {
      window.Module = {
        canvas: canvas,
        instantiateWasm: (imports, done) => {
          WebAssembly.instantiate(wasmModule, imports).then(
            (instance) => done(instance, wasmModule),
            (e) => {
              fail(`The game's code (${site.wasm.name}) cannot run in this browser: ${e.message}.`);
              reject(e);
            },
          );
          return {};
        },
        // The data file is already here and checked.
        getPreloadedPackage: (name, size) => (size === data.byteLength ? data : null),
        locateFile: (path) => path,
        print: (text) => console.log(text),
        printErr: (text) => {
          console.warn(text);
          if (text.startsWith("tindlebrook: ")) {
            lastError = text.slice("tindlebrook: ".length);
          }
        },

        onRuntimeInitialized: () => resolve(),
        onAbort: (what) => {
          const message = `Tindlebrook stopped: ${what || "the game's code could not run"}.`;
          fail(message);
          reject(new Error(message));
        },
        onGameEnded: () => {
          running = false;
          letScreenSleep();
          setState("ended");
          cover.classList.remove("gone");
          loading.hidden = true;
          startButton.hidden = true;
          failureBox.hidden = false;
          failureBox.textContent = "Goodbye! Reload the page to play again.";
        },
      };
      const script = document.createElement("script");
      script.src = site.script.name;
      script.onerror = () => reject(new Error(`The game's script (${site.script.name}) could not be loaded.`));
      document.body.appendChild(script);
    });
  }

  // The manifest (what a home screen installs the page from) is linked only
  // once the game's first screen is still. Linked from the start, the
  // browser's check of whether the page can be installed, and the install
  // button it then shows in its own window, take the graphics processor just
  // while the game makes its drawing surface and its first frame: some
  // 100 ms of a cold start. The game marks the first time it is still
  // ("still", web/BrowserRun.cpp: its loop asleep, nothing playing and
  // nothing due); a screen that keeps moving gets it ten seconds after its
  // first frame, and a player who stays at the start button five seconds
  // after it shows.
  const manifestAfterFrameMs = 10000;
  const manifestAtStartButtonMs = 5000;
  function linkManifest() {
    if (document.querySelector('link[rel="manifest"]')) {
      return;
    }
    const link = document.createElement("link");
    link.rel = "manifest";
    link.href = "manifest.webmanifest";
    document.head.appendChild(link);
  }
  if (typeof PerformanceObserver === "function") {
    const marks = new PerformanceObserver((list) => {
      if (list.getEntriesByName("tindlebrook-frame").length > 0) {
        setTimeout(linkManifest, manifestAfterFrameMs);
      }
      if (list.getEntriesByName("tindlebrook-still").length > 0) {
        marks.disconnect();
        linkManifest();
      }
    });
    marks.observe({ type: "mark" });
  }

  function showStart() {
    performance.mark("tindlebrook-ready");
    loading.hidden = true;
    startButton.hidden = false;
    setState("ready");
    startButton.focus();
    setTimeout(() => {
      // A started game links it once it is still (or now, in a browser
      // that cannot tell when that is).
      if (!running || typeof PerformanceObserver !== "function") {
        linkManifest();
      }
    }, manifestAtStartButtonMs);
  }

  // Held upright, the landscape game waits behind a picture asking to turn
  // the phone: in the background, as when the page is hidden, and on where
  // it was once the phone is turned.
  const turnCover = document.getElementById("turn");
  const upright = window.matchMedia("(orientation: portrait)");
  let running = false;
  function followOrientation() {
    turnCover.hidden = !upright.matches;
    if (running && window.Module && window.Module._tb_set_covered) {
      window.Module._tb_set_covered(upright.matches ? 1 : 0);
    }
  }
  upright.addEventListener("change", followOrientation);
  followOrientation();

  // The screen stays on while the game is played, where the browser allows
  // it; the browser lets go of it when the page is hidden, and it is asked
  // for again when the page shows.
  let wakeLock = null;
  let askingToStayAwake = false;
  async function keepAwake() {
    if (!running || askingToStayAwake || wakeLock || document.visibilityState !== "visible") {
      return;
    }
    if (!navigator.wakeLock || !navigator.wakeLock.request) {
      return;
    }
    askingToStayAwake = true;
    try {
      wakeLock = await navigator.wakeLock.request("screen");
      wakeLock.addEventListener("release", () => {
        wakeLock = null;
      });
    } catch (e) {
      console.log(`tindlebrook: the screen may dim while playing: ${e.message}`);
    } finally {
      askingToStayAwake = false;
    }
  }
  function letScreenSleep() {
    if (wakeLock) {
      wakeLock.release().catch(() => {});
      wakeLock = null;
    }
  }
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "visible") {
      keepAwake();
    } else {
      letScreenSleep();
    }
  });

  function start() {
    if (failed) {
      return;
    }
    performance.mark("tindlebrook-start");
    startButton.hidden = true;
    cover.classList.add("gone");
    canvas.focus();
    setState("running");
    running = true;
    followOrientation();
    keepAwake();
    try {
      // The game returns from its start at once and runs on in animation
      // frames; any other answer means it could not start.
      const code = window.Module.callMain(gameArguments());
      performance.mark("tindlebrook-launched");
      if (code !== 0) {
        fail(`Tindlebrook could not start${lastError ? `: ${lastError}` : ""}.`);
      }
    } catch (e) {
      if (e !== "unwind" && !(e && e.name === "ExitStatus")) {
        fail(`Tindlebrook stopped: ${e && e.message ? e.message : e}.`);
      }
    }
  }

  startButton.addEventListener("click", start);

  window.addEventListener("error", (event) => {
    fail(`Tindlebrook stopped: ${event.message || "an error in the page"}.`);
  });
  window.addEventListener("unhandledrejection", (event) => {
    const reason = event.reason;
    fail(reason && reason.message ? reason.message : `Tindlebrook stopped: ${reason}.`);
  });

  load().then(showStart, (e) => fail(e.message));
})();
