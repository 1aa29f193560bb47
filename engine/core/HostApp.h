#pragma once
// The app that embeds the game, as a backend reaches it.

#include <optional>
#include <string_view>

#include "engine/core/Platform.h"

namespace engine {

class Log;

/// Where host calls go: a stand-in that records them, or a bridge to a real
/// host app. Every successful lookup is released exactly once.
/// @code
/// platform.setHost(&jniHost);  // from now on host calls reach the JVM
/// @endcode
class HostApp {
public:
    virtual ~HostApp() = default;
    /// Looks up a static method of the host app; nothing when it is missing.
    [[nodiscard]] virtual std::optional<HostMethod> find(std::string_view classPath, std::string_view name,
                                                         std::string_view signature) = 0;
    /// Calls a looked-up static method that takes and returns nothing.
    virtual void call(const HostMethod& method) = 0;
    /// Releases a lookup's class reference.
    virtual void release(HostMethod& method) = 0;
    /// Sets the log of the run that the host's own warnings go to (null: the
    /// host's own fallback); whoever makes the engine sets it and clears it.
    virtual void setLog(Log* /*log*/) {}
};

/// Sends a host's warnings to a run's log for as long as it lives (no host: nothing).
/// @code
/// engine::Engine eng(platform);
/// engine::HostLogLink link(host, eng.log());  // declared after the engine, so it goes first
/// @endcode
class HostLogLink {
public:
    HostLogLink(HostApp* host, Log& log) : m_host(host) {
        if (m_host != nullptr) {
            m_host->setLog(&log);
        }
    }
    ~HostLogLink() {
        if (m_host != nullptr) {
            m_host->setLog(nullptr);
        }
    }
    HostLogLink(const HostLogLink&) = delete;
    HostLogLink& operator=(const HostLogLink&) = delete;
    HostLogLink(HostLogLink&&) = delete;
    HostLogLink& operator=(HostLogLink&&) = delete;

private:
    HostApp* m_host;
};

}  // namespace engine
