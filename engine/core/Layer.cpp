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

Scene::Scene() {
    if (Engine* e = Engine::currentOrNull()) {
        setContentSize(e->director().getVisibleSize());
    }
}

std::string_view Scene::getScreenName() const {
    const auto& children = getChildren();
    return children.empty() ? std::string_view("Scene") : children.front()->getTypeName();
}

}  // namespace engine
