#pragma once
// A bare engine on the headless backend, with a folder of small picture
// fixtures, for testing engine pieces without the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/TraceRecorder.h"
#include "engine/headless/HeadlessPlatform.h"

/// Writes a whole, valid black PNG of the given size.
void writePng(const std::filesystem::path& file, unsigned width, unsigned height);

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;

    /// Runs n frames.
    void frames(int n);
    /// A scene of the director with one plain layer, returned with a pointer to the layer.
    std::unique_ptr<engine::Scene> sceneWithLayer(engine::Layer** layer);
    /// The engine's assets, which the fixture's sprites and labels are made with.
    engine::Assets& assets() { return m_engine->assets(); }

    std::filesystem::path m_dir;
    std::unique_ptr<engine::headless::HeadlessPlatform> m_platform;
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<engine::TraceRecorder> m_trace;
};
