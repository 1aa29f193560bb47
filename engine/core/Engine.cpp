#include "engine/core/Engine.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(Platform& platform, std::uint64_t seed)
    : m_platform(platform),
      m_assets(platform, m_log),
      m_audio(platform, m_assets),
      m_host(platform),
      m_random(seed),
      m_director(std::make_unique<Director>(m_events, m_observer, m_log)) {
    if (g_current != nullptr) {
        m_log.warn("a second engine was created while one runs; the newer one is current");
    }
    g_current = this;
    for (const std::string& line : platform.takeStartWarnings()) {
        m_log.warn("%s", line.c_str());
    }
}

Engine::~Engine() {
    // The scenes go while this engine is still current: their nodes unregister
    // their listeners on the way out.
    m_director->shutdown();
    m_director.reset();
    if (g_current == this) {
        g_current = nullptr;
    }
}

Engine& Engine::current() {
    return *g_current;
}

Engine* Engine::currentOrNull() {
    return g_current;
}

void Engine::setObserver(EngineObserver* observer) {
    m_observer = observer;
    m_log.setObserver(observer);
    m_audio.setObserver(observer);
    m_host.setObserver(observer);
}

}  // namespace engine
