// WebRequests against a loopback server: delivery on the main thread at a frame start, errors,
// the size cap, the time-out and cancellation.
#include "platform/web/WebRequests.h"

#include <gtest/gtest.h>

#include <thread>

#include "LocalHttpServer.h"

using namespace cb;

namespace {

// Runs requests against a loopback server that is started afresh for each test, and checks what
// reaches the callback. Fetch queues a request, the server's thread answers it, and the result
// then waits inside WebRequests until World::Step hands it over. A test that expects an answer
// therefore has to keep stepping the world, which FetchAndWait does for the simple cases. The
// routes cover a good answer and several kinds of failure.
class WebRequestsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        http.server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello there", "text/plain");
        });
        http.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'x'), "text/plain");
        });
        http.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        http.server.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            // Following this redirect must end in an error; the local file's text may not come
            // back as a body.
            res.set_redirect("file:///etc/passwd");
        });
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // server.
        ASSERT_TRUE(http.Start()) << "no loopback port for the test server";
    }
    // Members are destroyed in reverse order, so the server stops and its thread is joined before
    // the world goes.
    World world;
    LocalHttpServer http;
};

// Turns the callback into a return value by stepping the world until the response has been copied
// out. StepUntil's defaults, 2000 frames and 8 seconds, bound the wait.
WebResponse FetchAndWait(World& world, const std::string& url, WebRequestOptions options = {}) {
    WebResponse got;
    bool done = false;
    WebRequests::Get().Fetch(
        url,
        [&](const WebResponse& r) {
            got = r;
            done = true;
        },
        options);
    EXPECT_TRUE(StepUntil(world, [&] { return done; }));
    return got;
}

}  // namespace

TEST_F(WebRequestsTest, DeliversTheBodyOnTheMainThreadAtAFrameStart) {
    const auto mainThread = std::this_thread::get_id();
    // A default-made id matches no running thread, so the later comparison can hold only if the
    // callback really set it.
    std::thread::id calledOn;
    bool done = false;
    WebResponse got;
    WebRequests::Get().Fetch(http.Url("/hello"), [&](const WebResponse& r) {
        calledOn = std::this_thread::get_id();
        got = r;
        done = true;
    });
    // Blocks until the result has arrived but does not deliver it, which is why done must still be
    // false on the next line.
    ASSERT_TRUE(WebRequests::Get().WaitForResult(5.0));
    EXPECT_FALSE(done) << "a result must wait for the frame";
    world.Step(0.02f);
    ASSERT_TRUE(done);
    EXPECT_EQ(calledOn, mainThread);
    EXPECT_TRUE(got.ok);
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.text, "hello there");
}

TEST_F(WebRequestsTest, FailuresAreReportedNotDelivered) {
    struct Case {
        std::string url;
        WebRequestOptions options;
        std::string why;
    };
    WebRequestOptions capped;
    capped.maxBytes = 1000;
    WebRequestOptions impatient;
    // The /slow route sleeps 1.5 s, so a limit of 0.3 s runs out well before the answer.
    impatient.timeoutSeconds = 0.3;
    const std::vector<Case> cases = {
        {http.Url("/missing"), {}, "404"},
        {http.Url("/big"), capped, "larger than 1000"},
        {http.Url("/slow"), impatient, ""},
        {"http://127.0.0.1:1/nothing-listens", {}, ""},
        {"file:///etc/passwd", {}, "not an http"},
        {"ftp://127.0.0.1/x", {}, "not an http"},
        {http.Url("/moved"), {}, ""},
    };
    for (const auto& c : cases) {
        const WebResponse r = FetchAndWait(world, c.url, c.options);
        EXPECT_FALSE(r.ok) << c.url;
        EXPECT_TRUE(r.text.empty()) << c.url;
        EXPECT_FALSE(r.error.empty()) << c.url;
        // An empty why means that the wording is left open: some error text must be present,
        // whatever it says.
        if (!c.why.empty()) {
            EXPECT_NE(r.error.find(c.why), std::string::npos) << c.url << ": " << r.error;
        }
    }
}

TEST_F(WebRequestsTest, ACancelledRequestNeverCallsBack) {
    bool called = false;
    auto& web = WebRequests::Get();
    const auto id = web.Fetch(http.Url("/hello"), [&](const WebResponse&) { called = true; });
    // No frame has run since Fetch, so the callback cannot have been called yet, even if the
    // answer is already in.
    web.Cancel(id);
    EXPECT_EQ(web.pending(), 0u);
    // Leaves time for the cancelled answer to turn up, so that the frames below would deliver it
    // if it were still wanted.
    web.WaitForResult(2.0);
    for (int i = 0; i < 5; ++i) world.Step(0.02f);
    EXPECT_FALSE(called);
}

TEST(WebAddress, OnlyHttpAndHttpsWithAHost) {
    EXPECT_TRUE(IsWebAddress("http://127.0.0.1:8080/a"));
    EXPECT_TRUE(IsWebAddress("https://example.org"));
    for (const char* bad : {"", "http://", "https:///x", "file:///etc", "javascript:alert(1)", "http://a b",
                            "http://a\nb", "HTTP://x", "mailto:a@b"})
        EXPECT_FALSE(IsWebAddress(bad)) << bad;
}
