/*
 * Runs one host call from lookup to release, and tells the observer how the lookup went before the
 * method itself runs.
 */
#include "engine/core/HostBridge.h"

#include "engine/core/Observer.h"
#include "engine/core/Platform.h"

namespace engine {

bool HostBridge::callStaticVoid(std::string_view classPath, std::string_view name, std::string_view signature) {
    auto method = m_platform.findStaticMethod(classPath, name, signature);
    if (!method) {
        if (m_observer != nullptr) {
            m_observer->onHostCall(name, false);
        }
        return false;
    }
    if (m_observer != nullptr) {
        m_observer->onHostCall(name, true);
    }
    m_platform.callStaticVoidMethod(*method);
    // The lookup holds a class reference, so it is given back once the call returns.
    m_platform.releaseClassRef(*method);
    return true;
}

}  // namespace engine
