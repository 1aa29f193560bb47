// The game's host calls through the JNI host, against a real Java VM.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/jni/JniHost.h"
#include "framework/HostCalls.h"
#include "tests/jni/TestJvm.h"
#include "tests/support/GameDriver.h"

namespace {

using Events = std::vector<std::string>;

// Checked JNI's complaints about the calls made, as opposed to its notes on
// local reference counts, which countLiveLocalRefs provokes on purpose.
std::vector<std::string> jniComplaints(const std::string& output) {
    // Entries are grouped by marker, not in order of output. Each runs from the marker to the end
    // of its line; with no newline the length is clamped to the rest of the output.
    std::vector<std::string> found;
    for (const char* marker : {"WARNING in native method", "FATAL ERROR in native method"}) {
        for (auto at = output.find(marker); at != std::string::npos; at = output.find(marker, at + 1)) {
            found.push_back(output.substr(at, output.find('\n', at) - at));
        }
    }
    return found;
}

// A class loader that sees only the classes of one folder (and the JDK's), as
// a global reference; null for `folder` null.
class IsolatedLoader {
public:
    // Null leaves m_loader null, which stands for the class path; "" asks for a loader with the
    // JDK's classes only; other text is the folder to load from.
    explicit IsolatedLoader(const char* folder) {
        if (folder == nullptr) {
            return;
        }
        JNIEnv* env = testEnv();
        jclass loaders = env->FindClass("hosttest/Loaders");
        jobject loader = nullptr;
        if (*folder == '\0') {
            loader = env->CallStaticObjectMethod(
                loaders, env->GetStaticMethodID(loaders, "jdkOnly", "()Ljava/lang/ClassLoader;"));
        } else {
            jstring path = env->NewStringUTF(folder);
            loader = env->CallStaticObjectMethod(
                loaders, env->GetStaticMethodID(loaders, "isolated", "(Ljava/lang/String;)Ljava/lang/ClassLoader;"),
                path);
            env->DeleteLocalRef(path);
        }
        // EXPECT doesn't stop the constructor, so a pending exception is cleared here before the
        // JNI calls that follow, as few of them are allowed while one is pending.
        EXPECT_FALSE(env->ExceptionCheck()) << "no loader for " << folder;
        env->ExceptionClear();
        // The global reference outlives the local one deleted below and keeps the loader alive
        // until the destructor.
        m_loader = env->NewGlobalRef(loader);
        env->DeleteLocalRef(loader);
        env->DeleteLocalRef(loaders);
    }
    ~IsolatedLoader() {
        if (m_loader != nullptr) {
            testEnv()->DeleteGlobalRef(m_loader);
        }
    }
    // A copy would delete the same global reference twice.
    IsolatedLoader(const IsolatedLoader&) = delete;
    IsolatedLoader& operator=(const IsolatedLoader&) = delete;

    [[nodiscard]] jobject get() const { return m_loader; }

    // The host class as this loader (or the class path) sees it, as a local
    // reference the caller deletes.
    [[nodiscard]] jclass hostClass() const {
        JNIEnv* env = testEnv();
        if (m_loader == nullptr) {
            return env->FindClass(kHostClass);
        }
        jclass loaderClass = env->FindClass("java/lang/ClassLoader");
        jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        // loadClass wants dots in a class name, where FindClass wants slashes.
        jstring name = env->NewStringUTF("com.pebblewharf.Tindlebrook.AppActivity");
        auto cls = static_cast<jclass>(env->CallObjectMethod(m_loader, loadClass, name));
        env->DeleteLocalRef(name);
        env->DeleteLocalRef(loaderClass);
        EXPECT_FALSE(env->ExceptionCheck());
        env->ExceptionClear();
        return cls;
    }

private:
    jobject m_loader = nullptr;
};

// What the Java side of the host class recorded, as "name name ...".
std::string javaCalls(const IsolatedLoader& loader) {
    // Each loader that defines the host class gets its own statics, so the record has to be read
    // through the loader the calls went through.
    JNIEnv* env = testEnv();
    jclass cls = loader.hostClass();
    std::string calls = callStaticString(env, cls, "getCalls");
    env->DeleteLocalRef(cls);
    return calls;
}

// The record on the class path is static and lasts as long as the VM, so a test that compares it
// exactly clears it first. The classes of isolated loaders are not touched.
void clearJavaCalls() {
    JNIEnv* env = testEnv();
    jclass cls = env->FindClass(kHostClass);
    env->CallStaticVoidMethod(cls, env->GetStaticMethodID(cls, "clearCalls", "()V"));
    EXPECT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(cls);
}

// The host calls in the trace, as "name name ...".
std::string tracedCalls(const GameDriver& game) {
    std::string calls;
    for (const std::string& e : game.events()) {
        // Keeps what follows the five characters of "host ", including a trailing word: "host
        // cacheInterstitial missing" gives "cacheInterstitial missing".
        if (e.rfind("host ", 0) == 0) {
            if (!calls.empty()) {
                calls += ' ';
            }
            calls.append(e, 5);
        }
    }
    return calls;
}

// From the main menu to the level selection and back by the back key.
void visitLevelSelection(GameDriver& game) {
    // The tap only works from the main menu, and the back key returns there, so visits can be
    // repeated in a loop.
    game.tap(468, 274);
    game.frames(20);
    game.back();
    game.frames(2);
}

TEST(JniHostTest, MenusReachTheJavaHostOncePerVisitInTheTracesOrder) {
    clearJavaCalls();
    engine::jni::JniHost host(testVm());
    GameDriver game({.host = &host});
    for (int visit = 0; visit < 3; ++visit) {
        visitLevelSelection(game);
    }
    game.tap(468, 274);
    game.frames(20);
    ASSERT_EQ(game.screenName(), "LevelScreen");

    const std::string traced = tracedCalls(game);
    // Four visits to the main menu give a cacheInterstitial each, and four to the level selection
    // a showInterstitial each.
    EXPECT_EQ(traced,
              "cacheInterstitial showInterstitial cacheInterstitial showInterstitial cacheInterstitial "
              "showInterstitial cacheInterstitial showInterstitial");
    EXPECT_EQ(javaCalls(IsolatedLoader(nullptr)), traced) << "the Java side saw every call, in order";
    EXPECT_EQ(host.getOpenLookups(), 0);
    EXPECT_TRUE(game.warnings().empty());
    EXPECT_FALSE(testEnv()->ExceptionCheck());
    // Compared with an empty list, not counted, so a failure prints the complaints.
    EXPECT_EQ(jniComplaints(jvmOutput()), std::vector<std::string>{});
}

TEST(JniHostTest, AHostClassWithoutTheMethodsOrNoHostClassSkipsTheCallsWithNothingPending) {
    const struct {
        const char* what;
        const char* folder;  // the class loader's folder; "" sees no host class
    } cases[] = {
        {"a class without the static ()V methods", TB_NO_METHODS_CLASSES},
        {"no host class", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the host so that it is destroyed after it, and the loader reference
        // stays good for the host's whole life.
        IsolatedLoader loader(c.folder);
        engine::jni::JniHost host(testVm(), loader.get());
        GameDriver game({.host = &host});
        // Starting the game already makes a lookup that fails, so this is checked before the tap
        // leads to the next one.
        EXPECT_FALSE(testEnv()->ExceptionCheck());
        game.tap(468, 274);
        game.frames(20);
        EXPECT_EQ(game.screenName(), "LevelScreen");
        EXPECT_EQ(tracedCalls(game), "cacheInterstitial missing showInterstitial missing");
        EXPECT_FALSE(testEnv()->ExceptionCheck()) << "the lookup's exception is cleared";
        EXPECT_TRUE(game.warnings().empty());
        EXPECT_EQ(host.getOpenLookups(), 0);
    }
    EXPECT_EQ(jniComplaints(jvmOutput()), std::vector<std::string>{});
}

TEST(JniHostTest, LookupsOnTheClassPathFailForAMissingClassOrSignatureWithNothingPending) {
    engine::jni::JniHost host(testVm());
    // The second row asks for an int argument the method doesn't take; the third names a method
    // that exists, since javaCalls uses it, but it returns a string, so "()V" can't match.
    const struct {
        const char* classPath;
        const char* name;
        const char* signature;
    } cases[] = {
        {"com/pebblewharf/Tindlebrook/NoSuchActivity", "cacheInterstitial", "()V"},
        {kHostClass, "cacheInterstitial", "(I)V"},
        {kHostClass, "getCalls", "()V"},
        {kHostClass, "prepareInterstitial", "()V"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(host.find(c.classPath, c.name, c.signature)) << c.classPath << '.' << c.name << c.signature;
        EXPECT_FALSE(testEnv()->ExceptionCheck()) << c.name << c.signature;
    }
    EXPECT_EQ(host.getOpenLookups(), 0);
    EXPECT_EQ(jniComplaints(jvmOutput()), std::vector<std::string>{});
}

TEST(JniHostTest, AHostMethodThatThrowsGivesOneWarningAndTheGameGoesOn) {
    IsolatedLoader loader(TB_THROWING_CLASSES);
    engine::jni::JniHost host(testVm(), loader.get());
    GameDriver game({.host = &host});
    // Counted right after construction, so the first cacheInterstitial has run by then; asserted
    // because the next lines read element 0.
    ASSERT_EQ(game.warnings().size(), 1u);
    EXPECT_NE(game.warnings()[0].find("cacheInterstitial"), std::string::npos) << game.warnings()[0];
    EXPECT_NE(game.warnings()[0].find("no advert network"), std::string::npos) << game.warnings()[0];
    EXPECT_FALSE(testEnv()->ExceptionCheck()) << "the exception is cleared";

    game.wait(0.6);
    game.tap(468, 274);
    game.frames(20);
    EXPECT_EQ(game.screenName(), "LevelScreen");
    EXPECT_EQ(tracedCalls(game), "cacheInterstitial showInterstitial");
    // The throwing method still records its call, and its exception doesn't stop the later
    // showInterstitial.
    EXPECT_EQ(javaCalls(loader), "cacheInterstitial showInterstitial");
    EXPECT_EQ(game.warnings().size(), 1u) << "one warning for one exception";
    EXPECT_EQ(game.count("sound MainScreentitle.mp3"), 1) << "the main menu ran on after the exception";
    EXPECT_EQ(jniComplaints(jvmOutput()), std::vector<std::string>{});
}

TEST(JniHostTest, ManyVisitsKeepTheLocalReferenceCountFlatOnEveryPath) {
    const struct {
        const char* what;
        const char* folder;  // null: the class path through FindClass
    } cases[] = {
        {"class path", nullptr},
        {"class loader", TB_HOST_CLASSES},
        {"methods missing", TB_NO_METHODS_CLASSES},
        {"method throws", TB_THROWING_CLASSES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        IsolatedLoader loader(c.folder);
        engine::jni::JniHost host(testVm(), loader.get());
        GameDriver game({.host = &host});
        // One visit before the first count lets anything made only once settle, so that only
        // growth per visit can show up as a difference.
        visitLevelSelection(game);
        const int before = countLiveLocalRefs(testEnv());
        ASSERT_GE(before, 0);
        // No Java method called this code, so no return to Java frees local references: one leaked
        // per visit would raise the count by 100.
        for (int visit = 0; visit < 100; ++visit) {
            visitLevelSelection(game);
        }
        EXPECT_EQ(game.count("scene LevelScreen"), 101);
        EXPECT_EQ(countLiveLocalRefs(testEnv()), before);
    }
    EXPECT_EQ(jniComplaints(jvmOutput()), std::vector<std::string>{});
}

TEST(JniHostTest, AThreadTheVmDoesNotKnowIsAttachedForTheCallAndDetachedWhenItEnds) {
    clearJavaCalls();
    JNIEnv* env = testEnv();
    jclass threadClass = env->FindClass("java/lang/Thread");
    jmethodID activeCount = env->GetStaticMethodID(threadClass, "activeCount", "()I");
    const jint threadsBefore = env->CallStaticIntMethod(threadClass, activeCount);
    ASSERT_FALSE(env->ExceptionCheck());

    engine::jni::JniHost host(testVm());
    // Written by the other thread and read after the join, which orders the two, so it needs no
    // atomic.
    bool called = false;
    std::thread other([&] {
        void* unused = nullptr;
        // Shows that the VM doesn't know this thread before find is called, so attaching it is
        // left to the host.
        EXPECT_EQ(testVm()->GetEnv(&unused, JNI_VERSION_1_6), JNI_EDETACHED);
        if (auto method = host.find(kHostClass, "showInterstitial", "()V")) {
            host.call(*method);
            host.release(*method);
            called = true;
        }
    });
    // Threads are counted again only after the join, because the detach happens as the thread
    // ends; one still attached would leave activeCount higher than before.
    other.join();
    EXPECT_TRUE(called);
    EXPECT_EQ(javaCalls(IsolatedLoader(nullptr)), "showInterstitial");
    EXPECT_EQ(env->CallStaticIntMethod(threadClass, activeCount), threadsBefore) << "the thread was detached";
    EXPECT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(threadClass);
    EXPECT_EQ(host.getOpenLookups(), 0);
    EXPECT_EQ(jniComplaints(jvmOutput()), std::vector<std::string>{});
}

}  // namespace
