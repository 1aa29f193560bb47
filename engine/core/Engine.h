#pragma once
// One running engine: the director, input, sound, host calls, randomness and
// logging of a run, handed to the game by whoever made it.

#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/Audio.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/HostBridge.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Random.h"

namespace engine {

class EngineObserver;

/// The services of a run. A backend creates one with its Platform, hands it to
/// the code that starts the game, and destroys it at the end of the run;
/// nothing reaches it through a global.
/// @code
/// engine::Engine eng(platform);
/// eng.director().runWithScene(std::move(firstScene));
/// while (!eng.director().hasEnded()) eng.director().stepFrame();
/// @endcode
class Engine {
public:
    explicit Engine(Platform& platform, std::uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Sets who is told of logs, sounds, host calls and scene changes (may be null).
    void setObserver(EngineObserver* observer);

    [[nodiscard]] Director& director() { return *m_director; }
    [[nodiscard]] EventDispatcher& events() { return m_events; }
    [[nodiscard]] Audio& audio() { return m_audio; }
    [[nodiscard]] HostBridge& host() { return m_host; }
    [[nodiscard]] Random& random() { return m_random; }
    [[nodiscard]] Log& log() { return m_log; }
    [[nodiscard]] Assets& assets() { return m_assets; }
    [[nodiscard]] Platform& platform() { return m_platform; }

private:
    Platform& m_platform;
    EngineObserver* m_observer = nullptr;
    Log m_log;
    Assets m_assets;
    Audio m_audio;
    HostBridge m_host;
    Random m_random;
    EventDispatcher m_events;
    std::unique_ptr<Director> m_director;
};

}  // namespace engine
