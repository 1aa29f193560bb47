/*
 * Looks up screen makers and place names by a destination's numeric value, and turns level numbers
 * into destinations.
 */
#include "framework/Navigation.h"

namespace {

// How a warning names a destination, in the order of `Destination`.
constexpr std::array<const char*, Navigation::kPlaces> kPlaceNames{
    "the main menu", "the level selection", "level 1",          "level 2", "level 3", "level 4",
    "level 5",       "the parents' corner", "the progress page"};

}  // namespace

void Navigation::setScreenMaker(Destination to, ScreenMaker maker) {
    m_makers.at(static_cast<std::size_t>(to)) = maker;
}

ScreenMaker Navigation::getScreenMaker(Destination to) const {
    return m_makers.at(static_cast<std::size_t>(to));
}

const char* Navigation::describe(Destination to) {
    // A value outside the table throws std::out_of_range.
    return kPlaceNames.at(static_cast<std::size_t>(to));
}

std::optional<Destination> levelDestination(int level) {
    if (level < 1 || level > 5) {
        return std::nullopt;
    }
    // Level 3 gives Level1's value plus 2, so the five levels must stay consecutive and in order
    // in the enum.
    return static_cast<Destination>(static_cast<int>(Destination::Level1) + level - 1);
}
