// The 2D draw list: clipping, batching, sliced and filled sprites, text layout and UTF-8 decoding.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/render/DrawList2D.h"
#include "platform/render/Font.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace cb {
namespace {

// The tests record draws into one list and then read back what it stored: items describe each
// visible draw, while vertices, indices and batches hold the geometry. Begin starts an empty
// recording with the screen as the clip, and each draw is cut by the clip in force at that moment.
// Coordinates grow downward from the top left. Text layout can be asked for without a list, and
// the last two tests look at the decoder and the glyph cache beneath it.
class List2D : public ::testing::Test {
  protected:
    void SetUp() override { list.Begin(800, 600); }
    static Sprite MakeSprite(const char* name, float w, float h, float border = 0) {
        // One texture is shared by every sprite made here, as in an atlas, so drawing different
        // sprites does not by itself change the texture.
        static auto texture = std::make_shared<Texture>("Atlas", 256, 256);
        Sprite s;
        s.name = name;
        s.texture = texture;
        // The sprite sits a quarter of the way into the 256 pixel atlas, so a wrong offset in the
        // texture coordinates shows up.
        s.uv = Rect(0.25f, 0.25f, w / 256, h / 256);
        s.size = Vector2(w, h);
        s.borderLeft = s.borderTop = s.borderRight = s.borderBottom = border;
        return s;
    }
    // The extent of the vertices added since `first`.
    Rect VertexBounds(std::size_t first = 0) const {
        const auto& v = list.vertices();
        // The extremes start inverted so that the first vertex replaces them all. With no vertices
        // the result has a negative size, which matches no expected rectangle.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (std::size_t i = first; i < v.size(); ++i) {
            x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
            y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
        }
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
    DrawList2D list;
};

TEST_F(List2D, ClipHidesDrawsOutsideAndNestsByIntersection) {
    list.PushClip(Rect(100, 100, 200, 200));
    list.DrawRect(Rect(0, 0, 50, 50), Color::red());  // wholly outside: not recorded
    // The rectangle runs to 350 but the clip ends at 300, so 50 x 50 pixels of it are visible.
    list.DrawRect(Rect(250, 250, 100, 100), Color::red());
    list.PushClip(Rect(0, 0, 150, 150));
    // The inner clip starts at 0 but cannot widen the outer one: 100 to 150 is what the two have
    // in common.
    EXPECT_EQ(list.clip(), Rect(100, 100, 50, 50));
    list.DrawRect(Rect(120, 120, 10, 10), Color::blue());
    list.PopClip();
    list.PopClip();
    list.PopClip();  // popping past the screen keeps the screen
    EXPECT_EQ(list.clip(), Rect(0, 0, 800, 600));
    ASSERT_EQ(list.items().size(), 2u);
    EXPECT_EQ(list.items()[0].visible, Rect(250, 250, 50, 50));
    EXPECT_EQ(list.items()[1].visible, Rect(120, 120, 10, 10));
    EXPECT_EQ(list.batches().back().clip, Rect(100, 100, 50, 50));
    list.DrawRect(Rect(0, 0, 10, 10), Color::clear());
    EXPECT_EQ(list.items().size(), 2u) << "a transparent rectangle draws nothing";
}

TEST_F(List2D, BatchesBreakOnTextureOrClipChangesOnly) {
    Texture a("a", 4, 4), b("b", 4, 4);
    list.DrawTexture(Rect(0, 0, 10, 10), a);
    list.DrawTexture(Rect(20, 0, 10, 10), a);
    list.DrawTexture(Rect(40, 0, 10, 10), b);
    list.PushClip(Rect(0, 0, 400, 400));
    list.DrawTexture(Rect(60, 0, 10, 10), b);
    list.PopClip();
    // Five draws give three batches: two quads with a, one with b, and one with b again under the
    // narrower clip.
    ASSERT_EQ(list.batches().size(), 3u);
    EXPECT_EQ(list.batches()[0].texture, &a);
    EXPECT_EQ(list.batches()[0].indexCount, 12u);
    EXPECT_EQ(list.batches()[1].texture, &b);
    EXPECT_EQ(list.batches()[2].clip, Rect(0, 0, 400, 400));
    // Three quads of six indices come before this batch, 3 * 6 = 18.
    EXPECT_EQ(list.batches()[2].firstIndex, 18u);
    list.DrawRect(Rect(0, 0, 5, 5), Color::white());
    EXPECT_EQ(list.batches().back().texture, Texture::White().get())
        << "solid colour draws with the white texture";
}

TEST_F(List2D, SlicedSpritesKeepTheirCornersWhenStretched) {
    Sprite button = MakeSprite("Button", 96, 96, 30);
    list.DrawSprite(Rect(10, 10, 96, 96), button);
    EXPECT_EQ(list.indices().size(), 6u) << "at its natural size a sliced sprite is one quad";
    list.DrawSprite(Rect(100, 100, 300, 80), button);
    // The stretched sprite is cut into a grid of nine quads, following the single quad of the
    // first draw.
    ASSERT_EQ(list.indices().size(), 6u + 9 * 6);
    // The top-left corner quad keeps 30 x 30 pixels and the corner's texture region.
    const Vertex2D* corner = &list.vertices()[4];
    EXPECT_EQ(corner[0].position, Vector2(100, 100));
    EXPECT_EQ(corner[2].position, Vector2(130, 130));
    EXPECT_FLOAT_EQ(corner[2].uv.x, 0.25f + 30.0f / 256);
    // Smaller than its two borders: the borders shrink in proportion.
    std::size_t before = list.vertices().size();
    list.DrawSprite(Rect(500, 500, 30, 96), button);
    // Two borders of 30 need 60 pixels but 30 are there, so both are halved to 15 and the left one
    // ends at 500 + 15.
    EXPECT_EQ(list.vertices()[before + 2].position.x, 515.0f);
    EXPECT_EQ(list.items().back().name, "Button");
}

TEST_F(List2D, FilledSpritesShowTheirPart) {
    Sprite bar = MakeSprite("blood_red", 100, 20);
    // The table fixes where each fill begins. Horizontal starts at the left and vertical at the
    // bottom, so half of 20 pixels is y 10 to 20, and invert swaps the end. Radial starts at the
    // top and runs clockwise, so one half is the right side; inverted it runs the other way, and a
    // quarter is the upper left.
    struct Case {
        FillMethod method;
        bool invert;
        float amount;
        Rect expected;
    } cases[] = {
        {FillMethod::Horizontal, false, 0.25f, Rect(0, 0, 25, 20)},
        {FillMethod::Horizontal, true, 0.25f, Rect(75, 0, 25, 20)},
        {FillMethod::Vertical, false, 0.5f, Rect(0, 10, 100, 10)},
        {FillMethod::Vertical, true, 0.5f, Rect(0, 0, 100, 10)},
        {FillMethod::Radial360, false, 0.5f, Rect(50, 0, 50, 20)},
        {FillMethod::Radial360, true, 0.25f, Rect(0, 0, 50, 10)},
    };
    for (const Case& c : cases) {
        // Starting over empties the list, so the bounds cover this case's vertices and not those
        // of earlier ones.
        list.Begin(800, 600);
        list.DrawSpriteFilled(Rect(0, 0, 100, 20), bar, Color::white(), c.method, c.amount, c.invert);
        Rect got = VertexBounds();
        EXPECT_NEAR(got.x, c.expected.x, 0.01f) << static_cast<int>(c.method) << c.invert;
        EXPECT_NEAR(got.y, c.expected.y, 0.01f);
        EXPECT_NEAR(got.width, c.expected.width, 0.01f);
        EXPECT_NEAR(got.height, c.expected.height, 0.01f);
        EXPECT_FLOAT_EQ(list.items().back().fillAmount, c.amount);
    }
    list.Begin(800, 600);
    // An amount of zero, or a negative one, must leave no item behind, not even an empty one.
    list.DrawSpriteFilled(Rect(0, 0, 100, 20), bar, Color::white(), FillMethod::Radial360, 0.0f);
    list.DrawSpriteFilled(Rect(0, 0, 100, 20), bar, Color::white(), FillMethod::Horizontal, -3.0f);
    EXPECT_TRUE(list.items().empty());
    list.DrawSpriteFilled(Rect(0, 0, 100, 20), bar, Color::white(), FillMethod::Horizontal, 7.0f);
    EXPECT_EQ(VertexBounds(), Rect(0, 0, 100, 20)) << "amounts above 1 draw the whole sprite";
}

TEST_F(List2D, TextWrapsAtSpacesBreaksLongWordsAndHonoursNewlines) {
    TextStyle style;
    style.size = 20;
    style.wrap = true;
    // The wider of the two expected lines sets the width, so both fit whatever the font's metrics
    // are. The extra pixel below absorbs rounding.
    float width =
        std::max(Font::Default()->LineWidth("alpha beta", 20), Font::Default()->LineWidth("gamma delta", 20));
    TextLayout two = DrawList2D::LayoutText("alpha beta gamma delta", style, width + 1);
    EXPECT_EQ(two.lines, (std::vector<std::string>{"alpha beta", "gamma delta"}));
    TextLayout breaks = DrawList2D::LayoutText("one\ntwo\n\nfour", style, 1000);
    // Two newlines in a row keep an empty line between them.
    EXPECT_EQ(breaks.lines, (std::vector<std::string>{"one", "two", "", "four"}));
    // With no space to break at, the word is split between characters. Joining the pieces again
    // shows that none is lost, doubled or given a hyphen.
    TextLayout longWord = DrawList2D::LayoutText("abcdefghijklmnopqrstuvwxyz", style, 60);
    ASSERT_GT(longWord.lines.size(), 2u);
    std::string joined;
    for (const auto& l : longWord.lines) {
        EXPECT_LE(Font::Default()->LineWidth(l, 20), 60.0f);
        joined += l;
    }
    EXPECT_EQ(joined, "abcdefghijklmnopqrstuvwxyz");
    style.wrap = false;
    EXPECT_EQ(DrawList2D::LayoutText("alpha beta gamma", style, 10).lines.size(), 1u) << "no wrap: one line";
}

TEST_F(List2D, ShrinkToFitScalesTextDownUntilItFits) {
    TextStyle style;
    style.size = 40;
    style.shrinkToFit = true;
    TextLayout l = DrawList2D::LayoutText("Christmas Prison", style, 120, 50);
    EXPECT_LT(l.size, 40.0f);
    EXPECT_LE(l.extent.x, 120.5f);
    TextLayout fits = DrawList2D::LayoutText("Go", style, 400, 100);
    // Text that already fits keeps its size; the option never enlarges it.
    EXPECT_FLOAT_EQ(fits.size, 40.0f);
}

TEST_F(List2D, TextIsAlignedInItsBoxAndRecorded) {
    TextStyle style;
    style.size = 24;
    style.alignment = TextAlignment::Center;
    style.verticalAlignment = TextVerticalAlignment::Middle;
    style.color = Color::yellow();
    list.DrawText(Rect(100, 100, 400, 100), "PLAY", style);
    // The item is found by its text, and its rectangle is that of the laid-out text, not of the
    // box passed in. Both share the centre: 100 + 400/2 = 300 and 100 + 100/2 = 150.
    const DrawItem2D* item = list.FindItem(DrawItem2D::Kind::Text, "PLAY");
    ASSERT_NE(item, nullptr);
    EXPECT_NEAR(item->rect.center().x, 300.0f, 0.5f);
    EXPECT_NEAR(item->rect.center().y, 150.0f, 0.5f);
    EXPECT_FLOAT_EQ(item->fontSize, 24.0f);
    EXPECT_EQ(item->color, Color::yellow());
    // One quad per visible glyph, all inside the recorded rectangle (give or take a pixel of bearing).
    Rect glyphs = VertexBounds();
    EXPECT_EQ(list.indices().size(), 4u * 6);
    EXPECT_GE(glyphs.x, item->rect.x - 2);
    EXPECT_LE(glyphs.xMax(), item->rect.xMax() + 2);

    style.alignment = TextAlignment::Right;
    style.shadowColor = Color(0, 0, 0, 0.5f);
    std::size_t before = list.indices().size();
    list.DrawText(Rect(0, 0, 200, 40), "Hi", style);
    // Two glyphs, each drawn once as shadow and once as text, at six indices a quad make 24.
    EXPECT_EQ(list.indices().size() - before, 2u * 2 * 6) << "a shadow doubles the glyph quads";
    EXPECT_NEAR(list.items().back().rect.xMax(), 200.0f, 0.5f);
}

TEST(Utf8, DecodesCodePointsAndSurvivesMalformedBytes) {
    // Valid sequences join the payload bits of their bytes: C3 A9 is (3 << 6) | 0x29 = 0xE9. A
    // broken one yields U+FFFD and decoding resumes at the next unread byte, so in E2 28 A1 the
    // bracket survives and the stray A1 gives a second mark. The FF literal is split because a hex
    // escape would otherwise take the following A as another digit.
    struct Case {
        std::string text;
        std::vector<char32_t> expected;
    } cases[] = {
        {"A", {U'A'}},
        {"\xC3\xA9", {0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xFF"
         "A",
         {0xFFFD, U'A'}},
        {"\xC3", {0xFFFD}},
        {"\xE2\x28\xA1", {0xFFFD, U'(', 0xFFFD}},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> got;
        // The loop has no step of its own: NextCodepoint moves pos forward, and must do so on
        // malformed bytes too or the loop would not end.
        for (std::size_t pos = 0; pos < c.text.size();) got.push_back(NextCodepoint(c.text, pos));
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

TEST(Fonts, GlyphsAreBakedOnceIntoPageTextures) {
    Font& font = *Font::Default();
    const GlyphQuad& a = font.Glyph(U'A', 32);
    ASSERT_GE(a.page, 0);
    const Texture& page = *font.pages()[static_cast<std::size_t>(a.page)];
    std::uint64_t revision = page.revision();
    // The same address means the second request was answered from the cache. The unchanged
    // revision below shows that the page was not written either.
    EXPECT_EQ(&font.Glyph(U'A', 32), &a);
    EXPECT_EQ(page.revision(), revision) << "a baked glyph is not drawn again";
    EXPECT_GT(a.box.height, 15.0f);
    EXPECT_GT(a.advance, 10.0f);
    EXPECT_EQ(font.Glyph(U' ', 32).page, -1) << "a space has no pixels";
    // Some of the glyph's pixels are opaque in the page.
    int x = static_cast<int>(a.uv.x * page.width()), y = static_cast<int>(a.uv.y * page.height());
    // The low byte of a pixel is its alpha. Counting values above 200 leaves out the soft edges of
    // the glyph.
    int opaque = 0;
    for (int j = 0; j < static_cast<int>(a.box.height); ++j)
        for (int i = 0; i < static_cast<int>(a.box.width); ++i)
            opaque += (page.PixelAt(x + i, y + j) & 255) > 200;
    EXPECT_GT(opaque, 20);
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
}

}  // namespace
}  // namespace cb
