#include "engine/core/Layer.h"

#include "engine/core/Engine.h"

namespace engine {

bool Layer::init() {
    Engine* e = Engine::currentOrNull();
    if (e == nullptr) {
        return false;
    }
    setContentSize(e->director().getVisibleSize());
    return true;
}

}  // namespace engine
