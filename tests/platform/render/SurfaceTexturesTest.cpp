// SurfaceTextures: the layers and their box-filtered mipmap chain, and the shipped surface list.
#include <gtest/gtest.h>

#include "platform/render/SurfaceTextures.h"
#include "platform/render/Texture.h"

namespace cb {
namespace {

// Builds layered surfaces from tiny pictures made in memory and checks the mipmap sizes, averaged
// colours, layer lookup and refusals, then looks at the shared shipped set. Solid supplies the
// one-colour opaque squares, with blue fixed at 0, wherever only size or a plain colour matters.
std::shared_ptr<Texture> Solid(int size, std::uint8_t r, std::uint8_t g) {
    std::vector<std::uint8_t> px;
    for (int i = 0; i < size * size; ++i) px.insert(px.end(), {r, g, 0, 255});
    return std::make_shared<Texture>("t", size, size, std::move(px));
}

TEST(SurfaceTextures, BuildsOneLevelPerHalvingDownToOnePixelForEveryLayer) {
    // A 4 x 4 checker of black and white columns averages to mid grey at 2 x 2 and 1 x 1.
    std::vector<std::uint8_t> stripes;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // Odd columns are white, so each 2 x 2 block holds two black and two white pixels: 510
            // / 4 = 127.5, which the check below expects as 128.
            std::uint8_t v = x % 2 ? 255 : 0;
            stripes.insert(stripes.end(), {v, v, v, 255});
        }
    auto checker = std::make_shared<Texture>("c", 4, 4, stripes);
    auto surfaces = SurfaceTextures::Build({"Stripes", "Red"}, {checker, Solid(4, 200, 0)});
    ASSERT_TRUE(surfaces);
    ASSERT_EQ(surfaces->levels().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto& level = surfaces->levels()[static_cast<std::size_t>(i)];
        EXPECT_EQ(level.size, 4 >> i);
        // Four bytes per pixel and two layers in one buffer: 128, 32 and 8 bytes for the three
        // levels.
        EXPECT_EQ(level.rgba.size(), static_cast<std::size_t>(level.size * level.size * 4 * 2));
    }
    const auto& last = surfaces->levels().back().rgba;
    EXPECT_EQ(last[0], 128) << "the stripes average to grey";
    // At 1 x 1 a layer is four bytes, so the second one starts at index 4.
    EXPECT_EQ(last[4], 200) << "the second layer keeps its own colour";
    EXPECT_EQ(surfaces->LayerOf("Red"), 1);
    EXPECT_EQ(surfaces->LayerOf("Blue"), -1);
}

TEST(SurfaceTextures, RefusesPicturesOfMixedOrNonPowerOfTwoSizes) {
    std::string error;
    EXPECT_FALSE(SurfaceTextures::Build({"A", "B"}, {Solid(4, 1, 1), Solid(8, 1, 1)}, &error));
    EXPECT_NE(error.find("B"), std::string::npos) << error;
    // Six halves to three, which has no exact half.
    EXPECT_FALSE(SurfaceTextures::Build({"A"}, {Solid(6, 1, 1)}, &error));
    EXPECT_FALSE(SurfaceTextures::Build({}, {}, &error));
}

TEST(SurfaceTextures, TheShippedListHasEveryMaterialTheScenesAreBuiltFrom) {
    auto shipped = SurfaceTextures::Shared();
    ASSERT_TRUE(shipped);
    for (const char* name : {"Brick", "Concrete", "Metal", "Wood", "Fabric", "Sand", "Water"})
        EXPECT_GE(shipped->LayerOf(name), 0) << name;
    // Must stop here when empty, since front() on an empty vector is undefined.
    ASSERT_FALSE(shipped->levels().empty());
    EXPECT_GE(shipped->levels().front().size, 128) << "detailed enough for a wall at arm's length";
}

}  // namespace
}  // namespace cb
