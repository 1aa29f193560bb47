#pragma once
// The app that embeds the game, as a backend reaches it.

#include <optional>
#include <string_view>

#include "engine/core/Platform.h"

namespace engine {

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
};

}  // namespace engine
