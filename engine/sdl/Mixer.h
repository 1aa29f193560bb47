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
/// @code
/// engine::sdl::Mixer mixer("assets");
/// mixer.play("click.mp3");
/// mixer.haltAll();
/// @endcode
class Mixer {
public:
    /// Sample frames per device buffer: short enough that a tap is heard at once.
    static constexpr int kBufferFrames = 1024;
    /// Channels mixed at once.
    static constexpr int kChannels = 32;

    /// Opens the device; plays sounds from files in `assetDir`.
    explicit Mixer(std::string assetDir);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Whether an audio device is open.
    [[nodiscard]] bool isOpen() const { return m_open; }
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
    /// Pauses the device when no effect plays. The end of every effect puts an
    /// event in SDL's queue, so a loop asleep in the event wait gets to call this.
    void sleepIfSilent();
    /// Whether the device is paused.
    [[nodiscard]] bool isAsleep() const { return m_asleep; }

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
    bool m_open = false;
    bool m_asleep = false;
    SDL_AudioDeviceID m_device = 0;
};

}  // namespace engine::sdl
