// Delayed sequences and named invocations: waits, stopping, owners going away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace cb {
namespace {

// Runs coroutines and named invocations on a Referee and checks the order and timing of what they
// write to its log. The Sequences fixture creates the world and the Referee, and Run advances game
// time in fixed steps, so waits are counted in frames and no real time passes. Sequences belong to
// the behaviour that started them: stopping, deactivating or destroying it ends them. After the
// object is destroyed the fixture's referee pointer is dangling and must not be used.
enum class State { Playing, Over };

class Referee : public Behaviour {
  public:
    std::vector<std::string> log;
    State state = State::Playing;
    // Counts the Updates; the Until wait in Steps reads it.
    int ticks = 0;
    // Points at a flag in the test, so that it can still be read after this object is gone. It is
    // null unless a test sets it.
    bool* destroyedLocal = nullptr;

    // The text is taken by value so that the coroutine keeps its own copy. A reference would
    // dangle, because the temporary string made by the caller is gone before the wait ends.
    Task WaitThenNote(float seconds, std::string what) {
        co_await Seconds(seconds);
        log.push_back(what);
    }
    // Ends the round only if it is still the state the sequence was started for.
    Task EndRoundLater(State startedFor) {
        co_await Seconds(4.5f);
        // The state is read after the wait and compared with the value passed in at the start, so
        // a round that has already ended is left alone.
        if (state != startedFor) co_return;
        state = State::Over;
        log.push_back("over");
    }
    // Uses the wait kinds one after another and logs after each, so the log shows the order in
    // which they resumed.
    Task Steps() {
        log.push_back("begin");
        co_await NextFrame{};
        log.push_back("next:" + std::to_string(Time::frameCount()));
        co_await EndOfFrame{};
        log.push_back("end:" + std::to_string(Time::frameCount()));
        co_await FixedStep{};
        log.push_back("fixed");
        // The condition reads ticks through this, so the wait must not outlive the Referee.
        co_await Until{[this] { return ticks >= 3; }};
        log.push_back("until:" + std::to_string(ticks));
        // Awaiting another Task runs it to its end first, so "nested" comes before "after nested".
        co_await WaitThenNote(0.1f, "nested");
        log.push_back("after nested");
    }
    // Reports the destruction of a coroutine's locals. The null check covers a Referee whose
    // destroyedLocal was not set.
    struct Sentinel {
        bool* flag;
        ~Sentinel() {
            if (flag) *flag = true;
        }
    };
    Task HoldsALocal() {
        Sentinel s{destroyedLocal};
        // Far longer than the test runs, so the Sentinel can be destroyed only by the sequence
        // being discarded, not by it finishing.
        co_await Seconds(100);
        log.push_back("never");
    }
    Task Throws() {
        // Waits first, so that the exception is thrown while the world steps and not inside
        // StartCoroutine.
        co_await NextFrame{};
        throw std::runtime_error("sequence failed");
    }
    void Update() override { ++ticks; }
    void Tick() { log.push_back("tick@" + std::to_string(Time::frameCount())); }
    void Once() { log.push_back("once"); }
    // Invoke finds methods by these strings; a name not listed here is logged when invoked.
    static void Register() {
        RegisterComponent<Referee>("Referee").Message("Tick", &Referee::Tick).Message("Once", &Referee::Once);
    }
};

class Sequences : public ::testing::Test {
  protected:
    void SetUp() override {
        Referee::Register();
        referee = GameObject::Create("referee")->AddComponent<Referee>();
    }
    // With the default step, 50 frames make one second of game time.
    void Run(int frames, float dt = 0.02f) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    World world;
    Referee* referee = nullptr;
};

TEST_F(Sequences, SecondsWaitInGameTime) {
    referee->StartCoroutine(referee->WaitThenNote(0.5f, "done"));
    // 24 frames are 0.48 s, just short of the wait; the 25th reaches 0.5 s.
    Run(24);
    EXPECT_TRUE(referee->log.empty());
    Run(1);
    EXPECT_EQ(referee->log, std::vector<std::string>{"done"});
}

TEST_F(Sequences, EachWaitResumesAtItsPointOfTheFrame) {
    referee->StartCoroutine(referee->Steps());
    EXPECT_EQ(referee->log, std::vector<std::string>{"begin"});  // runs at once up to its first wait
    // Enough for the whole chain: the condition holds from the third Update, and the nested 0.1 s
    // adds about five frames.
    Run(12);
    EXPECT_EQ(referee->log, (std::vector<std::string>{"begin", "next:1", "end:1", "fixed", "until:3",
                                                      "nested", "after nested"}));
}

TEST_F(Sequences, StopAllCoroutinesEndsEveryWaitingSequence) {
    referee->StartCoroutine(referee->WaitThenNote(0.1f, "a"));
    referee->StartCoroutine(referee->WaitThenNote(0.2f, "b"));
    Coroutine c = referee->StartCoroutine(referee->WaitThenNote(0.1f, "c"));
    // c has the same wait as a, so its absence from the log comes from this call and not from its
    // timing.
    referee->StopCoroutine(c);
    // 0.12 s: past a's wait of 0.1 s, but short of b's 0.2 s.
    Run(6);
    EXPECT_EQ(referee->log, std::vector<std::string>{"a"});
    referee->StopAllCoroutines();
    // Brings the total to 0.52 s, well past the moment b would have logged.
    Run(20);
    EXPECT_EQ(referee->log, std::vector<std::string>{"a"});
}

TEST_F(Sequences, OwnerDestroyedMidWaitCancelsAndFreesTheSequence) {
    bool freed = false;
    referee->destroyedLocal = &freed;
    referee->StartCoroutine(referee->HoldsALocal());
    // Lets the sequence settle into its wait before the owner goes.
    Run(2);
    Object::Destroy(referee->gameObject);
    Run(1);
    EXPECT_TRUE(freed);  // the sequence's locals went with it
    Run(10);             // and nothing resumes into the destroyed owner (ASan would tell)
}

TEST_F(Sequences, DeactivatingTheObjectStopsItsSequences) {
    referee->StartCoroutine(referee->WaitThenNote(0.1f, "a"));
    referee->gameObject->SetActive(false);
    // Switching back on does not revive the sequence; it has to be started again.
    referee->gameObject->SetActive(true);
    Run(10);
    EXPECT_TRUE(referee->log.empty());
    referee->gameObject->SetActive(false);
    EXPECT_FALSE(referee->StartCoroutine(referee->WaitThenNote(0.1f, "b")));  // refused on an inactive object
}

TEST_F(Sequences, SequenceActsOnlyIfTheStateIsStillTheOneItWasStartedFor) {
    referee->StartCoroutine(referee->EndRoundLater(State::Playing));
    Run(100);                         // 2 s
    referee->state = State::Over;     // someone else ended it...
    referee->state = State::Playing;  // ...and a new round began; the old sequence still matches
    // 250 frames make 5 s, past the 4.5 s wait. The state changed and changed back meanwhile,
    // which the sequence cannot notice because it looks just once, on waking.
    Run(150);
    EXPECT_EQ(referee->log, std::vector<std::string>{"over"});

    referee->log.clear();
    referee->state = State::Playing;
    // Started for Over while the state is Playing, so after 4.5 s the comparison fails and the
    // sequence returns without touching the state.
    referee->StartCoroutine(referee->EndRoundLater(State::Over));
    Run(300);
    EXPECT_TRUE(referee->log.empty());
    EXPECT_EQ(referee->state, State::Playing);
}

TEST_F(Sequences, ThrowingSequenceIsLoggedAndEnds) {
    std::vector<std::string> lines;
    auto previous = Log::SetSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    referee->StartCoroutine(referee->Throws());
    // The throw comes on resuming from the first wait; the extra frames would reveal a second
    // resume as a second log line.
    Run(3);
    Log::SetSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("sequence failed"), std::string::npos);
}

TEST_F(Sequences, InvokeAndInvokeRepeating) {
    referee->Invoke("Once", 0.1f);
    referee->InvokeRepeating("Tick", 0.1f, 0.2f);
    EXPECT_TRUE(referee->IsInvoking("Tick"));
    // 0.08 s, so neither call is due yet.
    Run(4);
    EXPECT_TRUE(referee->log.empty());
    Run(1);  // t = 0.1
    EXPECT_EQ(referee->log, (std::vector<std::string>{"once", "tick@5"}));
    Run(20);  // t = 0.5: ticks at 0.3 and 0.5
    EXPECT_EQ(referee->log, (std::vector<std::string>{"once", "tick@5", "tick@15", "tick@25"}));
    referee->CancelInvoke("Tick");
    // Without a name this asks about all pending calls. "Once" has already run, and the repeating
    // one was just cancelled.
    EXPECT_FALSE(referee->IsInvoking());
    Run(20);
    EXPECT_EQ(referee->log.size(), 4u);
}

TEST_F(Sequences, InvokeOfAnUnregisteredNameIsLoggedAndInvokesEndWithTheOwner) {
    std::vector<std::string> lines;
    auto previous = Log::SetSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    referee->Invoke("Missing", 0);
    // First due after 0.1 s, but the owner is destroyed after a single frame. A call that survived
    // would run on a freed object.
    referee->InvokeRepeating("Tick", 0.1f, 0.1f);
    Run(1);
    Object::Destroy(referee->gameObject);
    Run(20);
    Log::SetSink(previous);
    // One line for the unknown name, and none for the repeating call that was dropped along with
    // its owner.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Missing"), std::string::npos);
}

}  // namespace
}  // namespace cb
