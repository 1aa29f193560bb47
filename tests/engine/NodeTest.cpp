// The scene graph: order, boxes, coordinates, pictures and texts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/Label.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/headless/HeadlessPlatform.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Checks how nodes order their children, work out their boxes, convert points and take their sizes
// from pictures and fonts. Tests on the fixture load through its assets and find the warnings in
// its trace. The tests of plain rects and transforms need neither, and one test builds the
// platform, log and assets by hand to show that nodes work without an engine. Expected values rest
// on two pictures: a.png is 40 x 20 and b.png is 10 x 30.
class NodeTest : public EngineFixture {};

TEST_F(NodeTest, ChildrenAreOrderedByZThenByOrderOfAdding) {
    engine::Node root;
    const struct {
        const char* name;
        int z;
    } adds[] = {{"a", 50}, {"b", 1}, {"c", 100}, {"d", 50}, {"e", 1}};
    for (const auto& a : adds) {
        auto n = std::make_unique<engine::Node>();
        n->setName(a.name);
        root.addChild(std::move(n), a.z);
    }
    std::string order;
    for (const auto& c : root.getChildren()) {
        order += c->getName();
    }
    // z 1 gives b and e, z 50 gives a and d, and z 100 gives c. Within one z the order of adding
    // holds, so the sort must be stable.
    EXPECT_EQ(order, "beadc");
}

TEST_F(NodeTest, BoundingBoxIsCentredOnThePositionAfterScale) {
    auto s = engine::Sprite::create(assets(), "a.png");  // 40 x 20
    s->setPosition({100, 200});
    // Half the size is taken off the position: 100 - 40 / 2 = 80 and 200 - 20 / 2 = 190.
    EXPECT_EQ(s->getBoundingBox(), (Rect{{80, 190}, {40, 20}}));
    s->setScale(0.5f);
    EXPECT_EQ(s->getBoundingBox(), (Rect{{90, 195}, {20, 10}}));
    // The single-axis setters replace the 0.5 set before instead of multiplying it: the width is
    // 40 * 2 = 80, from 100 - 40 = 60. A scale of 0 leaves a flat box at y 200.
    s->setScaleX(2.0f);
    s->setScaleY(0.0f);
    EXPECT_EQ(s->getBoundingBox(), (Rect{{60, 200}, {80, 0}}));
}

TEST(TransformTest, AMovedRectKeepsItsExactSize) {
    // A screen's background sliding across the surface: the corners' distance
    // loses bits at offsets like these, and a 1024-wide picture would come out
    // 1023.9999 wide, which a renderer turns into 1023 and then stretches.
    const Rect background{{-512, -384}, {1024, 768}};
    for (const float tx : {-123.4f, 377.7f, 901.3f, 1023.9f, -999.9f}) {
        // The offset of tx + 512 carries the left edge from -512 to tx. The sizes are compared
        // exactly, while the origin may be off by float rounding.
        const Rect moved = engine::Transform{1.0f, 1.0f, tx + 512.0f, 0.3f + 384.0f}.apply(background);
        EXPECT_EQ(moved.size.width, 1024.0f) << tx;
        EXPECT_EQ(moved.size.height, 768.0f) << tx;
        EXPECT_FLOAT_EQ(moved.origin.x, tx);
    }
    // A mirrored rect covers the same ground as an unmirrored one.
    const Rect mirrored = engine::Transform{-2.0f, -0.5f, 10.0f, 20.0f}.apply(Rect{{1, 2}, {4, 8}});
    // x runs from 1 to 5, and times -2 plus 10 gives 8 down to 0. y runs from 2 to 10, and times
    // -0.5 plus 20 gives 19 down to 15. The lower ends become the origin, so the size stays
    // positive.
    EXPECT_EQ(mirrored, (Rect{{0, 15}, {8, 4}}));
}

TEST(RectTest, EdgesCountAsInsideAndTouchingBoxesOverlap) {
    // Covers 10 to 30 on both axes, with both ends counted as inside.
    const Rect box{{10, 10}, {20, 20}};
    const struct {
        Vec2 p;
        bool inside;
    } points[] = {{{10, 10}, true}, {{30, 30}, true}, {{20, 30}, true}, {{9.99f, 20}, false}, {{20, 30.01f}, false}};
    for (const auto& c : points) {
        EXPECT_EQ(box.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    }
    const struct {
        Rect other;
        bool overlaps;
    } rects[] = {
        {{{30, 30}, {5, 5}}, true},                                // corners touch
        {{{0, 20}, {10, 1}}, true},                                // edges touch
        {{{31, 10}, {5, 5}}, false},  {{{15, 15}, {0, 0}}, true},  // a point inside
        {{{0, 0}, {100, 100}}, true},                              // encloses
    };
    for (const auto& c : rects) {
        // Asked both ways round, since the answer must not depend on which rect is asked. A rect
        // of no size still overlaps when its point lies inside.
        EXPECT_EQ(box.intersectsRect(c.other), c.overlaps);
        EXPECT_EQ(c.other.intersectsRect(box), c.overlaps);
    }
}

TEST_F(NodeTest, WorldPointsConvertIntoANodesOwnSpace) {
    engine::Node root;
    auto parent = std::make_unique<engine::Node>();
    parent->setPosition({100, 50});
    parent->setScale(2.0f);
    // addChild takes the node over and returns a plain pointer to it, because the unique_ptr is
    // empty after the move.
    engine::Node* p = root.addChild(std::move(parent));
    auto child = engine::Sprite::create(assets(), "a.png");  // 40 x 20, anchored at its centre
    child->setPosition({10, 10});
    engine::Node* c = p->addChild(std::move(child));
    // The child's lower-left corner is at parent (-10, 0), world (80, 50).
    const Vec2 local = c->convertToNodeSpace({80, 50});
    EXPECT_FLOAT_EQ(local.x, 0.0f);
    EXPECT_FLOAT_EQ(local.y, 0.0f);
    // Taking off the parent's position and dividing by its scale gives (120 - 100) / 2 = 10 and
    // (70 - 50) / 2 = 10, which is the child's position. A node's own space starts at its
    // lower-left corner, so its centre is (20, 10).
    const Vec2 centre = c->convertToNodeSpace({120, 70});
    EXPECT_FLOAT_EQ(centre.x, 20.0f);
    EXPECT_FLOAT_EQ(centre.y, 10.0f);
}

TEST_F(NodeTest, SpriteTakesThePictureSizeAndAChangedPictureTakesItsOwn) {
    auto s = engine::Sprite::create(assets(), "a.png");
    EXPECT_EQ(s->getContentSize(), (engine::Size{40, 20}));
    s->setTexture("b.png");
    EXPECT_EQ(s->getContentSize(), (engine::Size{10, 30}));
    // A sprite made without a picture has no size, and it must not warn either, as the next line
    // checks.
    EXPECT_EQ(engine::Sprite::createEmpty(assets())->getContentSize(), (engine::Size{0, 0}));
    EXPECT_TRUE(m_trace->getWarnings().empty());
}

// Nothing here runs an engine: a sprite needs only the assets it reads its
// sizes from, and a tree of no scene lets a removed child go at once.
TEST(NodeWithoutEngineTest, ASpriteTakesItsSizesAndARemovedChildGoesAtOnce) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tb-node-without-engine";
    std::filesystem::create_directories(dir);
    writePng(dir / "a.png", 40, 20);
    writePng(dir / "b.png", 10, 30);
    engine::headless::HeadlessPlatform platform(dir.string());
    engine::Log log;
    log.setWarningsToStderr(false);
    // Made from the platform and the log, so it is declared after them and destroyed before them.
    // The tree below comes later still, so its sprite goes before the assets.
    engine::Assets assets(platform, log);

    engine::Node root;
    auto* s = root.addChild(engine::Sprite::create(assets, "a.png"));
    EXPECT_EQ(s->getContentSize(), (engine::Size{40, 20}));
    s->setTexture("b.png");
    EXPECT_EQ(s->getContentSize(), (engine::Size{10, 30}));
    EXPECT_EQ(s->getHost(), nullptr);

    // Sets the caller's flag when it is destroyed, which makes the moment of deletion visible from
    // outside.
    struct Noted : engine::Node {
        explicit Noted(bool& gone) : m_gone(gone) {}
        ~Noted() override { m_gone = true; }
        bool& m_gone;
    };
    bool gone = false;
    // addChild's returned pointer goes straight to removeChild. The flag is read right afterwards,
    // so the node must be deleted within that call.
    root.removeChild(root.addChild(std::make_unique<Noted>(gone)));
    EXPECT_TRUE(gone) << "no director keeps it until the end of a frame";
    std::error_code ec;
    // The error_code form does not throw on a file system error, so a failed clean-up does not
    // fail the test.
    std::filesystem::remove_all(dir, ec);
}

TEST_F(NodeTest, AMissingOrBrokenPictureGivesAnEmptySpriteAndOneWarningPerFile) {
    { std::ofstream(m_dir / "broken.png") << "not a picture"; }
    auto a = engine::Sprite::create(assets(), "nowhere.png");
    auto b = engine::Sprite::create(assets(), "nowhere.png");
    auto c = engine::Sprite::create(assets(), "broken.png");
    EXPECT_EQ(a->getContentSize(), (engine::Size{0, 0}));
    EXPECT_FALSE(c->hasTexture());
    // Three sprites but two warnings: the second request for nowhere.png adds none. ASSERT guards
    // the two indexed reads below.
    ASSERT_EQ(m_trace->getWarnings().size(), 2u);
    EXPECT_NE(m_trace->getWarnings()[0].find("nowhere.png"), std::string::npos);
    EXPECT_NE(m_trace->getWarnings()[1].find("broken.png"), std::string::npos);
}

TEST_F(NodeTest, LabelSizeFollowsTheFontsMetricsAndItsText) {
    std::filesystem::copy_file(std::string(TB_ASSETS_DIR) + "/arial.ttf", m_dir / "arial.ttf");
    const std::string font = "arial.ttf";
    auto label = engine::Label::create(assets(), "0", font, 40);
    const engine::Size one = label->getContentSize();
    EXPECT_GT(one.width, 0.0f);
    EXPECT_GT(one.height, 30.0f);  // a 40-pixel font is about that tall
    label->setText("000");
    // Three equal digits are three times as wide as one, with a pixel allowed for rounding. The
    // height comes from the font, so longer text on one line must not change it.
    EXPECT_NEAR(label->getContentSize().width, 3 * one.width, 1.0f);
    EXPECT_EQ(label->getContentSize().height, one.height);
    EXPECT_TRUE(m_trace->getWarnings().empty());
}

TEST_F(NodeTest, AMissingFontGivesAnEmptyLabelAndOneWarning) {
    auto a = engine::Label::create(assets(), "Q1", "missing.ttf", 40);
    auto b = engine::Label::create(assets(), "Q2", "missing.ttf", 40);
    EXPECT_EQ(a->getContentSize(), (engine::Size{0, 0}));
    // Two labels with different texts share one missing font, so the warning is given once for the
    // file and not once for each label.
    EXPECT_EQ(m_trace->getWarnings().size(), 1u);
}

}  // namespace
