// The built client run as a program: options, scripts, dumps and settings across restarts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <functional>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Value.h"

namespace {

namespace fs = std::filesystem;

// Starts the built client as a child process and judges it from outside: by its exit code, its
// captured output and the JSON scene dumps it leaves. A test writes a script with Write, runs it
// through Client, then reads the dump with Json and looks up component fields with FieldsAt or
// LabelAt. The child works in the test's own folder, so scripts, dumps and stored data go by
// relative names. The tests expect 0 from a finished run, 2 for a refused command line or script,
// and 1 for a failure once running.
struct Outcome {
    int code = -1;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string, so a dump that was not written reaches
// Json as empty text.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class ClientRun : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // folders. Clearing the folder first removes what an earlier run with the same id may have
        // left.
        dir = fs::temp_directory_path() / ("cb-client-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the text is in the
        // file before a client is started on it.
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }

    // Runs the client with these arguments (no shell), its output in files.
    Outcome Client(std::vector<std::string> args) {
        args.insert(args.begin(), CELLBREAK_BIN);
        // execv wants an array of char pointers ended by a null. The pointers lead into the
        // strings of `args`, so `args` must not change once this loop has run.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // The names are the same for each run, so a second Client call in a test overwrites these
        // files; the Outcome keeps its own copy of the text.
        fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
        pid_t pid = fork();
        if (pid == 0) {
            // The child leaves with _exit, which skips the exit handlers and buffered output
            // inherited from the test program. 127 is what a shell gives for a command it cannot
            // run.
            if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(127);
            // Relative names such as "s.txt" and "data" resolve in the test's folder from here on.
            // A relative CELLBREAK_BIN would too, so it has to be an absolute path.
            if (chdir(dir.c_str()) != 0) _exit(127);
            execv(argv[0], argv.data());
            // Reached only if execv failed, as it does not return on success.
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        Outcome r;
        // Death by a signal becomes 128 plus its number, for example 139 for signal 11, so a crash
        // is not mistaken for the client's own 0, 1 or 2.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.out = Slurp(out);
        r.err = Slurp(err);
        return r;
    }

    cb::Value Json(const std::string& name) {
        std::string error;
        auto v = cb::Value::Parse(Slurp(dir / name), &error);
        // EXPECT and not ASSERT, since a fatal assertion needs a function that returns void. The
        // test is marked failed and goes on with a default Value.
        EXPECT_TRUE(v) << name << ": " << error;
        return v ? *v : cb::Value();
    }

    // The fields of the component of type `type` on the object at `path` in a scene dump.
    static const cb::Value* FieldsAt(const cb::Value& scene, const std::string& path,
                                     const std::string& type) {
        // The walk visits the whole tree and does not stop at a match, so the last one wins if
        // several fit. The result points into `scene`, which must outlive it; null means no such
        // object or component.
        const cb::Value* found = nullptr;
        std::function<void(const cb::Value&)> walk = [&](const cb::Value& o) {
            if (o.Find("path") && o.Find("path")->asString() == path)
                for (const cb::Value& c : o.Find("components")->asArray())
                    if (c.Find("type")->asString() == type) found = c.Find("fields");
            for (const cb::Value& c : o.Find("children")->asArray()) walk(c);
        };
        for (const cb::Value& o : scene.Find("objects")->asArray()) walk(o);
        return found;
    }
    static std::string LabelAt(const cb::Value& scene, const std::string& path) {
        const cb::Value* label = FieldsAt(scene, path, "UILabel");
        // A missing label gives a text that names the path, so the failed comparison says what was
        // not found.
        return label ? label->Find("text")->asString() : "(no label at " + path + ")";
    }

    fs::path dir;
};

TEST_F(ClientRun, HelpAndBadOptions) {
    Outcome help = Client({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("usage: cellbreak"), std::string::npos);
    // "many" is not a number. The usage goes to stderr here but to stdout for --help, and the
    // message must name the option at fault.
    Outcome bad = Client({"--headless", "--frames", "many"});
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("usage: cellbreak"), std::string::npos);
    EXPECT_NE(bad.err.find("--frames"), std::string::npos);
}

TEST_F(ClientRun, ScriptDrivesTheDemoSceneAndDumpsItsState) {
    // The button is pressed twice, once by its bare name with `tap` and once by its full path with
    // `click`, so both forms of address must reach it for the count to be 2. The first dump takes
    // one object, the second the whole scene.
    Write("s.txt",
          "step 3\n"
          "tap StartButton\n"
          "click UI/Panel/StartButton\n"
          "key space\n"
          "set NickName string \"Robber One\"\n"
          "step 1\n"
          "dump UI/Panel/StartButton button.json\n"
          "dump scene.json\n"
          "quit\n");
    Outcome r = Client({"--headless", "--scene", "Demo", "--frames", "120", "--script", "s.txt", "--data-dir",
                        "data", "--seed", "1"});
    ASSERT_EQ(r.code, 0) << r.err;
    cb::Value button = Json("button.json");
    EXPECT_EQ(button.Find("name")->asString(), "StartButton");
    cb::Value scene = Json("scene.json");
    EXPECT_EQ(scene.Find("scene")->asString(), "Demo");
    EXPECT_EQ(FieldsAt(scene, "UI/Panel/StartButton", "ClickCounter")->Find("clicks")->asInt(), 2);
    EXPECT_EQ(LabelAt(scene, "UI/Panel/ClickLabel"), "Clicked 2 times");
    EXPECT_EQ(FieldsAt(scene, "UI/Panel/Keys", "KeyReporter")->Find("lastKey")->asString(), "space");
    EXPECT_EQ(LabelAt(scene, "UI/Panel/Keys"), "Last key: space (1 press)");
    EXPECT_EQ(FieldsAt(scene, "UI/Panel/NickLabel", "SettingDisplay")->Find("shown")->asString(),
              "Robber One");
    EXPECT_EQ(LabelAt(scene, "UI/Panel/ClicksLabel"), "Stored clicks: 2");
}

TEST_F(ClientRun, TheDemoWidgetsDriveTheThreeDimensionalObjects) {
    // The order matters: tapping NameInput selects it, `type` needs a selected field, and return
    // submits the text that the name tag then shows.
    Write("s.txt",
          "step 2\n"
          "tap SpinToggle\n"
          "tap NameInput\n"
          "type \"Robber One\"\n"
          "key return\n"
          "step 1\n"
          "dump scene.json\n");
    Outcome r = Client(
        {"--headless", "--scene", "Demo", "--frames", "60", "--script", "s.txt", "--data-dir", "data"});
    ASSERT_EQ(r.code, 0) << r.err;
    cb::Value scene = Json("scene.json");
    EXPECT_FALSE(FieldsAt(scene, "Blue Box", "Spinner")->Find("spinning")->asBool(true))
        << "the toggle stops it";
    EXPECT_EQ(LabelAt(scene, "UI/Panel/SpeedLabel"), "Spin: stopped");
    EXPECT_EQ(FieldsAt(scene, "Name Tag", "TextMesh")->Find("text")->asString(), "Robber One")
        << "the field's submitted text names the capsule";
    EXPECT_EQ(LabelAt(scene, "UI/Panel/NickLabel"), "Stored name: Robber One");

    Write("picture.txt", "step 2\ntap Logo\n");  // a picture: no collider, no OnClick receiver
    Outcome picture = Client(
        {"--headless", "--scene", "Demo", "--frames", "60", "--script", "picture.txt", "--data-dir", "data"});
    EXPECT_EQ(picture.code, 1);
    EXPECT_NE(picture.err.find("no OnClick receiver"), std::string::npos) << picture.err;
    // The same typing without a tap on a field first, so the text has nowhere to go.
    Write("nothing.txt", "step 2\ntype hello\n");
    Outcome nothing = Client(
        {"--headless", "--scene", "Demo", "--frames", "60", "--script", "nothing.txt", "--data-dir", "data"});
    EXPECT_EQ(nothing.code, 1);
    EXPECT_NE(nothing.err.find("nothing is selected"), std::string::npos) << nothing.err;
}

TEST_F(ClientRun, StoredSettingsSurviveARestart) {
    Write("first.txt", "set NickName string Keeper\nstep 1\nquit\n");
    ASSERT_EQ(Client({"--headless", "--scene", "Demo", "--script", "first.txt", "--data-dir", "data"}).code,
              0);
    // This script does not set NickName, so "Keeper" can only come from what the first run stored
    // in the shared data folder.
    Write("second.txt", "step 1\ndump scene.json\n");
    Outcome r = Client({"--headless", "--scene", "Demo", "--script", "second.txt", "--data-dir", "data"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The parsed dump is a temporary that lives until the comparison is done. Keeping the pointer
    // from FieldsAt past this statement would leave it dangling.
    EXPECT_EQ(FieldsAt(Json("scene.json"), "UI/Panel/NickLabel", "SettingDisplay")->Find("shown")->asString(),
              "Keeper");
}

TEST_F(ClientRun, TheGameStartsAtTheMainMenuAndSceneStillChoosesAnother) {
    // Both runs use this script and write the same scene.json, so each dump is read before the
    // next run starts.
    Write("look.txt", "step 2\ndump scene.json\n");
    Outcome r = Client({"--headless", "--script", "look.txt", "--data-dir", "data"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Json("scene.json").Find("scene")->asString(), "MainMenu");
    r = Client({"--headless", "--scene", "SingleplayerSelect", "--script", "look.txt", "--data-dir", "data"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Json("scene.json").Find("scene")->asString(), "SingleplayerSelect");
}

// What scripts/play.sh offers a person: the menu, robbers waiting in a worldwide room, a click into
// their round and the way back. Real time, as the robbers' processes run on the wall clock.
TEST_F(ClientRun, FromTheMainMenuIntoTheWaitingRobbersRoundAndBack) {
    // Each tap fails if its object is not active yet, so the steps between them leave time for the
    // menu, the room list and the round to come up. The list row exists only once the robbers'
    // room is listed.
    Write("play.txt",
          "step 5\n"
          "tap \"UI Root/Root(Menu)/Panel(MainMenu)/Button(Worldwide)\"\n"
          "step 180\n"
          "tap \"UI Root/RoomScrollView/RoomList/WVTRoomEntry(Clone)\"\n"
          "step 120\n"
          "dump round.json\n"
          "tap \"UI Root/Panel(Lobby)/Button(Mainmenu)\"\n"
          "step 150\n"
          "dump menu.json\n");
    Outcome r = Client(
        {"--headless", "--realtime", "--lobby-robbers", "2", "--script", "play.txt", "--data-dir", "data"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Json("round.json").Find("scene")->asString(), "ZTScene1_1");
    EXPECT_EQ(Json("menu.json").Find("scene")->asString(), "MainMenu");
}

// The same for a team battle: practice soldiers wait in a worldwide team room.
TEST_F(ClientRun, FromTheMainMenuIntoTheWaitingSoldiersTeamBattle) {
    // The command line names no map; the scene in the dump comes from the room that was entered.
    Write("play.txt",
          "step 5\n"
          "tap \"UI Root/Root(Menu)/Panel(MainMenu)/Button(Worldwide)\"\n"
          "step 180\n"
          "tap \"UI Root/RoomScrollView/RoomList/WVTRoomEntry(Clone)\"\n"
          "step 120\n"
          "dump team.json\n");
    Outcome r = Client(
        {"--headless", "--realtime", "--lobby-soldiers", "2", "--script", "play.txt", "--data-dir", "data"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Json("team.json").Find("scene")->asString(), "FreeRun3_1");
}

TEST_F(ClientRun, FramesLimitStopsARunWithoutAScript) {
    // With no script to end it, the run stops at the frame limit, and Client waits until it does.
    Outcome r = Client({"--headless", "--scene", "Demo", "--frames", "120", "--data-dir", "data"});
    EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(ClientRun, ScriptMistakesAreReportedWithTheirLine) {
    Write("syntax.txt", "step 1\nfly\n");
    // "fly" is no command, so the script is refused with code 2, like a bad option. The two
    // scripts below read well but fail on a step, which gives 1.
    Outcome syntax = Client(
        {"--headless", "--scene", "Demo", "--frames", "10", "--script", "syntax.txt", "--data-dir", "data"});
    EXPECT_EQ(syntax.code, 2);
    EXPECT_NE(syntax.err.find("line 2"), std::string::npos) << syntax.err;

    Write("missing.txt", "step 1\ntap HiddenButton\n");  // inactive: not tappable
    Outcome missing = Client(
        {"--headless", "--scene", "Demo", "--frames", "10", "--script", "missing.txt", "--data-dir", "data"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("line 2: tap: no active object \"HiddenButton\""), std::string::npos)
        << missing.err;

    // Floor is found, unlike HiddenButton, and is refused for the next reason: nothing on it takes
    // a click.
    Write("noclick.txt", "tap Floor\n");
    Outcome noclick = Client(
        {"--headless", "--scene", "Demo", "--frames", "10", "--script", "noclick.txt", "--data-dir", "data"});
    EXPECT_EQ(noclick.code, 1);
    EXPECT_NE(noclick.err.find("no OnClick receiver"), std::string::npos) << noclick.err;
}

TEST_F(ClientRun, UnknownSceneFails) {
    // The name passes as an option and fails only when the scene is loaded, hence 1 and not 2.
    Outcome r = Client({"--headless", "--frames", "1", "--scene", "NoSuchScene", "--data-dir", "data"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("NoSuchScene"), std::string::npos);
}

}  // namespace
