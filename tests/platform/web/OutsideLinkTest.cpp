// OutsideLink: which addresses may leave the game, and the record kept in log-only mode.
#include "platform/web/OutsideLink.h"

#include <gtest/gtest.h>

using namespace cb;

// Passes addresses to OutsideLink::Open in log-only mode, then reads back the static record, which
// holds the accepted ones in call order.
TEST(OutsideLink, OpensWebAndMailAddressesOnly) {
    OutsideLink::SetMode(OutsideLink::Mode::LogOnly);
    // The record is shared by the whole process, so entries left from earlier would upset the
    // count of three below.
    OutsideLink::ClearOpened();
    for (const char* good : {"https://example.org/privacy.html", "http://127.0.0.1:8080/promo.html",
                             "mailto:feedback@example.org?subject=Cellbreak"})
        EXPECT_TRUE(OutsideLink::Open(good)) << good;
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "--help", "mailto:nobody",
                            "https://x.org/a b", "https://x.org/\n; rm -rf /", "steam://run/1", ""})
        EXPECT_FALSE(OutsideLink::Open(bad)) << bad;
    // Scheme, host and characters are fine here; the length of 3014 characters is what gets it
    // refused.
    EXPECT_FALSE(OutsideLink::Open("https://x.org/" + std::string(3000, 'a')));
    ASSERT_EQ(OutsideLink::opened().size(), 3u);
    EXPECT_EQ(OutsideLink::opened()[1], "http://127.0.0.1:8080/promo.html");
}
