#include "framework/Navigation.h"

#include <array>
#include <cstddef>

#include "engine/core/Engine.h"

namespace {

constexpr std::size_t kPlaces = 8;

std::array<SceneMaker, kPlaces>& makers() {
    static std::array<SceneMaker, kPlaces> table{};
    return table;
}

}  // namespace

void setSceneMaker(Destination to, SceneMaker maker) {
    makers().at(static_cast<std::size_t>(to)) = maker;
}

std::unique_ptr<engine::Scene> makeScene(Destination to) {
    const SceneMaker maker = makers().at(static_cast<std::size_t>(to));
    if (maker == nullptr) {
        engine::Engine::current().log().warn("no screen is wired for this destination; staying on the current one");
        return nullptr;
    }
    return maker();
}

std::optional<Destination> levelDestination(int level) {
    if (level < 1 || level > 5) {
        return std::nullopt;
    }
    return static_cast<Destination>(static_cast<int>(Destination::Level1) + level - 1);
}
