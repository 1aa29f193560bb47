/*
 * Sizes the layer to its host's visible area, failing without a host.
 */
#include "engine/core/Layer.h"

namespace engine {

bool Layer::init() {
    NodeHost* host = getHost();
    if (host == nullptr) {
        return false;
    }
    setContentSize(host->getVisibleSize());
    return true;
}

}  // namespace engine
