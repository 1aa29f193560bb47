#include "engine/core/Engine.h"

namespace engine {

Engine::Engine(Platform& platform, std::uint64_t seed)
    : m_platform(platform),
      m_assets(platform, m_log),
      m_audio(platform, m_assets),
      m_host(platform),
      m_random(seed),
      m_director(std::make_unique<Director>(m_events, m_observer, m_log)) {
    for (const std::string& line : platform.takeStartWarnings()) {
        m_log.warn("%s", line.c_str());
    }
}

Engine::~Engine() {
    // The scenes go while the input listeners are still there: their nodes
    // unregister their listeners on the way out.
    m_director->shutdown();
    m_director.reset();
}

void Engine::setObserver(EngineObserver* observer) {
    m_observer = observer;
    m_log.setObserver(observer);
    m_audio.setObserver(observer);
    m_host.setObserver(observer);
}

}  // namespace engine
