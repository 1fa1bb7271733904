// The sprite atlas: the committed atlas holds every sprite the game names; bad atlas files are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/Texture.h"

namespace cb {
namespace {

// Checks the shipped atlas against a list of sprite names kept here, and the atlas loader against
// small files written on the spot. NamedSprites builds the list; the first MainAtlas test looks up
// every entry, and the second reaches a sprite through Texture::Find instead. AtlasFiles gives
// each test its own folder with a 16 x 16 picture, and LoadText puts a JSON file beside it and
// loads that. A sprite name missing from the list is not checked, so new names have to be added by
// hand.
std::vector<std::string> NamedSprites() {
    std::vector<std::string> names = {
        "apple",          "carrot",       "hand",         "club",          "sword",        "bow",
        "ladder",         "valve",        "ButtonNull_2", "ButtonNullS_2", "PanelBack",    "Null",
        "PopChatText",    "PushChatText", "ProfileInfo",  "ProfileInfo_S", "ThemePageBtn", "ThemePageBtn_S",
        "equipped",       "player",       "player2",      "PropKuang",     "PropKuangS",   "blood_red",
        "blood_green",    "blood_black",  "map_1",        "map_2",         "map_3",        "WeaponLevel_null",
        "BallisticKnife", "AWP",          "M87T",         "M67",           "M79",          "RPG",
        "Deagle",         "MP5KA4",
    };
    // The bounds are inclusive, giving TeamLogo_0 to TeamLogo_3; the atlas test relies on
    // TeamLogo_4 not existing.
    for (int i = 0; i <= 3; ++i) names.push_back("TeamLogo_" + std::to_string(i));
    for (int i = 0; i <= 5; ++i) names.push_back("ping_" + std::to_string(i));
    for (int i = 1; i <= 10; ++i) names.push_back("Rating_" + std::to_string(i));
    for (int i = 0; i <= 3; ++i) names.push_back("WeaponLevel_" + std::to_string(i));
    for (int i = 1; i <= 20; ++i) names.push_back("Skin_" + std::to_string(i));
    // Catalogue logos: the upgradable weapons have three levels, the others one.
    for (const char* id : {"1_2_1", "1_3_1", "1_3_2", "1_4_1"})
        for (int level = 1; level <= 3; ++level)
            names.push_back("GItemLogo_" + std::string(id) + "_" + std::to_string(level));
    // The final "_1" is the level, so "1_1_1" becomes "GItemLogo_1_1_1_1".
    for (const char* id :
         {"1_1_1", "1_6_1", "1_8_1", "1_9_1", "1_2_2", "1_3_3", "1_5_2", "1_5_1", "1_9_2", "1_7_1"})
        names.push_back("GItemLogo_" + std::string(id) + "_1");
    return names;
}

TEST(MainAtlas, HoldsEverySpriteTheGameNames) {
    const SpriteAtlas& atlas = *SpriteAtlas::Main();
    ASSERT_NE(atlas.texture(), nullptr) << "assets/sprites/atlas.json did not load";
    for (const std::string& name : NamedSprites()) {
        const Sprite* s = atlas.Find(name);
        // Stops the test at the first missing name, because the lines below dereference the
        // pointer.
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->name, name);
        EXPECT_GT(s->size.x, 0);
        EXPECT_GE(s->uv.x, 0.0f);
        EXPECT_LE(s->uv.xMax(), 1.0f);
        EXPECT_LE(s->uv.yMax(), 1.0f);
    }
    // Guards against a lookup that answers unknown names with some default sprite, which the loop
    // above would not notice.
    EXPECT_EQ(atlas.Find("TeamLogo_4"), nullptr);
    // "Null" uncovers a mark: it must be fully transparent. "PanelBack" covers it: mostly opaque.
    auto alphaAt = [&](const char* name) {
        // Dereferences the result of Find unchecked. This relies on the loop above having found
        // both names, so the lambda must stay after it.
        const Sprite& s = *atlas.Find(name);
        // The uv rectangle is a fraction of the whole picture: a centre at 0.375 in a picture 1024
        // pixels wide is column 384.
        int x = static_cast<int>(s.uv.center().x * atlas.texture()->width());
        int y = static_cast<int>(s.uv.center().y * atlas.texture()->height());
        return atlas.texture()->PixelAt(x, y) & 255;
    };
    EXPECT_EQ(alphaAt("Null"), 0u);
    EXPECT_GT(alphaAt("PanelBack"), 150u);
    EXPECT_TRUE(atlas.Find("ButtonNull_2")->sliced());
}

TEST(MainAtlas, SpritesDoubleAsTexturesByName) {
    auto logo = Texture::Find("TeamLogo_2");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->name(), "TeamLogo_2");
    // The texture has the size of the one sprite, not of the atlas picture that holds it.
    EXPECT_EQ(logo->width(), static_cast<int>(SpriteAtlas::Main()->Find("TeamLogo_2")->size.x));
    // Compares pointers, so the second lookup must return the same object and not an equal copy.
    EXPECT_EQ(Texture::Find("TeamLogo_2"), logo) << "found once, then shared";
    EXPECT_EQ(Texture::Find("../sprites/atlas"), nullptr) << "names cannot leave the assets folder";
    EXPECT_EQ(Texture::Find("NoSuchPicture"), nullptr);
}

class AtlasFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the name keeps parallel test processes out of each other's folder,
        // which TearDown deletes whole.
        dir = std::filesystem::temp_directory_path() / ("cellbreak-atlas-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // Four bytes per pixel, 1024 in all, each 255: an opaque white picture.
        std::vector<std::uint8_t> px(16 * 16 * 4, 255);
        ASSERT_TRUE(WritePng((dir / "pic.png").string(), 16, 16, px));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::shared_ptr<SpriteAtlas> LoadText(const std::string& json, std::string& error) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before Load opens it. Each call replaces the previous a.json.
        std::ofstream(dir / "a.json") << json;
        return SpriteAtlas::Load((dir / "a.json").string(), &error);
    }
    std::filesystem::path dir;
};

TEST_F(AtlasFiles, ReadsRectanglesAndBorders) {
    std::string error;
    auto atlas = LoadText(R"({"image": "pic.png", "sprites": {
        "dot": {"x": 4, "y": 8, "w": 4, "h": 8}, "frame": {"x": 0, "y": 0, "w": 16, "h": 16, "border": [4, 4, 4, 4]}}})",
                          error);
    ASSERT_NE(atlas, nullptr) << error;
    const Sprite* dot = atlas->Find("dot");
    ASSERT_NE(dot, nullptr);
    // Pixels divided by the picture's 16: x 4 gives 0.25, y 8 gives 0.5, width 4 gives 0.25 and
    // height 8 gives 0.5. The y axis is not flipped.
    EXPECT_EQ(dot->uv, Rect(0.25f, 0.5f, 0.25f, 0.5f));
    EXPECT_EQ(dot->size, Vector2(4, 8));
    EXPECT_FALSE(dot->sliced());
    EXPECT_TRUE(atlas->Find("frame")->sliced());
    EXPECT_EQ(atlas->Names(), (std::vector<std::string>{"dot", "frame"}));
}

TEST_F(AtlasFiles, RefusesBadFilesWithAReason) {
    // Each case pairs a bad file with a piece of text its error must contain. The sprite at x 10
    // with width 10 would end at 20 in a picture 16 wide, and the borders of 3 and 3 need 6 pixels
    // in a sprite of 4.
    struct Case {
        const char* json;
        const char* reason;
    } cases[] = {
        {"{", "is not JSON"},
        {R"({"sprites": {}})", "lacks"},
        {R"({"image": "../pic.png", "sprites": {}})", "outside its folder"},
        {R"({"image": "/etc/passwd", "sprites": {}})", "outside its folder"},
        {R"({"image": "missing.png", "sprites": {}})", "cannot read picture"},
        {R"({"image": "pic.png", "sprites": {"s": {"x": 10, "y": 0, "w": 10, "h": 4}}})",
         "outside the atlas"},
        {R"({"image": "pic.png", "sprites": {"s": {"x": 0, "y": 0, "w": 4}}})", "lacks the integer \"h\""},
        {R"({"image": "pic.png", "sprites": {"s": {"x": 0, "y": 0, "w": 4, "h": 4, "border": [3, 0, 3, 0]}}})",
         "wider than itself"},
        {R"({"image": "pic.png", "sprites": {"s": {"x": 0, "y": 0, "w": 4, "h": 4, "border": [1]}}})",
         "malformed border"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by the case before cannot satisfy the check.
        std::string error;
        EXPECT_EQ(LoadText(c.json, error), nullptr) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
    }
    std::string error;
    // This file was never written, so the error must speak of opening, not of bad JSON.
    EXPECT_EQ(SpriteAtlas::Load((dir / "none.json").string(), &error), nullptr);
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace cb
