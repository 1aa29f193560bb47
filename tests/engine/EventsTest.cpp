// Input delivery: listeners, their removal and the input switch.

#include <gtest/gtest.h>

#include "engine/core/EventDispatcher.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::TouchPhase;

// Listeners here write to m_heard instead of checking anything themselves, so a test can compare
// the whole sequence, including the order between nodes and between touches and keys.
class EventsTest : public EngineFixture {
protected:
    void SetUp() override { m_engine->director().runWithScene(sceneWithLayer(&m_layer)); }
    // Registers a listener on `node` that notes each phase under `name`.
    void listen(engine::Node* node, const std::string& name) {
        // One call registers two listeners, one for touches and one for keys, which is why the
        // listener counts below come in twos.
        engine::TouchListener l;
        l.onBegan = [this, name](const engine::TouchBatch& b) { m_heard.push_back(name + " began " + pos(b)); };
        l.onMoved = [this, name](const engine::TouchBatch& b) { m_heard.push_back(name + " moved " + pos(b)); };
        l.onEnded = [this, name](const engine::TouchBatch& b) { m_heard.push_back(name + " ended " + pos(b)); };
        l.onCancelled = [this, name](const engine::TouchBatch& b) { m_heard.push_back(name + " cancelled " + pos(b)); };
        m_engine->events().addTouchListener(node, std::move(l));
        m_engine->events().addKeyListener(node, {[this, name](engine::KeyCode k) {
                                              m_heard.push_back(name + " key " + std::to_string(static_cast<int>(k)));
                                          }});
    }
    // Coordinates are cut to whole numbers to keep the expected texts short. It reads the first
    // touch of the batch, so the batch must not be empty.
    static std::string pos(const engine::TouchBatch& b) {
        return std::to_string(static_cast<int>(b.front()->getLocation().x)) + "," +
               std::to_string(static_cast<int>(b.front()->getLocation().y));
    }
    // Queues a single touch, always with id 0; nothing is delivered until the next frame.
    void touch(TouchPhase phase, float x, float y) { m_engine->events().queueTouches(phase, {{0, {x, y}}}); }

    engine::Layer* m_layer = nullptr;
    std::vector<std::string> m_heard;
};

TEST_F(EventsTest, QueuedInputArrivesAtTheNextFrameInOrder) {
    listen(m_layer, "screen");
    touch(TouchPhase::Began, 1, 2);
    touch(TouchPhase::Moved, 3, 4);
    touch(TouchPhase::Cancelled, 3, 4);
    // The key is queued after the touches and must also arrive after them. The 6 in the expected
    // text is the numeric value of KeyCode::Back.
    m_engine->events().queueKeyReleased(engine::KeyCode::Back);
    EXPECT_TRUE(m_heard.empty());
    frames(1);
    EXPECT_EQ(m_heard, (std::vector<std::string>{"screen began 1,2", "screen moved 3,4", "screen cancelled 3,4",
                                                 "screen key 6"}));
}

TEST_F(EventsTest, TopmostNodeHearsFirstAndNodesNotRunningHearNothing) {
    auto below = std::make_unique<engine::Node>();
    auto above = std::make_unique<engine::Node>();
    engine::Node* b = m_layer->addChild(std::move(below), 1);
    engine::Node* a = m_layer->addChild(std::move(above), 50);
    engine::Node loose;  // never part of the running scene
    // The lower node registers first but is heard second, so the order comes from the nodes' z
    // values, 1 and 50, and not from registration.
    listen(b, "below");
    listen(&loose, "loose");
    listen(a, "above");
    touch(TouchPhase::Began, 0, 0);
    frames(1);
    EXPECT_EQ(m_heard, (std::vector<std::string>{"above began 0,0", "below began 0,0"}));
}

TEST_F(EventsTest, ListenersGoWithTheirNode) {
    auto child = std::make_unique<engine::Node>();
    engine::Node* c = m_layer->addChild(std::move(child));
    listen(c, "child");
    EXPECT_EQ(m_engine->events().getListenerCount(), 2u);
    // The node leaves before the touch is queued, so nothing is heard. The count is read after a
    // frame has run, and by then both of its listeners are gone.
    m_layer->removeChild(c);
    touch(TouchPhase::Began, 0, 0);
    frames(1);
    EXPECT_TRUE(m_heard.empty());
    EXPECT_EQ(m_engine->events().getListenerCount(), 0u);
}

TEST_F(EventsTest, ABranchBuiltOffTheSceneTakesTheHostOnSoItsListenersGoWithIt) {
    auto branch = std::make_unique<engine::Node>();
    engine::Node* leaf = branch->addChild(std::make_unique<engine::Node>());
    // Listeners are added while the branch has no host. Joining the scene must pass the host down
    // to the leaf, not just to the node being added, or its listeners would stay behind when the
    // branch is removed.
    listen(leaf, "leaf");
    EXPECT_EQ(leaf->getHost(), nullptr) << "built on its own, the branch belongs to no scene";
    engine::Node* b = m_layer->addChild(std::move(branch));
    EXPECT_EQ(leaf->getHost(), &m_engine->director());
    touch(TouchPhase::Began, 0, 0);
    frames(1);
    EXPECT_EQ(m_heard, (std::vector<std::string>{"leaf began 0,0"}));
    m_layer->removeChild(b);
    frames(1);
    EXPECT_EQ(m_engine->events().getListenerCount(), 0u) << "the leaf's listeners went with it";
}

TEST_F(EventsTest, SwitchOffDropsInputAndAHandlerCanSwitchItOffForTheRest) {
    listen(m_layer, "screen");
    m_engine->events().setEnabled(false);
    touch(TouchPhase::Began, 1, 1);
    m_engine->events().queueKeyReleased(engine::KeyCode::Back);
    frames(1);
    EXPECT_TRUE(m_heard.empty());
    m_engine->events().setEnabled(true);
    // A frame with the switch back on would deliver anything that had merely been held back.
    frames(1);
    EXPECT_TRUE(m_heard.empty()) << "dropped input does not come back";

    engine::TouchListener off;
    off.onBegan = [this](const engine::TouchBatch&) { m_engine->events().setEnabled(false); };
    auto first = std::make_unique<engine::Node>();
    // At z 100 this node hears the touch before the screen does. Its handler turns the switch off
    // in the middle of delivery, which must stop the same touch from reaching the screen and drop
    // the queued Ended as well.
    m_engine->events().addTouchListener(m_layer->addChild(std::move(first), 100), std::move(off));
    touch(TouchPhase::Began, 5, 5);
    touch(TouchPhase::Ended, 5, 5);
    frames(1);
    EXPECT_TRUE(m_heard.empty()) << "the switch went off before the screen's turn";
}

TEST_F(EventsTest, APauseEndsWithItsOwnerUnlessTheSwitchWasSetSince) {
    engine::EventDispatcher& events = m_engine->events();
    const struct {
        bool setOffAfterPause;  // a transition takes the switch over
        bool enabledAfterOwnerGoes;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        auto owner = std::make_unique<engine::Node>();
        engine::Node* paused = m_layer->addChild(std::move(owner), 1);
        // The pause turns input off and remembers the node as its owner, so that input can come
        // back when that node goes.
        events.pauseFor(paused);
        if (c.setOffAfterPause) {
            // An explicit setting after the pause takes precedence: the owner's removal must then
            // leave the switch off.
            events.setEnabled(false);
        }
        EXPECT_FALSE(events.isEnabled());
        auto bystander = std::make_unique<engine::Node>();
        // A node is added and removed at once to show that the pause is tied to its owner and not
        // to just any node leaving.
        m_layer->removeChild(m_layer->addChild(std::move(bystander), 1));
        frames(1);
        EXPECT_FALSE(events.isEnabled()) << "another node going ends nothing";
        m_layer->removeChild(paused);
        frames(1);
        EXPECT_EQ(events.isEnabled(), c.enabledAfterOwnerGoes) << "set off since: " << c.setOffAfterPause;
        EXPECT_EQ(events.getPauseOwner(), nullptr);
        // The second case leaves input off, so the switch is reset to give each round the same
        // start.
        events.setEnabled(true);
    }
}

}  // namespace
