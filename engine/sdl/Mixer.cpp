#include "engine/sdl/Mixer.h"

#include <cstdio>

#include "engine/core/AssetCheck.h"
#include "engine/sdl/AssetPath.h"

namespace engine::sdl {
namespace {

void warnSilent(const char* why) {
    std::fprintf(stderr, "tindlebrook: warning: no audio device (%s); playing without sound\n", why);
}

}  // namespace

Mixer::Mixer(std::string assetDir) : m_assetDir(std::move(assetDir)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warnSilent(SDL_GetError());
        return;
    }
    m_subsystem = true;
    // The build checked that this SDL_mixer decodes MP3; a different library at
    // run time shows up as a decoding error per file.
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        warnSilent(Mix_GetError());
        return;
    }
    m_open = true;
    Mix_AllocateChannels(kChannels);
}

Mixer::~Mixer() {
    if (m_open) {
        Mix_HaltChannel(-1);
    }
    // The sounds were decoded for the device's format: they go first.
    m_chunks.clear();
    if (m_open) {
        Mix_CloseAudio();
    }
    if (m_subsystem) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

int Mixer::getChannelCount() const {
    return m_open ? Mix_AllocateChannels(-1) : 0;
}

std::optional<LoadError> Mixer::play(const std::string& file) {
    auto it = m_chunks.find(file);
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
        } else if (m_open) {
            SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            entry.chunk.reset(in != nullptr ? Mix_LoadWAV_RW(in, 1) : nullptr);
            if (!entry.chunk) {
                entry.error = std::string("cannot decode the sound: ") + Mix_GetError();
            }
        }
        it = m_chunks.emplace(file, std::move(entry)).first;
    }
    if (!it->second.error.empty()) {
        return LoadError{it->second.error};
    }
    if (!m_open) {
        return std::nullopt;
    }
    if (Mix_PlayChannel(-1, it->second.chunk.get(), 0) < 0) {
        // Every channel busy: the oldest effect gives way to the new one.
        const int oldest = Mix_GroupOldest(-1);
        if (oldest >= 0) {
            Mix_PlayChannel(oldest, it->second.chunk.get(), 0);
        }
    }
    return std::nullopt;
}

void Mixer::haltAll() {
    if (m_open) {
        Mix_HaltChannel(-1);
    }
}

}  // namespace engine::sdl
