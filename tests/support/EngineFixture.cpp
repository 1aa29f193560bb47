#include "tests/support/EngineFixture.h"

#include <array>
#include <fstream>
#include <random>

void writePngHeader(const std::filesystem::path& file, unsigned width, unsigned height) {
    std::array<unsigned char, 33> b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    auto put = [&](std::size_t at, unsigned v) {
        b[at] = static_cast<unsigned char>(v >> 24);
        b[at + 1] = static_cast<unsigned char>(v >> 16);
        b[at + 2] = static_cast<unsigned char>(v >> 8);
        b[at + 3] = static_cast<unsigned char>(v);
    };
    put(16, width);
    put(20, height);
    b[24] = 8;
    b[25] = 6;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
}

EngineFixture::EngineFixture() {
    std::random_device rd;
    m_dir = std::filesystem::temp_directory_path() / ("tb-engine-" + std::to_string(rd()));
    std::filesystem::create_directories(m_dir);
    writePngHeader(m_dir / "a.png", 40, 20);
    writePngHeader(m_dir / "b.png", 10, 30);
    m_platform = std::make_unique<engine::headless::HeadlessPlatform>(m_dir.string());
    m_engine = std::make_unique<engine::Engine>(*m_platform, 7);
    m_engine->log().setWarningsToStderr(false);
    m_trace = std::make_unique<engine::headless::TraceRecorder>(m_engine->director(), nullptr);
    m_engine->setObserver(m_trace.get());
    m_engine->director().setFrameSize({1024, 768});
    m_engine->director().setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
}

EngineFixture::~EngineFixture() {
    m_engine->setObserver(nullptr);
    m_engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

void EngineFixture::frames(int n) {
    for (int i = 0; i < n; ++i) {
        m_engine->director().stepFrame();
    }
}

std::unique_ptr<engine::Scene> EngineFixture::sceneWithLayer(engine::Layer** layer) {
    auto scene = std::make_unique<engine::Scene>();
    auto l = std::make_unique<engine::Layer>();
    l->init();
    *layer = scene->addChild(std::move(l));
    return scene;
}
