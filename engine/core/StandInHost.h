#pragma once
// A host app for machines that have none: it knows every method except those
// marked missing, and keeps count of what the game did with them.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/HostApp.h"

namespace engine {

/// Records host calls instead of making them.
class StandInHost : public HostApp {
public:
    /// Makes a method's lookup fail from now on.
    void setMissing(std::string name) { m_missing.insert(std::move(name)); }
    /// Looks a method up.
    [[nodiscard]] std::optional<HostMethod> find(std::string_view classPath, std::string_view name,
                                                 std::string_view signature) override;
    /// Records a call.
    void call(const HostMethod& method) override { m_calls.push_back(method.name); }
    /// Releases a lookup's class reference.
    void release(HostMethod& method) override;
    /// The methods called, in order.
    [[nodiscard]] const std::vector<std::string>& getCalls() const { return m_calls; }
    /// Class references handed out and not yet released.
    [[nodiscard]] int getOpenClassRefs() const { return m_openRefs; }

private:
    std::set<std::string, std::less<>> m_missing;
    std::vector<std::string> m_calls;
    int m_openRefs = 0;
    int m_nextRef = 1;
};

}  // namespace engine
