#pragma once
// Calls into the host app that embeds the game.

#include <string_view>

namespace engine {

class EngineObserver;
class Platform;

/// Calls static methods of the host app: look the method up, call it, release
/// the class reference. A failed lookup skips the call.
/// @code
/// host.callStaticVoid("com/example/App", "prepare", "()V");
/// @endcode
class HostBridge {
public:
    explicit HostBridge(Platform& platform) : m_platform(platform) {}
    /// Sets who is told of every call (may be null).
    void setObserver(EngineObserver* observer) { m_observer = observer; }
    /// Looks up and calls a static method without arguments or result; returns
    /// whether it was found and called.
    bool callStaticVoid(std::string_view classPath, std::string_view name, std::string_view signature);

private:
    Platform& m_platform;
    EngineObserver* m_observer = nullptr;
};

}  // namespace engine
