// Measures what the learning record costs the page's main thread while a
// child answers: level 2 played for some rounds in headless Chromium under
// Chromium's trace, once with the record kept and once with IndexedDB
// refused (the page then keeps nothing, and the same play runs without the
// record), turn about. An answer's call only stamps the event and hands it
// to the kept folder's next save; the save, after that task, takes the
// folder's Web Lock, reads the folder back from IndexedDB, writes the
// events (the journal's write, a fold when due) and saves the folder. The
// game times each call and each event's write itself, and the page the
// save's steps; the save's tasks show in the trace as tasks that are neither
// an animation frame nor input. Prints the figures; a frame is 16.7 ms.
//
//   node tests/web/record-cost.mjs [--rounds N] [--runs N]
import { collectConsole, inspect, openBrowser, playLevel2, serve, waitForLine, waitForState } from "./harness.mjs";

const argv = process.argv.slice(2);
const option = (name, fallback) => (argv.includes(name) ? Number(argv[argv.indexOf(name) + 1]) : fallback);
const rounds = option("--rounds", 8);
const runs = option("--runs", 2);

function summary(values) {
  if (values.length === 0) {
    return "none";
  }
  const sorted = [...values].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  return `median ${median.toFixed(2)} ms, longest ${sorted[sorted.length - 1].toFixed(2)} ms (${sorted.length})`;
}

// The trace's tasks on the page's main thread (the renderer thread with the
// most work), split into animation frames and the rest that are not input.
function mainThread(events) {
  const threads = new Map();
  for (const e of events) {
    if (e.ph === "M" && e.name === "thread_name" && e.args.name === "CrRendererMain") {
      threads.set(`${e.pid}:${e.tid}`, 0);
    }
  }
  const key = (e) => `${e.pid}:${e.tid}`;
  const tasks = events.filter((e) => e.ph === "X" && /(^|::)RunTask$/.test(e.name) && threads.has(key(e)));
  for (const t of tasks) {
    threads.set(key(t), threads.get(key(t)) + t.dur);
  }
  const main = [...threads.entries()].sort((a, b) => b[1] - a[1])[0][0];
  const onMain = (e) => key(e) === main;
  const mainTasks = tasks.filter(onMain);
  const frames = events.filter((e) => e.ph === "X" && onMain(e) && e.name === "FireAnimationFrame");
  const marks = events.filter(
    (e) => e.ph === "X" && onMain(e) && (e.name === "FireAnimationFrame" || e.name === "EventDispatch"),
  );
  const other = mainTasks.filter((t) => !marks.some((m) => m.ts >= t.ts && m.ts <= t.ts + t.dur));
  const ms = (list) => list.map((e) => e.dur / 1000);
  return { tasks: ms(mainTasks), frames: ms(frames), other: ms(other) };
}

// One visit playing `rounds` rounds of level 2, each answered right.
async function visit(server, keep) {
  const browser = await openBrowser();
  try {
    const page = await browser.context.newPage();
    if (!keep) {
      await page.addInitScript(() => {
        IDBFactory.prototype.open = () => {
          throw new Error("refused for the measure");
        };
      });
    }
    const lines = collectConsole(page);
    await page.goto(`${server.url}?seed=7&trace=1`);
    await waitForState(page, "ready");
    await page.click("#start");
    await waitForLine(lines, /scene MainScreen/);

    const cdp = await page.context().newCDPSession(page);
    const events = [];
    cdp.on("Tracing.dataCollected", ({ value }) => events.push(...value));
    const complete = new Promise((resolve) => cdp.once("Tracing.tracingComplete", resolve));
    // Traced from a second after level 2 shows (its pictures loaded) to the last save.
    const trace = async () => {
      await page.waitForTimeout(1000);
      await cdp.send("Tracing.start", { categories: "devtools.timeline,toplevel", transferMode: "ReportEvents" });
    };
    // Each answer's record call, read as soon as it is made.
    const calls = [];
    let seen = 1;
    const watch = setInterval(async () => {
      try {
        const [count, , last] = (await inspect(page, "record")).split(" ").map(Number);
        if (count > seen) {
          seen = count;
          calls.push(last);
        }
      } catch {
        // the page is busy elsewhere; the next look finds the call
      }
    }, 20);
    await playLevel2(page, lines, Array(rounds).fill(true), { inLevel: trace });
    await page.waitForTimeout(500);
    clearInterval(watch);
    const record = (await inspect(page, "record")).split(" ").map(Number);
    const kept = await page.evaluate(() => (Module.tbKept ? { ...Module.tbKept, run: undefined } : null));
    await cdp.send("Tracing.end");
    await complete;
    return { calls, record, kept, ...mainThread(events) };
  } finally {
    await browser.close();
  }
}

const server = await serve();
try {
  for (let run = 1; run <= runs; ++run) {
    for (const keep of [true, false]) {
      const v = await visit(server, keep);
      console.log(`run ${run}, ${keep ? "the record kept" : "no record (IndexedDB refused)"}, ${rounds} answers:`);
      if (keep) {
        const [count, firstMs, , , callFirstMs, callMaxMs] = v.record;
        console.log(`  record events written ${count}; the first (opens the folder) ${firstMs.toFixed(2)} ms`);
        console.log(`  each answer's write in its save (journal write): ${summary(v.calls)}`);
        console.log(
          `  each call (stamp and hand over): the first ${callFirstMs.toFixed(2)} ms, the longest after it ${callMaxMs.toFixed(2)} ms`,
        );
        const k = v.kept;
        console.log(
          `  saves ${k.saves}${k.locked ? " under the Web Lock" : " (no Web Locks)"}: each done within ` +
            `${k.maxMs.toFixed(1)} ms of its start (mostly waiting on IndexedDB), starting one at most ` +
            `${k.startMaxMs.toFixed(2)} ms; of it at most ${k.waitMaxMs.toFixed(1)} ms waiting for the lock, ` +
            `${k.readMaxMs.toFixed(1)} ms reading the folder back, ${k.changeMaxMs.toFixed(2)} ms making the changes`,
        );
      }
      console.log(`  main-thread tasks: ${summary(v.tasks)}`);
      console.log(`  animation frames (the game's passes, drawing included): ${summary(v.frames)}`);
      console.log(`  tasks neither a frame nor input (timers, IndexedDB, GC, sound): ${summary(v.other)}`);
    }
  }
  console.log("(timers in a page that is not cross-origin isolated are coarsened to 0.1 ms)");
} finally {
  server.stop();
}
