#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

namespace engine {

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
