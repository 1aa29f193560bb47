// Run once at configure time: fails unless this machine's SDL_mixer decodes MP3,
// since every sound of the game is an MP3 file. Given files, it decodes them too.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

int main(int argc, char** argv) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        std::printf("Mix_Init(MIX_INIT_MP3) failed: %s\n", Mix_GetError());
        return 1;
    }
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::printf("cannot open the dummy audio device: %s\n", SDL_GetError());
        return 1;
    }
    int status = 0;
    if (Mix_HasChunkDecoder("MP3") == SDL_FALSE) {
        std::printf("SDL_mixer lists no MP3 chunk decoder\n");
        status = 1;
    } else {
        for (int i = 1; i < argc; ++i) {
            Mix_Chunk* chunk = Mix_LoadWAV(argv[i]);
            if (chunk == nullptr) {
                std::printf("cannot decode %s: %s\n", argv[i], Mix_GetError());
                status = 1;
            } else {
                Mix_FreeChunk(chunk);
            }
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
    return status;
}
