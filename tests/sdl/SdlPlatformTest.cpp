// The desktop backend behind the engine: pictures, warnings and sound.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "SdlTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Sprite.h"
#include "engine/core/TraceRecorder.h"
#include "engine/sdl/SdlPlatform.h"

namespace {

using engine::sdl::SdlPlatform;

// With TB_ASSETS unset the path is empty, so a sound name joined to it is looked for in the
// working directory.
std::filesystem::path gameAssets() {
    const char* dir = std::getenv("TB_ASSETS");
    return dir != nullptr ? std::filesystem::path(dir) : std::filesystem::path();
}

class SdlPlatformTest : public ::testing::Test {
protected:
    SdlPlatformTest() {
        // The sides differ, 30 by 20, so a width and height swapped on the way would show in the
        // size check.
        sdltest::writeSolidPng(m_folder.path() / "a.png", 30, 20, {1, 2, 3, 255});
        // Only sounds that exist are copied, since copying a missing file would throw and fail
        // even the tests that need no sound.
        for (const char* sound : {"click.mp3", "MainScreentitle.mp3"}) {
            if (std::filesystem::exists(gameAssets() / sound)) {
                std::filesystem::copy_file(gameAssets() / sound, m_folder.path() / sound);
            }
        }
        // This file is present and starts like an MP3 tag but holds no audio, so it fails in
        // decoding, unlike a name that is not there at all.
        std::FILE* junk = std::fopen((m_folder.path() / "junk.mp3").string().c_str(), "wb");
        std::fputs("ID3 but nothing after", junk);
        std::fclose(junk);
    }

    // Looks at the copies in the test's folder, which are what the platform reads. Both are
    // needed, as most sound tests set the long voice against the short click.
    [[nodiscard]] bool haveSounds() const {
        return std::filesystem::exists(m_folder.path() / "MainScreentitle.mp3") &&
               std::filesystem::exists(m_folder.path() / "click.mp3");
    }

    // A fixture member outlives the locals of a test body, so the folder is removed only after the
    // platform reading from it is gone.
    sdltest::TempFolder m_folder;
};

TEST_F(SdlPlatformTest, PicturesOpenOnceARendererIsAttached) {
    SdlPlatform platform(m_folder.str(), false);
    // The file is there, but without a renderer no texture can be made. The success further down
    // also shows that this early failure is not remembered against the name.
    EXPECT_FALSE(platform.loadImage("a.png").ok());
    // A software renderer draws into a plain surface, so no window is needed. The surface is
    // declared first because locals die in reverse order and the renderer must go before its
    // target.
    engine::sdl::SurfacePtr image(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    engine::sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(image.get()));
    platform.attachRenderer(renderer.get());
    const engine::ImageResult a = platform.loadImage("a.png");
    ASSERT_TRUE(a.ok()) << a.error.reason;
    EXPECT_EQ(*a.size, (engine::Size{30, 20}));
    EXPECT_TRUE(platform.loadImage("a.png").ok());
    // Two loads succeeded but only one decoded the file: the second was answered from the kept
    // texture.
    EXPECT_EQ(platform.getTextures()->getDecodeCount(), 1u);
    const engine::ImageResult missing = platform.loadImage("missing.png");
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.error.reason, "file not found");
}

TEST_F(SdlPlatformTest, EachBadFileIsWarnedAboutOnceByName) {
    SdlPlatform platform(m_folder.str(), true);
    engine::sdl::SurfacePtr image(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    engine::sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(image.get()));
    platform.attachRenderer(renderer.get());
    engine::Engine eng(platform, 1);
    // Keeps the expected warnings out of the test output; the recorder attached below still
    // receives them.
    eng.log().setWarningsToStderr(false);
    engine::TraceRecorder trace(eng.director(), nullptr);
    eng.setObserver(&trace);

    // Nine failures in all, three for each file, must leave just three warnings, in the order the
    // files were first asked for.
    for (int i = 0; i < 3; ++i) {
        auto empty = engine::Sprite::create(eng.assets(), "gone.png");
        // A missing picture still gives a sprite that can be used, with no texture and a size of
        // zero, so callers need no null check.
        EXPECT_FALSE(empty->hasTexture());
        EXPECT_EQ(empty->getContentSize(), (engine::Size{0, 0}));
        eng.audio().playEffect("gone.mp3");
        eng.audio().playEffect("junk.mp3");
    }
    const auto& warnings = trace.getWarnings();
    // Stops the test here on a wrong count, because the lines below index the first three entries.
    ASSERT_EQ(warnings.size(), 3u) << ::testing::PrintToString(warnings);
    EXPECT_NE(warnings[0].find("\"gone.png\""), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("\"gone.mp3\""), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[2].find("\"junk.mp3\""), std::string::npos) << warnings[2];
    EXPECT_NE(warnings[2].find("cut short"), std::string::npos) << warnings[2];
    // The recorder is declared after the engine and so dies first; detaching it keeps the engine
    // from holding a dangling observer while it is torn down.
    eng.setObserver(nullptr);
}

TEST_F(SdlPlatformTest, EffectsOverlapOnEnoughChannelsAndStopTogether) {
    if (!haveSounds()) {
        GTEST_SKIP() << "no game sounds in TB_ASSETS";
    }
    SdlPlatform platform(m_folder.str(), true);
    engine::sdl::Mixer* mixer = platform.getMixer();
    ASSERT_NE(mixer, nullptr);
    ASSERT_TRUE(mixer->isOpen());
    EXPECT_GE(mixer->getChannelCount(), 16);
    // A voice a few seconds long, started again and again: each start is a channel of its own.
    for (int i = 0; i < 16; ++i) {
        // playEffect() returns an optional error, so an empty result means the sound was accepted.
        EXPECT_FALSE(platform.playEffect("MainScreentitle.mp3").has_value());
    }
    EXPECT_FALSE(platform.playEffect("click.mp3").has_value());
    // Seventeen starts but two decodes: one for each file, however often it is played.
    EXPECT_EQ(mixer->getDecodeCount(), 2u);
    // Channel -1 asks SDL_mixer about all channels. 16 voices and one click make 17, so no start
    // took over the channel of an earlier one.
    EXPECT_EQ(Mix_Playing(-1), 17);
    platform.stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlPlatformTest, ASilentDeviceSleepsAndWakesForTheNextEffect) {
    if (!haveSounds()) {
        GTEST_SKIP() << "no game sounds in TB_ASSETS";
    }
    SdlPlatform platform(m_folder.str(), true);
    engine::sdl::Mixer* mixer = platform.getMixer();
    ASSERT_NE(mixer, nullptr);
    ASSERT_TRUE(mixer->isOpen());
    EXPECT_TRUE(mixer->isAsleep()) << "nothing has played yet";
    EXPECT_FALSE(platform.playEffect("MainScreentitle.mp3").has_value());
    EXPECT_FALSE(mixer->isAsleep());
    // Still playing: it stays awake.
    mixer->sleepIfSilent();
    EXPECT_FALSE(mixer->isAsleep());
    EXPECT_EQ(Mix_Playing(-1), 1);
    platform.stopAllEffects();
    // The same call left the device awake while the voice played; now that nothing sounds, it puts
    // the device to sleep.
    mixer->sleepIfSilent();
    EXPECT_TRUE(mixer->isAsleep());
    EXPECT_FALSE(platform.playEffect("click.mp3").has_value());
    EXPECT_FALSE(mixer->isAsleep());
    EXPECT_EQ(Mix_Playing(-1), 1);
}

// SDL names each device's feeding thread after it; none runs while the device is closed.
int countAudioThreads() {
    int count = 0;
    // On Linux this folder has one entry for each thread of the process, and the entry's comm file
    // holds the thread's name.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix and accepts whatever follows it.
        count += name.rfind("SDLAudio", 0) == 0 ? 1 : 0;
    }
    return count;
}

// A thread started a moment ago names itself once it runs: allowed a second for that.
int audioThreads(int expected) {
    const Uint64 until = SDL_GetTicks64() + 1000;
    int count = countAudioThreads();
    // Leaves as soon as the count fits. After a second it gives up and returns the last count, so
    // a failing check prints the number really found.
    while (count != expected && SDL_GetTicks64() < until) {
        SDL_Delay(1);
        count = countAudioThreads();
    }
    return count;
}

TEST_F(SdlPlatformTest, ADeviceSilentForAMomentIsClosedAndOpenedAgainForTheNextEffect) {
    if (!haveSounds()) {
        GTEST_SKIP() << "no game sounds in TB_ASSETS";
    }
    SdlPlatform platform(m_folder.str(), true);
    engine::sdl::Mixer* mixer = platform.getMixer();
    ASSERT_NE(mixer, nullptr);
    ASSERT_TRUE(mixer->isOpen());
    EXPECT_EQ(audioThreads(1), 1) << "paused, the device is still fed";
    // Silent since it opened: closed a moment after, not at once, since the
    // first screen's first sound comes at once.
    mixer->setCloseWhenSilent(true);
    EXPECT_TRUE(mixer->isDeviceOpen());
    const std::optional<Uint64> closeIn = mixer->getTimeToClose();
    ASSERT_TRUE(closeIn.has_value());
    EXPECT_LE(*closeIn, engine::sdl::Mixer::kCloseAfterMs);
    // Passes a later time instead of waiting for it. The clock is read anew here, so the time
    // given is never before the moment of closing.
    mixer->sleepIfSilent(SDL_GetTicks64() + *closeIn);
    EXPECT_FALSE(mixer->isDeviceOpen());
    // Counted without a grace period: SDL waits for the feeding thread to finish when it closes a
    // device.
    EXPECT_EQ(countAudioThreads(), 0);
    EXPECT_TRUE(mixer->isOpen()) << "sounds can still play";

    EXPECT_FALSE(platform.playEffect("click.mp3").has_value());
    EXPECT_TRUE(mixer->isDeviceOpen());
    EXPECT_FALSE(mixer->isAsleep());
    EXPECT_EQ(audioThreads(1), 1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_GE(mixer->getChannelCount(), 16) << "every channel back";
    EXPECT_EQ(mixer->getTimeToClose(), std::nullopt) << "playing";

    // Silent from t: paused at once, closed kCloseAfterMs later and not before.
    const Uint64 t = SDL_GetTicks64();
    const Uint64 wait = engine::sdl::Mixer::kCloseAfterMs;
    // With a wait of W: at t the device is open with W left, at t + W - 1 it is open with 1 ms
    // left, and at t + W it is closed and has no closing time.
    const struct {
        Uint64 at;
        bool open;
        std::optional<Uint64> closeIn;
    } steps[] = {{t, true, wait}, {t + wait - 1, true, 1}, {t + wait, false, std::nullopt}};
    platform.stopAllEffects();
    for (const auto& step : steps) {
        // The time given to the first call that finds silence starts the wait, which is why the
        // steps can be checked to the millisecond.
        mixer->sleepIfSilent(step.at);
        EXPECT_TRUE(mixer->isAsleep()) << step.at - t;
        EXPECT_EQ(mixer->isDeviceOpen(), step.open) << step.at - t;
        EXPECT_EQ(mixer->getTimeToClose(step.at), step.closeIn) << step.at - t;
    }
    EXPECT_EQ(countAudioThreads(), 0);
    EXPECT_EQ(mixer->getKeptCount(), 1u) << "the click stays decoded";
    // Channels exist only while the device is open; decoded sounds are kept apart from them and
    // survive the closing.
    EXPECT_EQ(mixer->getChannelCount(), 0);
    // Stopping and sleeping again with the device already closed must change nothing, and above
    // all not open it.
    platform.stopAllEffects();
    mixer->sleepIfSilent(t + 2 * wait);
    EXPECT_FALSE(mixer->isDeviceOpen());

    // Opened again for the next effect, which is not decoded again.
    EXPECT_FALSE(platform.playEffect("click.mp3").has_value());
    EXPECT_EQ(mixer->getDecodeCount(), 1u);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(audioThreads(1), 1);
    // An effect still playing keeps it open however long ago the last silence was.
    mixer->sleepIfSilent(t + 10 * wait);
    EXPECT_TRUE(mixer->isDeviceOpen());

    // Put off by a busy loop: the wait starts again from then.
    platform.stopAllEffects();
    mixer->sleepIfSilent(t + 11 * wait);
    // Silence began at t + 11W, so closing was due at t + 12W. Putting it off at that moment moves
    // it to t + 13W, hence 1 ms left at t + 13W - 1.
    mixer->postponeClose(t + 12 * wait);
    mixer->sleepIfSilent(t + 13 * wait - 1);
    EXPECT_TRUE(mixer->isDeviceOpen()) << "closing put off";
    EXPECT_EQ(mixer->getTimeToClose(t + 13 * wait - 1), Uint64{1});
    EXPECT_FALSE(platform.playEffect("click.mp3").has_value());

    // Sounds let go while the device is closed; the next effect is decoded again.
    platform.stopAllEffects();
    // Two calls are needed: the first only notes the new silence, and the second, one wait later,
    // closes the device.
    mixer->sleepIfSilent(t + 20 * wait);
    mixer->sleepIfSilent(t + 21 * wait);
    ASSERT_FALSE(mixer->isDeviceOpen());
    mixer->releaseSilent();
    EXPECT_EQ(mixer->getKeptCount(), 0u);
    EXPECT_FALSE(platform.playEffect("MainScreentitle.mp3").has_value());
    // One decode for the click at the start and one for the voice, which had not been played in
    // this test before.
    EXPECT_EQ(mixer->getDecodeCount(), 2u);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(SdlPlatformTest, SoundsNotPlayingAreLetGoAndDecodedAgainWhenPlayed) {
    if (!haveSounds()) {
        GTEST_SKIP() << "no game sounds in TB_ASSETS";
    }
    SdlPlatform platform(m_folder.str(), true);
    engine::sdl::Mixer* mixer = platform.getMixer();
    ASSERT_NE(mixer, nullptr);
    ASSERT_TRUE(mixer->isOpen());
    EXPECT_FALSE(platform.playEffect("click.mp3").has_value());
    platform.stopAllEffects();
    EXPECT_FALSE(platform.playEffect("MainScreentitle.mp3").has_value());
    EXPECT_TRUE(platform.playEffect("gone.mp3").has_value());
    mixer->releaseSilent();
    // The click was stopped and is dropped. The missing file does not count as a kept sound.
    EXPECT_EQ(mixer->getKeptCount(), 1u) << "the voice still playing stays";
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_FALSE(platform.playEffect("click.mp3").has_value());
    EXPECT_TRUE(platform.playEffect("gone.mp3").has_value());
    // The four are the click, the voice, the failed try at the missing file and the click again.
    // The second request for the missing file repeats its error without another try.
    EXPECT_EQ(mixer->getDecodeCount(), 4u) << "the click again, the missing file not";
    EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST_F(SdlPlatformTest, WhenEveryChannelIsBusyTheOldestGivesWay) {
    if (!haveSounds()) {
        GTEST_SKIP() << "no game sounds in TB_ASSETS";
    }
    SdlPlatform platform(m_folder.str(), true);
    const int channels = platform.getMixer()->getChannelCount();
    for (int i = 0; i < channels; ++i) {
        EXPECT_FALSE(platform.playEffect("MainScreentitle.mp3").has_value());
    }
    // The voice is decoded once, so every channel playing it holds the same chunk, and comparing
    // pointers finds a channel that was given to another sound.
    const Mix_Chunk* voice = Mix_GetChunk(0);
    EXPECT_FALSE(platform.playEffect("click.mp3").has_value());
    int others = 0;
    for (int i = 0; i < channels; ++i) {
        others += Mix_GetChunk(i) != voice ? 1 : 0;
    }
    EXPECT_EQ(others, 1);
    // Mix_GetChunk() also reports a chunk that has finished, so the number still playing is
    // checked separately.
    EXPECT_EQ(Mix_Playing(-1), channels);
}

TEST_F(SdlPlatformTest, MutedPlaysNothingAndOpensNoDevice) {
    if (!haveSounds()) {
        GTEST_SKIP() << "no game sounds in TB_ASSETS";
    }
    SdlPlatform platform(m_folder.str(), false);
    EXPECT_EQ(platform.getMixer(), nullptr);
    // Being muted is not an error: there is no mixer, yet playing reports success and stopping is
    // accepted, so callers need not ask first.
    EXPECT_FALSE(platform.playEffect("click.mp3").has_value());
    platform.stopAllEffects();
}

TEST_F(SdlPlatformTest, WithoutAnAudioDeviceItWarnsOnceAndPlaysSilently) {
    if (!haveSounds()) {
        GTEST_SKIP() << "no game sounds in TB_ASSETS";
    }
    // Must come before the platform, since SDL reads the driver's name when its audio starts.
    // Being declared first, it also restores the variable only after the platform is gone.
    sdltest::ScopedEnv noDevice("SDL_AUDIODRIVER", "no-such-driver");
    ::testing::internal::CaptureStderr();
    SdlPlatform platform(m_folder.str(), true);
    // The warning goes through the engine's one log, as the engine starts.
    engine::Engine engine(platform, 1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Unlike a muted platform, one without a device still has a mixer, which is simply not open.
    ASSERT_NE(platform.getMixer(), nullptr);
    EXPECT_FALSE(platform.getMixer()->isOpen());
    // Each warning ends its line, so one newline means one warning.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("no audio device"), std::string::npos) << err;
    EXPECT_FALSE(platform.playEffect("click.mp3").has_value());
    ASSERT_TRUE(platform.playEffect("gone.mp3").has_value());
    // A missing file is still reported without a device, and asking a second time gives the reason
    // again.
    EXPECT_EQ(platform.playEffect("gone.mp3")->reason, "file not found");
    platform.stopAllEffects();
}

TEST_F(SdlPlatformTest, TheHostIsAStandIn) {
    SdlPlatform platform(m_folder.str(), false);
    // Set before the lookup, which then fails for this name while other names are still found.
    platform.getHost().setMissing("showInterstitial");
    EXPECT_FALSE(platform.findStaticMethod("com/x/App", "showInterstitial", "()V").has_value());
    auto method = platform.findStaticMethod("com/x/App", "cacheInterstitial", "()V");
    ASSERT_TRUE(method.has_value());
    platform.callStaticVoidMethod(*method);
    platform.releaseClassRef(*method);
    // The host records the bare method name, without class or signature, and the failed lookup
    // leaves no entry.
    EXPECT_EQ(platform.getHost().getCalls(), std::vector<std::string>{"cacheInterstitial"});
    // A successful lookup holds a class reference until releaseClassRef(); a failed one must not
    // leave any behind.
    EXPECT_EQ(platform.getHost().getOpenClassRefs(), 0);
}

}  // namespace
