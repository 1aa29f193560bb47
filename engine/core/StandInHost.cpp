/*
 * Answers lookups from a set of missing names and counts the class references handed out.
 */
#include "engine/core/StandInHost.h"

namespace engine {

std::optional<HostMethod> StandInHost::find(std::string_view classPath, std::string_view name,
                                            std::string_view signature) {
    // Only the name decides; class path and signature are not compared.
    if (m_missing.count(name) != 0) {
        return std::nullopt;
    }
    ++m_openRefs;
    return HostMethod{std::string(classPath), std::string(name), std::string(signature), m_nextRef++};
}

void StandInHost::release(HostMethod& method) {
    // Zero marks a reference as released, so releasing the same object twice lowers the count
    // once.
    if (method.classRef != 0) {
        --m_openRefs;
        method.classRef = 0;
    }
}

}  // namespace engine
