// The game in a web page. The page calls main once the data file is loaded and
// the player has tapped the start button, with arguments made from the page
// address: "?seed=7&trace=1&mute=1" becomes --seed 7 --trace --mute.

#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/CommandLine.h"
#include "app/HeadlessSession.h"
#include "app/KeptSettings.h"
#include "app/LearningRecord.h"
#include "engine/core/Engine.h"
#include "engine/core/TraceRecorder.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/sdl/Screenshot.h"
#include "framework/SceneContext.h"
#include "framework/Settings.h"
#include "menus/ProgressPage.h"
#include "record/RecordFolder.h"
#include "web/BrowserRun.h"
#include "web/KeptRecorder.h"
#include "web/PersistentFolder.h"

namespace {

struct Inspection {
    engine::Engine* engine = nullptr;
    std::unique_ptr<engine::headless::ScriptRunner> runner;
    std::unique_ptr<engine::TraceRecorder> trace;
    std::ostringstream unused;
    std::string text;
};

Inspection g_inspection;

// The settings file in the page's kept folder; it lives as long as the page,
// since main returns while the game runs on.
std::unique_ptr<KeptSettings> g_kept;

// The learning record, in the kept folder beside the settings; none when the
// browser keeps nothing.
std::unique_ptr<web::KeptRecorder> g_record;

// Where the progress page's picture is written before it is handed over:
// the runtime's own memory folder, which nothing keeps.
constexpr const char* kScratchFolder = "/tmp";

std::uint64_t randomSeed() {
    std::random_device rd;
    return (std::uint64_t{rd()} << 32) ^ rd();
}

}  // namespace

// Hands the file to the page as a download, under its own name.
// clang-format off
EM_JS(void, tb_offer_download, (const char* file), {
    var path = UTF8ToString(file);
    var url = URL.createObjectURL(new Blob([FS.readFile(path)], { type: "image/png" }));
    var link = document.createElement("a");
    link.href = url;
    link.download = path.substring(path.lastIndexOf("/") + 1);
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The browser has taken the file once the click is handled.
    setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
});
// clang-format on

// What the browser tests read. They only look; nothing here changes the game.
extern "C" {

/// The running screen's fields, as the headless runner's `state` writes them.
EMSCRIPTEN_KEEPALIVE const char* tb_inspect_state() {
    std::ostringstream out;
    if (g_inspection.runner) {
        g_inspection.runner->state(out);
    }
    g_inspection.text = out.str();
    return g_inspection.text.c_str();
}

/// The running screen's nodes, as the headless runner's `dump` writes them.
EMSCRIPTEN_KEEPALIVE const char* tb_inspect_dump() {
    std::ostringstream out;
    if (g_inspection.runner) {
        g_inspection.runner->dump(out);
    }
    g_inspection.text = out.str();
    return g_inspection.text.c_str();
}

/// "FRAME_W FRAME_H VISIBLE_W VISIBLE_H ANIMATING": the surface in pixels, the
/// layout size the screens use, and whether the frame loop runs.
EMSCRIPTEN_KEEPALIVE const char* tb_inspect_sizes() {
    std::ostringstream out;
    if (g_inspection.engine != nullptr) {
        engine::Director& director = g_inspection.engine->director();
        out << director.getFrameSize().width << ' ' << director.getFrameSize().height << ' '
            << director.getVisibleSize().width << ' ' << director.getVisibleSize().height << ' '
            << (director.isAnimating() ? 1 : 0);
    }
    g_inspection.text = out.str();
    return g_inspection.text.c_str();
}

/// "PASSES AWAKE": the frame loop's passes so far, and 1 while it asks for
/// animation frames, 0 while it sleeps.
EMSCRIPTEN_KEEPALIVE const char* tb_inspect_loop() {
    const engine::sdl::BrowserLoopFacts facts = engine::sdl::browserLoopFacts();
    g_inspection.text = std::to_string(facts.passes) + ' ' + (facts.awake ? '1' : '0');
    return g_inspection.text.c_str();
}

/// "CALLS FIRST_MS LAST_MS MAX_MS CALL_FIRST_MS CALL_MAX_MS": the learning
/// record's events written so far and the main thread's time writing them in
/// the kept folder's saves (the journal's write, a fold when due): the first
/// (which opens the folder), the last, and the longest after the first; then
/// the first of the calls themselves and the longest after it; empty when
/// the page keeps no record.
EMSCRIPTEN_KEEPALIVE const char* tb_inspect_record() {
    g_inspection.text.clear();
    if (g_record) {
        const web::KeptRecorder::Cost& cost = g_record->cost();
        std::ostringstream out;
        out << cost.calls << ' ' << cost.firstMs << ' ' << cost.lastMs << ' ' << cost.maxMs << ' ' << cost.callFirstMs
            << ' ' << cost.callMaxMs;
        g_inspection.text = out.str();
    }
    return g_inspection.text.c_str();
}

/// The loudest sample put out since the last call, 0 to 1.
EMSCRIPTEN_KEEPALIVE float tb_inspect_sound_peak() {
    return engine::sdl::takeSoundPeak();
}

}  // extern "C"

// What the page tells the game.
extern "C" {

/// The page covers the game (1) or shows it again (0).
EMSCRIPTEN_KEEPALIVE void tb_set_covered(int covered) {
    engine::sdl::setPageCovered(covered != 0);
}

}  // extern "C"

int main(int argc, char** argv) {
    CommandLine cl;
    if (auto err = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), cl)) {
        std::cerr << "tindlebrook: " << *err << '\n';
        return 2;
    }
    engine::sdl::BrowserOptions options;
    options.seed = cl.seed ? *cl.seed : randomSeed();
    options.mute = cl.mute;
    // Emscripten's file mask starts as 0777, which would leave every file
    // the game writes unreadable; the usual one, as on the desktop.
    ::umask(022);
    // The settings file is kept in the browser, as the desktop keeps it in
    // the config folder. Without the kept folder a change lasts for the visit.
    const bool keeping = web::persistentFolderReady();
    g_kept = std::make_unique<KeptSettings>(keeping ? std::string(web::kPersistentFolder) + "/settings.ini" : "", cl);
    if (g_kept->readWarning()) {
        std::cerr << "tindlebrook: " << *g_kept->readWarning() << '\n';
    }
    const Settings settings = g_kept->forRun();
    auto app = std::make_unique<AppDelegate>();
    AppDelegate& appRef = *app;
    const bool trace = cl.trace;
    const std::string assetDir = options.assetDir;
    const int started = engine::sdl::startInBrowser(
        options, std::move(app), [&appRef, trace, settings, keeping, assetDir](engine::Engine& eng) {
            SceneContext& context = appRef.makeContext(eng, settings);
            g_kept->setLog(&eng.log());
            if (keeping) {
                // The settings file and the record change only inside the kept
                // folder's saves, which read back what another tab saved first.
                context.setSettingKeeper([](Setting which, bool on) {
                    web::changePersistentFolder([which, on] { g_kept->keep(which, on); });
                });
                g_record = std::make_unique<web::KeptRecorder>(
                    record::FolderRecorder::Options{
                        .folder = web::kRecordFolder, .items = gameItemLetters(), .clock = record::systemClock()},
                    web::changePersistentFolder,
                    [&eng](const std::string& warning) { eng.log().warn("%s", warning.c_str()); });
                context.setRecord({.recorder = g_record.get(),
                                   .folder = web::kRecordFolder,
                                   .items = gameItemLetters(),
                                   .clear = [&eng](std::vector<std::string>& warnings) {
                                       // Cleared here at once, so the page shows it, and
                                       // again in the save, over what it reads back.
                                       web::changePersistentFolder([&eng] {
                                           std::vector<std::string> later;
                                           record::RecordFolder::clear(web::kRecordFolder, later);
                                           for (const std::string& warning : later) {
                                               eng.log().warn("%s", warning.c_str());
                                           }
                                       });
                                       return record::RecordFolder::clear(web::kRecordFolder, warnings);
                                   }});
            }
            // The progress page's picture is drawn again off screen, as on the
            // desktop, into a scratch file outside the kept folder, and handed
            // to the player as a download, where a parent can find it.
            ProgressPage::setPictureHandover(
                ProgressPage::PictureHandover{.folder = kScratchFolder, .said = "Downloaded as "});
            context.setPictureSaver([&eng, assetDir](const std::string& file) {
                std::optional<std::string> error = engine::sdl::writeScreenshot(eng, assetDir, file);
                if (!error) {
                    tb_offer_download(file.c_str());
                }
                std::remove(file.c_str());
                return error;
            });
            context.setKeepingNote(web::storageRefusalNote());
            g_inspection.engine = &eng;
            g_inspection.runner = std::make_unique<engine::headless::ScriptRunner>(eng, appRef, g_inspection.unused);
            g_inspection.runner->setStateExtra([](std::ostream& out) { HeadlessSession::writeGlobals(out); });
            if (trace) {
                // Trace lines go to the browser's console, one per line.
                g_inspection.trace = std::make_unique<engine::TraceRecorder>(eng.director(), &std::cout);
                eng.setObserver(g_inspection.trace.get());
            }
        });
    if (started != 0) {
        // A run that could not start is gone already: the tests find nothing to look at.
        g_inspection.runner.reset();
        g_inspection.trace.reset();
        g_inspection.engine = nullptr;
        g_record.reset();
    }
    return started;
}
