// The tindlebrook command: the game in a window, or headless on a script.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "app/AssetFolder.h"
#include "app/CommandLine.h"
#include "app/HeadlessSession.h"
#include "app/KeptSettings.h"
#include "app/LearningRecord.h"
#include "app/SettingsFile.h"
#include "engine/core/Engine.h"
#include "engine/core/HostApp.h"
#include "framework/SceneContext.h"
#include "framework/Settings.h"

#ifdef TB_WITH_WINDOW
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/WindowRun.h"
#endif

#ifdef _WIN32
#include "app/WindowsStart.h"
#endif

#ifdef TB_WITH_JVM
#include "engine/jni/DesktopJvm.h"
#include "engine/jni/JniHost.h"
#endif

#ifndef TB_DEFAULT_ASSETS
#define TB_DEFAULT_ASSETS "assets"
#endif
#ifndef TB_INSTALLED_ASSETS
#define TB_INSTALLED_ASSETS "../share/tindlebrook"
#endif
#ifndef TB_INSTALLED_HOST_JAR
#define TB_INSTALLED_HOST_JAR "../share/tindlebrook/tindlebrook-host.jar"
#endif
#ifndef TB_VERSION
#define TB_VERSION "unknown"
#endif
#ifndef TB_APP_ID
#define TB_APP_ID "tindlebrook"
#endif

namespace {

// argv0 is the program's first argument, for systems without /proc/self/exe.
std::string assetFolder(const CommandLine& cl, const char* argv0) {
    const char* env = std::getenv("TB_ASSETS");
    return chooseAssetFolder({.flag = cl.assetDir,
                              .environment = env != nullptr ? env : "",
                              .executable = runningExecutable(argv0),
                              .installedRelative = TB_INSTALLED_ASSETS,
                              .builtIn = TB_DEFAULT_ASSETS});
}

std::uint64_t seedFor(const CommandLine& cl) {
    if (cl.seed) {
        return *cl.seed;
    }
    std::random_device rd;
    const std::uint64_t seed = (std::uint64_t{rd()} << 32) ^ rd();
    std::cerr << "tindlebrook: seed " << seed << '\n';
    return seed;
}

int runHeadless(const CommandLine& cl, const char* argv0, engine::HostApp* host) {
    std::vector<engine::headless::ScriptCommand> commands;
    std::optional<engine::headless::ScriptError> error;
    const std::string name = cl.script == "-" ? "standard input" : cl.script;
    if (cl.script == "-") {
        error = engine::headless::parseScript(std::cin, commands);
    } else {
        // The name is UTF-8 on every system.
        const std::filesystem::path scriptPath(std::u8string(cl.script.begin(), cl.script.end()));
        std::error_code ec;
        if (std::filesystem::is_directory(scriptPath, ec)) {
            std::cerr << "tindlebrook: cannot read script " << cl.script << ": it is a folder\n";
            return 1;
        }
        std::ifstream in(scriptPath);
        if (!in) {
            std::cerr << "tindlebrook: cannot read script " << cl.script << '\n';
            return 1;
        }
        error = engine::headless::parseScript(in, commands);
        if (!error && in.bad()) {
            std::cerr << "tindlebrook: cannot read script " << cl.script << ": read error\n";
            return 1;
        }
    }
    if (error) {
        std::cerr << "tindlebrook: " << name << ", line " << error->line << ": " << error->message << '\n';
        return 1;
    }
    SessionOptions options;
    options.surface = {static_cast<float>(cl.width), static_cast<float>(cl.height)};
    options.seed = seedFor(cl);
    options.assetDir = assetFolder(cl, argv0);
    options.trace = &std::cout;
    options.host = host;
    // A script run is the same whatever the user has chosen: it reads no
    // settings file and keeps no change; only the flags count.
    options.settings = cl.applyTo(Settings{});
    // Only a run given --record keeps one, so a script's trace is the same on every machine.
    const std::unique_ptr<record::FolderRecorder> recorder = openRecorder(cl);
    options.record = recordLinkFor(cl, recorder.get());
    HeadlessSession session(options);
#ifdef TB_WITH_WINDOW
    // The shots' renderer and its textures go before the session does.
    engine::sdl::Screenshots shots(options.assetDir);
    session.runner().setShotWriter(
        [&session, &shots](const std::string& file) { return shots.write(session.getEngine(), file); });
    // The progress page's picture is taken as a shot is.
    session.context().setPictureSaver(
        [&session, &shots](const std::string& file) { return shots.write(session.getEngine(), file); });
#endif
    const int status = session.launchAndRun(commands, std::cerr);
    closeRecorder(recorder.get(), std::cerr);
    return status;
}

#ifdef TB_WITH_WINDOW
int runWindow(const CommandLine& cl, const char* argv0, engine::HostApp* host) {
    engine::sdl::WindowOptions options;
    options.width = cl.width;
    options.height = cl.height;
    options.fullscreen = cl.fullscreen;
    options.mute = cl.mute;
    options.assetDir = assetFolder(cl, argv0);
    options.seed = seedFor(cl);
    if (!cl.renderer.empty()) {
        options.renderer = engine::sdl::parseRendererName(cl.renderer);
    }
    options.iconFile = "tindlebrook_icon_128.png";
    options.appId = TB_APP_ID;
    options.host = host;
    AppDelegate app;
#ifdef _WIN32
    KeptSettings kept(windowsSettingsFilePath(windowsEnvironment(L"APPDATA").c_str()), cl);
#else
    KeptSettings kept(settingsFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")), cl);
#endif
    if (kept.readWarning()) {
        std::cerr << "tindlebrook: " << *kept.readWarning() << '\n';
    }
    std::unique_ptr<engine::TraceRecorder> trace;
    options.onRendererChosen = [&trace](const std::string& choice) {
        if (trace) {
            trace->record("renderer", choice);
        }
    };
    const std::unique_ptr<record::FolderRecorder> recorder = openRecorder(cl);
    const int status = engine::sdl::runWindowed(options, app, [&](engine::Engine& eng) {
        // The file's settings with the flags over them go to the run's context;
        // a change made in the parents' corner comes back to the file.
        SceneContext& context = app.makeContext(eng, kept.forRun());
        context.setRecord(recordLinkFor(cl, recorder.get()));
        // The progress page saves the picture the window shows, drawn again off screen.
        context.setPictureSaver([&eng, assetDir = options.assetDir](const std::string& file) {
            return engine::sdl::writeScreenshot(eng, assetDir, file);
        });
        kept.setLog(&eng.log());
        context.setSettingKeeper([&kept](Setting which, bool on) { kept.keep(which, on); });
        if (cl.trace) {
            trace = std::make_unique<engine::TraceRecorder>(eng.director(), &std::cout);
            eng.setObserver(trace.get());
        }
    });
    kept.setLog(nullptr);
    closeRecorder(recorder.get(), std::cerr);
    return status;
}
#endif

#ifdef TB_WITH_JVM
// The desktop host app in a JVM started in this process: the system's Java
// (or the one the build found) with the host app's classes, installed or built.
struct JavaHost {
    std::unique_ptr<engine::jni::DesktopJvm> jvm;
    std::unique_ptr<engine::jni::JniHost> host;
};

bool startJavaHost(JavaHost& java, const char* argv0) {
    const std::string libjvm = engine::jni::DesktopJvm::findLibrary(std::getenv("JAVA_HOME"), TB_JVM_LIBRARY);
    if (libjvm.empty()) {
        std::cerr << "tindlebrook: --host-jvm needs a Java runtime; none was found (install default-jre-headless, "
                     "or set JAVA_HOME)\n";
        return false;
    }
    // The installed host app beside the assets, else the build's own classes.
    std::string classes = TB_HOST_CLASS_PATH;
    if (const std::filesystem::path self = runningExecutable(argv0); !self.empty()) {
        const std::filesystem::path jar = self.parent_path() / TB_INSTALLED_HOST_JAR;
        std::error_code ec;
        if (std::filesystem::is_regular_file(jar, ec)) {
            classes = jar.lexically_normal().string();
        }
    }
    std::string error;
    // -Xrs leaves the interrupt and termination signals to the game.
    java.jvm = engine::jni::DesktopJvm::start(libjvm, {"-Djava.class.path=" + classes, "-Xrs"}, error);
    if (!java.jvm) {
        std::cerr << "tindlebrook: " << error << '\n';
        return false;
    }
    java.host = std::make_unique<engine::jni::JniHost>(java.jvm->getVm());
    return true;
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    static_cast<void>(argc);
    prepareWindowsStreams();
    const std::vector<std::string> args = windowsArguments();
#else
    const std::vector<std::string> args(argv, argv + argc);
#endif
    CommandLine cl;
    if (auto err = parseCommandLine(std::vector<std::string>(args.begin() + (args.empty() ? 0 : 1), args.end()), cl)) {
        std::cerr << "tindlebrook: " << *err << '\n' << usageText();
        return 2;
    }
    if (cl.help) {
        std::cout << usageText();
        return 0;
    }
    if (cl.version) {
        std::cout << "tindlebrook " << TB_VERSION << '\n';
        return 0;
    }
    if (!cl.progressReport.empty()) {
        return writeProgressReport(recordFolderFor(cl), cl.progressReport, std::cerr);
    }
    engine::HostApp* host = nullptr;
#ifdef TB_WITH_JVM
    // Declared before the runs so that the host and its JVM outlive them.
    JavaHost java;
    if (cl.hostJvm) {
        if (!startJavaHost(java, argv[0])) {
            return 1;
        }
        host = java.host.get();
    }
#elif defined(_WIN32)
    if (cl.hostJvm) {
        std::cerr << "tindlebrook: --host-jvm needs the Linux build; the Windows build has no Java host\n";
        return 2;
    }
#else
    if (cl.hostJvm) {
        std::cerr << "tindlebrook: this build has no Java host (no JDK was found when it was built)\n";
        return 2;
    }
#endif
    if (cl.headless) {
        return runHeadless(cl, argv[0], host);
    }
#ifdef TB_WITH_WINDOW
    return runWindow(cl, argv[0], host);
#else
    std::cerr << "tindlebrook: this build has no window; run with --headless --script FILE\n";
    return 2;
#endif
}
