/*
 * Takes a scene's size from its host in the constructor and names its screen after the first
 * child.
 */
#include "engine/core/Scene.h"

namespace engine {

Scene::Scene(NodeHost& host) : Node(host) {
    setContentSize(host.getVisibleSize());
}

std::string_view Scene::getScreenName() const {
    const auto& children = getChildren();
    return children.empty() ? std::string_view("Scene") : children.front()->getTypeName();
}

}  // namespace engine
