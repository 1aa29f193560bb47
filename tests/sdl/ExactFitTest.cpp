/*
 * Checks the mapping between layout points and surface pixels, in which each axis is stretched by
 * its own factor and y is turned over. One table of points is run in both directions, so each row
 * also shows that the two conversions undo each other. A second table does the same for
 * rectangles, from layout to pixels only. Results are compared within 1e-3, as the factors are not
 * always exact in floating point.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "engine/sdl/ExactFit.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::sdl::ExactFit;

// Both positions name the same place. For 640x1136 over 1136x640, pixel 160,284 gives x = 160 *
// 1136 / 640 = 284 and y = 640 - 284 * 640 / 1136 = 480.
struct PointCase {
    const char* name;
    Size pixels;
    Size design;
    Vec2 pixel;   // position on the surface, y down
    Vec2 layout;  // the layout point there, y up
};

// The device classes of the launch table, and a portrait surface stretched
// over a landscape design.
const PointCase kPoints[] = {
    {"1024x768 origin is top left", {1024, 768}, {1024, 768}, {0, 0}, {0, 768}},
    {"1024x768 play button", {1024, 768}, {1024, 768}, {468, 494}, {468, 274}},
    {"1024x768 bottom right", {1024, 768}, {1024, 768}, {1024, 768}, {1024, 0}},
    {"1136x640 centre", {1136, 640}, {1136, 640}, {568, 320}, {568, 320}},
    {"1136x640 near the top", {1136, 640}, {1136, 640}, {100, 40}, {100, 600}},
    {"960x640 over 480x320 centre", {960, 640}, {480, 320}, {480, 320}, {240, 160}},
    {"960x640 over 480x320 halves both axes", {960, 640}, {480, 320}, {936, 494}, {468, 73}},
    {"960x640 over 480x320 bottom right", {960, 640}, {480, 320}, {960, 640}, {480, 0}},
    {"640x1136 portrait centre", {640, 1136}, {1136, 640}, {320, 568}, {568, 320}},
    {"640x1136 portrait bottom left", {640, 1136}, {1136, 640}, {0, 1136}, {0, 0}},
    {"640x1136 portrait top right", {640, 1136}, {1136, 640}, {640, 0}, {1136, 640}},
    {"640x1136 portrait stretches x and squeezes y", {640, 1136}, {1136, 640}, {160, 284}, {284, 480}},
    {"no design yet counts pixels", {800, 600}, {0, 0}, {10, 20}, {10, 580}},
};

class ExactFitPoints : public ::testing::TestWithParam<PointCase> {};

// The row with a 0x0 design expects a factor of one and the surface's own height for the turn: 600
// - 20 = 580.
TEST_P(ExactFitPoints, PixelToLayout) {
    const PointCase& c = GetParam();
    const Vec2 got = ExactFit(c.pixels, c.design).toLayout(c.pixel.x, c.pixel.y);
    EXPECT_NEAR(got.x, c.layout.x, 1e-3);
    EXPECT_NEAR(got.y, c.layout.y, 1e-3);
}

TEST_P(ExactFitPoints, LayoutToPixel) {
    const PointCase& c = GetParam();
    const Vec2 got = ExactFit(c.pixels, c.design).toPixels(c.layout);
    EXPECT_NEAR(got.x, c.pixel.x, 1e-3);
    EXPECT_NEAR(got.y, c.pixel.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, ExactFitPoints, ::testing::ValuesIn(kPoints),
                         [](const ::testing::TestParamInfo<PointCase>& point) {
                             std::string name;
                             for (const char* p = point.param.name; *p != '\0'; ++p) {
                                 // Test names may hold only letters, digits and underscores, and
                                 // must differ, so two rows may not differ in punctuation alone.
                                 // The cast is needed because isalnum is undefined for negative
                                 // values.
                                 name += std::isalnum(static_cast<unsigned char>(*p)) != 0 ? *p : '_';
                             }
                             return name;
                         });

struct RectCase {
    Size pixels;
    Size design;
    Rect layout;
    Rect pixel;  // origin is the top-left corner
};

// A layout rectangle starts at its bottom left, a pixel one at its top left, so the height counts
// towards the origin. In the second row the top edge is at 200 + 60 = 260, and (320 - 260) * 2 =
// 120.
TEST(ExactFitRects, MapsTheTopLeftCornerAndStretchesTheSize) {
    const RectCase cases[] = {
        {{1024, 768}, {1024, 768}, {{100, 200}, {50, 60}}, {{100, 508}, {50, 60}}},
        {{960, 640}, {480, 320}, {{100, 200}, {50, 60}}, {{200, 120}, {100, 120}}},
        {{1136, 640}, {1024, 768}, {{0, 0}, {1024, 768}}, {{0, 0}, {1136, 640}}},
        {{640, 1136}, {1136, 640}, {{568, 0}, {568, 320}}, {{320, 568}, {320, 568}}},
    };
    for (const RectCase& c : cases) {
        const Rect got = ExactFit(c.pixels, c.design).toPixelRect(c.layout);
        SCOPED_TRACE(::testing::Message() << c.pixels.width << "x" << c.pixels.height);
        EXPECT_NEAR(got.origin.x, c.pixel.origin.x, 1e-3);
        EXPECT_NEAR(got.origin.y, c.pixel.origin.y, 1e-3);
        EXPECT_NEAR(got.size.width, c.pixel.size.width, 1e-3);
        EXPECT_NEAR(got.size.height, c.pixel.size.height, 1e-3);
    }
}

}  // namespace
