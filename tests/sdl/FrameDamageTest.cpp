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

TEST(FrameDamageTest, WhatAnOpaquePictureDrawnLaterCoversNeedNotBeDrawn) {
    // A background, a picture on it, and a second background half over both.
    const std::vector<Placement> places = {{{0, 0, 400, 300}, true, {0, 0, 400, 300}, {0, 0, 400, 300}},
                                           {{150, 10, 100, 50}, false},
                                           {{200, 0, 200, 300}, true, {200, 0, 200, 300}, {200, 0, 200, 300}}};
    struct Case {
        const char* what;
        std::size_t item;
        SDL_Rect area;
        bool hidden;
    };
    const Case cases[] = {
        {"the first background, where the second covers it", 0, {200, 0, 200, 300}, true},
        {"the first background, reaching out of the cover", 0, {199, 0, 10, 10}, false},
        {"the picture, where the second background covers it", 1, {200, 0, 200, 300}, true},
        {"the picture, where it shows", 1, {0, 0, 400, 300}, false},
        {"an item outside the area", 1, {0, 0, 100, 100}, true},
        {"the last item: nothing comes after it", 2, {200, 0, 200, 300}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::sdl::isHidden(places, c.item, c.area), c.hidden) << c.what;
    }
    // The picture is stretched, yet a change reaching into it does not widen
    // the area where it is covered: it is not drawn there.
    const std::vector<DrawItem> first = {picture("bg.png", 0), picture("b.png", 150), picture("bg2.png", 200)};
    const FrameShape shape{400, 300, 1.0f, 1.0f};
    FrameDamage damage;
    ASSERT_FALSE(damage.update(first, places, shape));
    auto moved = first;
    moved[2].opacity = 254;
    auto movedPlaces = places;
    movedPlaces[2].bounds = {280, 0, 120, 300};
    movedPlaces[2].covers = {280, 0, 120, 300};
    EXPECT_EQ(describe(damage.update(moved, movedPlaces, shape, 1.0f)), "150,0 250x300")
        << "the stretched picture shows at 200..250 now: the area takes all of it";
    EXPECT_EQ(describe(damage.update(first, places, shape, 1.0f)), "200,0 200x300")
        << "covered there again: no widening past the cover";
}

}  // namespace

std::string describeAll(const std::vector<SDL_Rect>& parts) {
    std::string out;
    for (const SDL_Rect& r : parts) {
        out += (out.empty() ? "" : " | ") + describe(r);
    }
    return out;
}

TEST(FrameDamageTest, AThinItemIsDrawnAgainInItsPiecesNotInAllOfItsBounds) {
    // A background, a stretched picture and a line from the corner; the line
    // is two pieces along its slant, which hold a sixth of its bounds.
    const FrameShape shape{800, 600, 1.0f, 1.0f};
    DrawItem line;
    line.kind = DrawItem::Kind::Lines;
    line.segments = {engine::Segment{{0, 0}, {380, 280}, 4, {1, 1, 1, 1}}};
    const std::vector<DrawItem> first = {picture("bg.png", 0), picture("b.png", 300), line};
    Placement linePlace{{0, 0, 390, 290}, true};
    linePlace.pieces = {{0, 0, 200, 150}, {190, 140, 200, 150}};
    const std::vector<Placement> places = {{{0, 0, 800, 600}, true}, {{370, 10, 50, 20}, false}, linePlace};

    struct Case {
        const char* what;
        std::vector<SDL_Rect> pieces;
        std::string area;
        std::string parts;
    };
    const Case cases[] = {
        // The matching pieces where it was and where it is are one rectangle each.
        {"the far end moved down",
         {{0, 0, 200, 160}, {190, 150, 200, 150}},
         "0,0 390x300",
         "0,0 200x160 | 190,140 200x160"},
        // The new far piece reaches into the stretched picture and takes all
        // of it; the pieces where the line was stay as they are.
        {"the far end swung up",
         {{0, 0, 200, 100}, {190, 0, 200, 100}},
         "0,0 420x290",
         "0,0 200x150 | 190,140 200x150 | 190,0 230x100"},
    };
    for (const Case& c : cases) {
        FrameDamage damage;
        ASSERT_FALSE(damage.update(first, places, shape));
        auto moved = first;
        moved[2].segments[0].to = {380, 290};
        auto movedPlaces = places;
        movedPlaces[2].pieces = c.pieces;
        EXPECT_EQ(describe(damage.update(moved, movedPlaces, shape)), c.area) << c.what;
        EXPECT_EQ(describeAll(damage.getParts()), c.parts) << c.what;
    }
    // A change whose pieces hold more than half the surface is drawn whole, and has no parts.
    FrameDamage damage;
    ASSERT_FALSE(damage.update(first, places, shape));
    auto moved = first;
    moved[2].segments[0].to = {380, 290};
    auto movedPlaces = places;
    movedPlaces[2].pieces = {{0, 0, 800, 600}};
    EXPECT_FALSE(damage.update(moved, movedPlaces, shape));
    EXPECT_TRUE(damage.getParts().empty());
}
