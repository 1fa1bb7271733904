// The client's line script: words, commands and the line of a mistake.
#include <gtest/gtest.h>

#include "Script.h"

namespace cb::client {
namespace {

// Checks script text in two stages, first as parsed steps and then as work done by a runner.
// ParseScript turns the text into steps that hold their words and source line, or fails with a
// message. The runner tests hand such a list to ScriptRunner with extensions keyed by a command's
// first word. Advance then runs steps until frames have to pass, the script ends or a step fails,
// so a caller alternates between calling it and letting the reported frames go by.
TEST(Script, ParsesEveryCommand) {
    std::string error;
    // The second argument names the extension words. Without it the screenshot line would be
    // refused as an unknown command.
    auto s = ParseScript(
        "# a comment\n\nstep 10\ntap \"UI/Start Button\"\nclick Quit\nkey space\n"
        "set NickName string \"Robber One\"\nset Coins int -5\nset Volume float 0.5\n"
        "dump out.json\ndump \"Main Camera\" cam.json\nscreenshot a.png\nquit\n",
        {"screenshot"}, &error);
    ASSERT_TRUE(s) << error;
    // The comment and the blank line make no step, so thirteen lines of text give eleven steps.
    ASSERT_EQ(s->steps.size(), 11u);
    EXPECT_EQ(s->steps[0].frames, 10);
    EXPECT_EQ(s->steps[0].line, 3);
    EXPECT_EQ(s->steps[1].words[1], "UI/Start Button");
    EXPECT_EQ(s->steps[4].words[3], "Robber One");
    EXPECT_EQ(s->steps[8].words[1], "Main Camera");
    EXPECT_EQ(s->steps[9].kind, ScriptStep::Kind::Extension);
    EXPECT_EQ(s->steps[10].kind, ScriptStep::Kind::Quit);
}

TEST(Script, NamesTheLineOfAMistake) {
    // Each text is paired with a fragment of the message it must give. 99999999999 is a whole
    // number but lies above 2147483647, so it fails with the same words as 1.5.
    const std::pair<const char*, const char*> bad[] = {
        {"step\n", "line 1: step"},
        {"step 1\nstep -2\n", "line 2: step"},
        {"tap\n", "line 1: tap"},
        {"key nosuchkey\n", "line 1: key"},
        {"set A int 1.5\n", "not a 32-bit integer"},
        {"set A int 99999999999\n", "not a 32-bit integer"},
        {"set A float x\n", "not a number"},
        {"set A bool 1\n", "the type must be"},
        {"set A string\n", "set needs"},
        {"dump\n", "dump needs"},
        {"quit now\n", "quit takes nothing"},
        {"fly away\n", "unknown command \"fly\""},
        {"tap \"open\n", "unterminated quote"},
        {"screenshot x.png\n", "unknown command"},  // not added by anyone in this run
    };
    for (auto& [text, expected] : bad) {
        std::string error;
        EXPECT_FALSE(ParseScript(text, {}, &error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << text << " -> " << error;
    }
}

}  // namespace
}  // namespace cb::client

#include "ScriptRunner.h"
#include "platform/engine/World.h"

namespace cb::client {
namespace {

TEST(ScriptRunner, ExtensionsRunInOrderAndMayTakeOverTaps) {
    World world;
    GameObject::Create("Button");
    std::vector<std::string> seen;
    ScriptRunner::Extension record = [&](const ScriptStep& s, std::string&, std::vector<ScriptLater>&) {
        seen.push_back(s.words[0] + " " + s.words[1]);
        return true;
    };
    ScriptRunner::Extension refuse = [](const ScriptStep&, std::string& error, std::vector<ScriptLater>&) {
        error = "no camera";
        return false;
    };
    std::string error;
    auto script = ParseScript("tap Button\nstep 2\nshot a.png\nshot b.png\n", {"shot"}, &error);
    ASSERT_TRUE(script) << error;
    // The parser accepts tap without being told of it, yet an entry under that name here handles
    // the step in the runner's place.
    ScriptRunner runner(*script, world, {{"tap", record}, {"shot", record}});
    long long frames = 0;
    // The call stops at step 2 and reports its 2 frames, so neither shot has run yet.
    EXPECT_EQ(runner.Advance(frames, error), ScriptRunner::Next::Frames) << error;
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(seen, std::vector<std::string>{"tap Button"});
    EXPECT_EQ(runner.Advance(frames, error), ScriptRunner::Next::Done);
    EXPECT_EQ(seen.size(), 3u);

    // A second runner starts the same parsed script from its first line. Its first call passes the
    // tap and the step, and its second reaches the refusing shot.
    ScriptRunner failing(*script, world, {{"tap", record}, {"shot", refuse}});
    failing.Advance(frames, error);
    EXPECT_EQ(failing.Advance(frames, error), ScriptRunner::Next::Failed);
    EXPECT_EQ(error, "line 3: no camera");
}

TEST(ScriptRunner, WorkLeftForLaterRunsBetweenItsFramesBeforeTheNextLine) {
    World world;
    std::vector<std::string> seen;
    ScriptRunner::Extension press = [&](const ScriptStep& s, std::string&, std::vector<ScriptLater>& later) {
        seen.push_back("down " + s.words[1]);
        // An entry with no function is a plain wait: the first Advance reports its 1 frame.
        later.push_back({nullptr, 1});
        // This runs on the second Advance, before its own 2 frames are reported. By then the
        // extension has returned, so it may hold references only to things that outlive the
        // runner's calls, such as the test's list.
        later.push_back({[&seen](std::string&) {
                             seen.push_back("up");
                             return true;
                         },
                         2});
        return true;
    };
    ScriptRunner::Extension fails = [](const ScriptStep&, std::string&, std::vector<ScriptLater>& later) {
        later.push_back({[](std::string& why) {
                             why = "the finger slipped";
                             return false;
                         },
                         1});
        return true;
    };
    std::string error;
    auto script = ParseScript("tap A\nstep 3\nshot x\nstep 1\n", {"shot"}, &error);
    ASSERT_TRUE(script) << error;
    ScriptRunner runner(*script, world, {{"tap", press}, {"shot", fails}});
    long long frames = 0;
    ASSERT_EQ(runner.Advance(frames, error), ScriptRunner::Next::Frames);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"down A"}));
    ASSERT_EQ(runner.Advance(frames, error), ScriptRunner::Next::Frames);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"down A", "up"}));
    ASSERT_EQ(runner.Advance(frames, error), ScriptRunner::Next::Frames);
    EXPECT_EQ(frames, 3) << "the script's own step comes after the tap's frames";
    // The queued function fails in the same call that ran shot, so the last step is not reached
    // and the error carries the line that queued the work.
    EXPECT_EQ(runner.Advance(frames, error), ScriptRunner::Next::Failed);
    EXPECT_EQ(error, "line 3: the finger slipped");
}

}  // namespace
}  // namespace cb::client
