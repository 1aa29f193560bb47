#include "engine/sdl/Screenshot.h"

#include <memory>

#include "engine/sdl/ShotRenderer.h"

namespace engine::sdl {

std::optional<std::string> writeScreenshot(Engine& engine, const std::string& assetDir, const std::string& pngFile) {
    // One renderer serves every shot of a run, so each picture is decoded once.
    static std::unique_ptr<ShotRenderer> shots;
    if (!shots || shots->getAssetDir() != assetDir) {
        shots = std::make_unique<ShotRenderer>(assetDir);
    }
    return shots->writePng(engine, pngFile);
}

}  // namespace engine::sdl
