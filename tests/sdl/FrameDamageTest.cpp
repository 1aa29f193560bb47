// Which area of the surface a frame has to draw again.

#include <gtest/gtest.h>

#include "engine/sdl/FrameDamage.h"

namespace {

using engine::DrawItem;
using engine::sdl::FrameDamage;
using engine::sdl::FrameShape;
using engine::sdl::Placement;

DrawItem picture(const char* file, float x) {
    DrawItem item;
    item.file = file;
    item.rect = {{x, 0}, {10, 10}};
    return item;
}

std::string describe(const std::optional<SDL_Rect>& r) {
    if (!r) {
        return "whole";
    }
    return std::to_string(r->x) + "," + std::to_string(r->y) + " " + std::to_string(r->w) + "x" + std::to_string(r->h);
}

TEST(FrameDamageTest, EachKindOfChangeRedrawsWhereItWasAndWhereItIs) {
    const FrameShape shape{400, 300, 1.0f, 1.0f};
    const std::vector<DrawItem> first = {picture("bg.png", 0), picture("a.png", 10), picture("b.png", 50),
                                         picture("c.png", 90)};
    const std::vector<Placement> places = {
        {{0, 0, 400, 300}, true}, {{10, 10, 20, 20}, true}, {{50, 10, 20, 20}, false}, {{90, 10, 20, 20}, true}};

    struct Case {
        const char* what;
        std::vector<DrawItem> items;
        std::vector<Placement> placements;
        std::string area;
    };
    auto moved = first;
    moved[1].rect.origin.x = 12;
    auto movedPlaces = places;
    movedPlaces[1].bounds.x = 12;
    auto touching = first;
    touching[3].opacity = 100;
    auto touchingPlaces = places;
    touchingPlaces[3].bounds = {65, 10, 20, 20};  // reaches into the stretched b
    auto gone = first;
    gone.pop_back();
    auto bigger = first;
    bigger[1].rect.size = {300, 300};
    auto biggerPlaces = places;
    biggerPlaces[1].bounds = {0, 0, 300, 300};
    const Case cases[] = {
        {"nothing changed", first, places, "0,0 0x0"},
        {"an item moved", moved, movedPlaces, "10,10 22x20"},
        // b is stretched: never cut in two, so the area takes all of it.
        {"a change reaching into a stretched item", touching, touchingPlaces, "50,10 60x20"},
        {"the last item gone", gone, {places.begin(), places.end() - 1}, "90,10 20x20"},
        {"a change over most of the surface", bigger, biggerPlaces, "whole"},
    };
    for (const Case& c : cases) {
        FrameDamage damage;
        EXPECT_FALSE(damage.update(first, places, shape)) << "the first frame is drawn whole";
        EXPECT_EQ(describe(damage.update(c.items, c.placements, shape)), c.area) << c.what;
    }
}

TEST(FrameDamageTest, ANewSurfaceOrALostOneIsDrawnWhole) {
    const std::vector<DrawItem> items = {picture("a.png", 10)};
    const std::vector<Placement> places = {{{-5, -5, 20, 20}, true}};
    FrameDamage damage;
    EXPECT_FALSE(damage.update(items, places, {400, 300, 1.0f, 1.0f}));
    EXPECT_EQ(describe(damage.update(items, places, {400, 300, 1.0f, 1.0f})), "0,0 0x0");
    EXPECT_FALSE(damage.update(items, places, {400, 300, 1.5f, 1.0f})) << "a new scale";
    EXPECT_FALSE(damage.update(items, places, {500, 300, 1.5f, 1.0f})) << "a new size";
    damage.forget();
    EXPECT_FALSE(damage.update(items, places, {500, 300, 1.5f, 1.0f})) << "pixels lost";
    // An area off the surface's edge is cut to the surface.
    auto moved = items;
    moved[0].rect.origin.y = 1;
    EXPECT_EQ(describe(damage.update(moved, places, {500, 300, 1.5f, 1.0f})), "0,0 15x15");
}

}  // namespace
