// A launch that fails: the headless run says so, runs none of its script and exits 1.

#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessSession.h"

namespace {

// While set, every allocation that may fail does: screens are made this way,
// so the main menu cannot be built.
bool g_noMemory = false;

class OutOfMemory {
public:
    OutOfMemory() { g_noMemory = true; }
    ~OutOfMemory() { g_noMemory = false; }
    OutOfMemory(const OutOfMemory&) = delete;
    OutOfMemory& operator=(const OutOfMemory&) = delete;
};

}  // namespace

// The standard form of the allocation that may fail, with a switch to fail it.
void* operator new(std::size_t size, const std::nothrow_t& /*unused*/) noexcept {
    if (g_noMemory) {
        return nullptr;
    }
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

namespace {

TEST(LaunchFailureTest, AMainMenuThatCannotBeBuiltStopsTheRunWithExitStatusOne) {
    std::istringstream script("wait 1\nstate\n");
    std::vector<engine::headless::ScriptCommand> commands;
    ASSERT_FALSE(engine::headless::parseScript(script, commands));
    std::ostringstream trace;
    HeadlessSession session({.seed = 3, .assetDir = TB_ASSETS_DIR, .trace = &trace});
    session.getEngine().log().setWarningsToStderr(false);
    std::ostringstream errors;
    int status = 0;
    {
        const OutOfMemory noMemory;
        status = session.launchAndRun(commands, errors);
    }
    EXPECT_EQ(status, 1);
    EXPECT_EQ(errors.str(), "tindlebrook: the game could not start: the main menu could not be built\n");
    EXPECT_EQ(trace.str().find("Iphone4_Check="), std::string::npos) << "the script ran:\n" << trace.str();
    EXPECT_EQ(session.getEngine().director().getRunningScene(), nullptr);
    EXPECT_EQ(session.getTrace().getWarnings(),
              (std::vector<std::string>{"a screen could not be built; staying on the current one"}));
}

TEST(LaunchFailureTest, AMainMenuThatIsBuiltRunsTheScript) {
    std::istringstream script("wait 1\nstate\n");
    std::vector<engine::headless::ScriptCommand> commands;
    ASSERT_FALSE(engine::headless::parseScript(script, commands));
    std::ostringstream trace;
    HeadlessSession session({.seed = 3, .assetDir = TB_ASSETS_DIR, .trace = &trace});
    std::ostringstream errors;
    EXPECT_EQ(session.launchAndRun(commands, errors), 0);
    EXPECT_EQ(errors.str(), "");
    EXPECT_NE(trace.str().find("Iphone4_Check=0"), std::string::npos) << trace.str();
}

}  // namespace
