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

// How a warning names a destination, in the order of `Destination`.
constexpr std::array<const char*, kPlaces> kPlaceNames{
    "the main menu", "the level selection", "level 1", "level 2", "level 3", "level 4",
    "level 5",       "the parents' corner"};

}  // namespace

void setSceneMaker(Destination to, SceneMaker maker) {
    makers().at(static_cast<std::size_t>(to)) = maker;
}

std::unique_ptr<engine::Scene> makeScene(Destination to) {
    const auto place = static_cast<std::size_t>(to);
    const SceneMaker maker = makers().at(place);
    if (maker == nullptr) {
        engine::Engine::current().log().warn("no screen is wired for %s; staying on the current one",
                                             kPlaceNames.at(place));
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
