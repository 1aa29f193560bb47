// The headless runner's script language.

#include <gtest/gtest.h>

#include <sstream>

#include "engine/headless/ScriptRunner.h"

namespace {

using engine::headless::parseScript;
using engine::headless::ScriptCommand;

TEST(ScriptTest, ParsesEveryCommandAndSkipsCommentsAndBlankLines) {
    std::istringstream in(
        "# a session\n\nwait 0.5\nframe 3\ndown 1 2\nmove 1.5 -2\nup 3 4\ncancel 5 6\ntap 468 274  # play\n"
        "key 9\nback\nbackground\nforeground\ndump\nstate\nshot a.png\nquit\n");
    std::vector<ScriptCommand> cmds;
    ASSERT_FALSE(parseScript(in, cmds));
    ASSERT_EQ(cmds.size(), 15u);
    using K = ScriptCommand::Kind;
    // The four touch words share one kind and differ only in phase, and "back" becomes a Key just
    // as "key" does.
    const K kinds[] = {K::Wait, K::Frame,      K::Touch,      K::Touch, K::Touch, K::Touch, K::Tap, K::Key,
                       K::Key,  K::Background, K::Foreground, K::Dump,  K::State, K::Shot,  K::Quit};
    for (std::size_t i = 0; i < cmds.size(); ++i) {
        EXPECT_EQ(cmds[i].kind, kinds[i]) << "command " << i;
    }
    EXPECT_EQ(cmds[0].seconds, 0.5);
    EXPECT_EQ(cmds[0].line, 3);
    EXPECT_EQ(cmds[3].phase, engine::TouchPhase::Moved);
    EXPECT_EQ(cmds[3].point.y, -2.0f);
    EXPECT_EQ(cmds[5].phase, engine::TouchPhase::Cancelled);
    EXPECT_EQ(cmds[7].key, 9);
    // "back" is stored as key code 6.
    EXPECT_EQ(cmds[8].key, 6);
    EXPECT_EQ(cmds[13].file, "a.png");
}

TEST(ScriptTest, ErrorsNameTheLineAndWhatIsWrong) {
    // Each script holds one mistake, and says is a part of the message. NaN needs its own case
    // because it compares false with both ends of a range, so a range check alone could let it
    // through. The 20-digit frame count doesn't fit 64 bits and is reported as a bad number, not
    // as over the limit.
    const struct {
        const char* script;
        int line;
        const char* says;
    } cases[] = {
        {"wait 1\njump 3\n", 2, "unknown command 'jump'"},
        {"wait soon\n", 1, "bad number of seconds 'soon'"},
        {"wait -1\n", 1, "bad number of seconds"},
        {"wait nan\n", 1, "bad number of seconds"},
        {"frame 2.5\n", 1, "bad number of frames"},
        {"tap 1\n", 1, "'tap' takes 2 arguments, got 1"},
        {"\n\ndown 1 y\n", 3, "bad point"},
        {"key back\n", 1, "bad key code"},
        {"dump now\n", 1, "'dump' takes 0 arguments, got 1"},
        {"shot\n", 1, "'shot' takes 1 argument, got 0"},
        {"wait 3600.001\n", 1, "'wait' takes at most 3600 seconds, got 3600.001"},
        {"wait 1e300\n", 1, "'wait' takes at most"},
        {"frame 216001\n", 1, "'frame' takes at most 216000 frames"},
        {"frame 99999999999999999999\n", 1, "bad number of frames"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.script);
        std::vector<ScriptCommand> cmds;
        auto err = parseScript(in, cmds);
        // Asserted because the lines below read through err.
        ASSERT_TRUE(err) << c.script;
        EXPECT_EQ(err->line, c.line) << c.script;
        EXPECT_NE(err->message.find(c.says), std::string::npos) << err->message;
    }
}

TEST(ScriptTest, TheLimitsThemselvesAndShotNamesWithSpacesAreTaken) {
    // Spaces between "shot" and the name are dropped, as are the comment and the spaces before it,
    // while those inside the name stay. A tab also ends the word "shot", yet the second tab
    // belongs to the name.
    std::istringstream in("wait 3600\nframe 216000\nshot  my shots/main menu.png  # the menu\nshot\ta\tb.png\n");
    std::vector<ScriptCommand> cmds;
    ASSERT_FALSE(parseScript(in, cmds));
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].seconds, 3600.0);
    EXPECT_EQ(cmds[1].frames, 216000);
    EXPECT_EQ(cmds[2].file, "my shots/main menu.png");
    EXPECT_EQ(cmds[3].file, "a\tb.png");
}

}  // namespace
