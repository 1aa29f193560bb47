#include "engine/sdl/Mixer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/AssetCheck.h"
#include "engine/core/AssetPath.h"

namespace engine::sdl {
namespace {

// Runs on the audio thread, where only thread-safe calls are allowed.
void wakeTheLoop(int /*channel*/) {
    static const Uint32 kEffectEnded = SDL_RegisterEvents(1);
    if (kEffectEnded != static_cast<Uint32>(-1)) {
        SDL_Event e{};
        e.type = kEffectEnded;
        SDL_PushEvent(&e);
    }
}

// SDL_mixer opens its device without saying which: it is the one that plays
// now and did not before.
SDL_AudioDeviceID findOpenedDevice(const std::vector<SDL_AudioDeviceID>& before) {
    constexpr SDL_AudioDeviceID kHighestId = 64;
    for (SDL_AudioDeviceID id = 1; id <= kHighestId; ++id) {
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING &&
            std::find(before.begin(), before.end(), id) == before.end()) {
            return id;
        }
    }
    return 0;
}

std::vector<SDL_AudioDeviceID> devicesInUse() {
    constexpr SDL_AudioDeviceID kHighestId = 64;
    std::vector<SDL_AudioDeviceID> ids;
    for (SDL_AudioDeviceID id = 1; id <= kHighestId; ++id) {
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) {
            ids.push_back(id);
        }
    }
    return ids;
}

}  // namespace

Mixer::Mixer(std::string assetDir) : m_assetDir(std::move(assetDir)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        m_silentReason = SDL_GetError();
        return;
    }
    m_subsystem = true;
    // The build checked that this SDL_mixer decodes MP3; a different library at
    // run time shows up as a decoding error per file.
    Mix_Init(MIX_INIT_MP3);
    if (!openDevice()) {
        m_silentReason = Mix_GetError();
        return;
    }
    m_open = true;
    Mix_QuerySpec(&m_frequency, &m_format, &m_outputChannels);
    sleepIfSilent();
}

Mixer::~Mixer() {
    if (m_deviceOpen) {
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
    }
    // The sounds were decoded for the device's format: they go first.
    m_chunks.clear();
    closeDevice();
    if (m_subsystem) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool Mixer::openDevice() {
    const std::vector<SDL_AudioDeviceID> before = devicesInUse();
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        return false;
    }
    m_deviceOpen = true;
    m_asleep = false;
    m_device = findOpenedDevice(before);
    Mix_AllocateChannels(kChannels);
    Mix_ChannelFinished(wakeTheLoop);
    return true;
}

void Mixer::closeDevice() {
    if (m_deviceOpen) {
        Mix_CloseAudio();
        m_deviceOpen = false;
        m_device = 0;
    }
}

void Mixer::setCloseWhenSilent(bool on) {
    m_closeWhenSilent = on;
    sleepIfSilent();
}

std::optional<Uint64> Mixer::getTimeToClose(Uint64 nowMs) const {
    if (!m_closeWhenSilent || !m_deviceOpen || !m_asleep) {
        return std::nullopt;
    }
    const Uint64 asleepFor = nowMs - std::min(nowMs, m_silentSince);
    return asleepFor >= kCloseAfterMs ? 0 : kCloseAfterMs - asleepFor;
}

void Mixer::postponeClose(Uint64 nowMs) {
    if (m_asleep) {
        m_silentSince = std::max(m_silentSince, nowMs);
    }
}

int Mixer::getChannelCount() const {
    return m_deviceOpen ? Mix_AllocateChannels(-1) : 0;
}

std::optional<LoadError> Mixer::play(const std::string& file) {
    if (m_open && !m_deviceOpen) {
        wakeDevice();
    }
    auto it = m_chunks.find(file);
    if (it != m_chunks.end() && !it->second.chunk && it->second.error.empty() && m_deviceOpen) {
        // Only checked while no device was open: decoded now.
        m_chunks.erase(it);
        it = m_chunks.end();
    }
    if (it == m_chunks.end()) {
        Entry entry;
        const std::string path = assetPath(m_assetDir, file);
        FileBytes bytes;
        // Checked whole even without a device: the decoder would play the
        // first half of a cut-off file without a word.
        std::optional<std::string> error = readFileBytes(path, bytes);
        if (!error) {
            error = checkMp3(bytes);
        }
        if (error) {
            entry.error = *error;
        } else if (m_deviceOpen) {
            SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            entry.chunk.reset(in != nullptr ? Mix_LoadWAV_RW(in, 1) : nullptr);
            if (!entry.chunk) {
                entry.error = std::string("cannot decode the sound: ") + Mix_GetError();
            }
        }
        it = m_chunks.emplace(file, std::move(entry)).first;
        ++m_decodes;
    }
    if (!it->second.error.empty()) {
        return LoadError{it->second.error};
    }
    if (!m_deviceOpen) {
        return std::nullopt;
    }
    if (Mix_PlayChannel(-1, it->second.chunk.get(), 0) < 0) {
        // Every channel busy: the oldest effect gives way to the new one.
        const int oldest = Mix_GroupOldest(-1);
        if (oldest >= 0) {
            Mix_PlayChannel(oldest, it->second.chunk.get(), 0);
        }
    }
    if (m_asleep) {
        // After the effect is on its channel: the first buffer mixed holds its start.
        SDL_PauseAudioDevice(m_device, 0);
        m_asleep = false;
    }
    return std::nullopt;
}

std::size_t Mixer::getKeptCount() const {
    std::size_t kept = 0;
    for (const auto& [file, entry] : m_chunks) {
        kept += entry.chunk ? 1 : 0;
    }
    return kept;
}

void Mixer::releaseSilent() {
    std::vector<const Mix_Chunk*> playing;
    for (int channel = 0; channel < getChannelCount(); ++channel) {
        if (Mix_Playing(channel) != 0) {
            playing.push_back(Mix_GetChunk(channel));
        }
    }
    for (auto it = m_chunks.begin(); it != m_chunks.end();) {
        const Mix_Chunk* chunk = it->second.chunk.get();
        if (chunk != nullptr && std::find(playing.begin(), playing.end(), chunk) == playing.end()) {
            it = m_chunks.erase(it);
        } else {
            ++it;
        }
    }
}

void Mixer::sleepIfSilent(Uint64 nowMs) {
    if (!m_deviceOpen || Mix_Playing(-1) != 0) {
        return;
    }
    // Paused only between effects: the last buffer played was silence, so
    // stopping there makes no click.
    if (!m_asleep) {
        if (m_device != 0) {
            SDL_PauseAudioDevice(m_device, 1);
        }
        m_asleep = true;
        m_silentSince = nowMs;
    }
    if (getTimeToClose(nowMs) == Uint64{0}) {
        // Decoded sounds stay: they are in the device's format, which the next
        // opening asks for again.
        closeDevice();
    }
}

void Mixer::wakeDevice() {
    if (!openDevice()) {
        if (!m_reopenFailed) {
            std::fprintf(stderr, "tindlebrook: cannot open the audio device again: %s\n", Mix_GetError());
        }
        m_reopenFailed = true;
        return;
    }
    m_reopenFailed = false;
    // Paused until the effect is on its channel (see play).
    SDL_PauseAudioDevice(m_device, 1);
    m_asleep = true;
    m_silentSince = SDL_GetTicks64();
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    if (frequency != m_frequency || format != m_format || channels != m_outputChannels) {
        // Another format this time: the sounds kept would play at the wrong pitch.
        m_chunks.clear();
        m_frequency = frequency;
        m_format = format;
        m_outputChannels = channels;
    }
}

void Mixer::haltAll() {
    if (m_deviceOpen) {
        Mix_HaltChannel(-1);
    }
}

}  // namespace engine::sdl
