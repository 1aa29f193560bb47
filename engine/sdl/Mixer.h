#pragma once
// Sound effects through SDL_mixer.

#include <map>
#include <optional>
#include <string>

#include "engine/core/Platform.h"
#include "engine/sdl/SdlHandles.h"

namespace engine::sdl {

/// Opens the audio device with a short buffer and enough channels for every
/// effect the game overlaps, and plays effects decoded once per file. Without
/// an audio device it warns once on standard error and stays silent. While no
/// effect plays the device is paused (sleepIfSilent), so that nothing is mixed
/// for a still screen; the next effect starts it again with its first buffer.
/// With setCloseWhenSilent(true) a device silent for kCloseAfterMs is closed,
/// and with it the thread that feeds it silence; the next effect opens it
/// again before it is mixed.
/// @code
/// engine::sdl::Mixer mixer("assets");
/// mixer.setCloseWhenSilent(true);
/// mixer.play("click.mp3");
/// mixer.haltAll();
/// while (auto ms = mixer.getTimeToClose()) { SDL_Delay(*ms); mixer.sleepIfSilent(); }
/// @endcode
class Mixer {
public:
    /// Sample frames per device buffer: short enough that a tap is heard at once.
    static constexpr int kBufferFrames = 1024;
    /// Channels mixed at once.
    static constexpr int kChannels = 32;
    /// How long a paused device stays open: the tail of the last effect still
    /// in the device's buffers plays out, and effects a moment apart do not
    /// open it again each time.
    static constexpr Uint64 kCloseAfterMs = 250;

    /// Opens the device; plays sounds from files in `assetDir`.
    explicit Mixer(std::string assetDir);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Whether sounds can play: an audio device opened (it may be closed while silent).
    [[nodiscard]] bool isOpen() const { return m_open; }
    /// Whether the audio device is open now (false while closed for silence).
    [[nodiscard]] bool isDeviceOpen() const { return m_deviceOpen; }
    /// Why no device could be opened (empty when one is open).
    [[nodiscard]] const std::string& getSilentReason() const { return m_silentReason; }
    /// Starts `file` once on a free channel (the oldest one when none is free);
    /// says why when the file cannot be decoded.
    std::optional<LoadError> play(const std::string& file);
    /// Stops every channel.
    void haltAll();
    /// How many files were decoded (or tried) so far.
    [[nodiscard]] std::size_t getDecodeCount() const { return m_decodes; }
    /// How many decoded sounds are kept.
    [[nodiscard]] std::size_t getKeptCount() const;
    /// Lets go of every decoded sound that is not playing now (failures are
    /// remembered); one played again later is decoded again.
    void releaseSilent();
    /// The device's channel count (0 when closed).
    [[nodiscard]] int getChannelCount() const;
    /// Pauses the device when no effect plays, and closes it once it has been
    /// paused for kCloseAfterMs when closing is on. The end of every effect puts
    /// an event in SDL's queue, so a loop asleep in the event wait gets to call this.
    void sleepIfSilent() { sleepIfSilent(SDL_GetTicks64()); }
    /// sleepIfSilent() at `nowMs` on SDL's millisecond clock.
    void sleepIfSilent(Uint64 nowMs);
    /// Whether the device is paused or closed.
    [[nodiscard]] bool isAsleep() const { return m_asleep; }
    /// Whether a device silent for kCloseAfterMs is closed (off at first).
    void setCloseWhenSilent(bool on);
    /// Starts the wait before closing again from `nowMs`: closing waits for a
    /// joining audio thread, a frame or two, which a loop busy with input or
    /// animation would lose, so such a loop keeps the device paused instead.
    void postponeClose(Uint64 nowMs);
    /// Milliseconds from `nowMs` until sleepIfSilent() would close the paused
    /// device; none when nothing is to close (playing, closed, or closing off).
    [[nodiscard]] std::optional<Uint64> getTimeToClose(Uint64 nowMs) const;
    /// getTimeToClose() from now.
    [[nodiscard]] std::optional<Uint64> getTimeToClose() const { return getTimeToClose(SDL_GetTicks64()); }

private:
    struct Entry {
        ChunkPtr chunk;
        std::string error;
    };

    std::string m_assetDir;
    std::string m_silentReason;
    std::map<std::string, Entry, std::less<>> m_chunks;
    std::size_t m_decodes = 0;
    bool m_subsystem = false;
    /// Opens the device with the game's format; false when it cannot be opened.
    bool openDevice();
    void closeDevice();
    /// Opens the device closed for silence; sounds decoded for another format go.
    void wakeDevice();

    bool m_open = false;
    bool m_deviceOpen = false;
    bool m_asleep = false;
    bool m_closeWhenSilent = false;
    bool m_reopenFailed = false;
    Uint64 m_silentSince = 0;
    SDL_AudioDeviceID m_device = 0;
    int m_frequency = 0;
    Uint16 m_format = 0;
    int m_outputChannels = 0;
};

}  // namespace engine::sdl
