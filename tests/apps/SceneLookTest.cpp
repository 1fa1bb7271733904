// Every shipped scene as a person sees it: solid surfaces carry a surface picture, and the markers
// that only the level's logic uses are not drawn.
#include <gtest/gtest.h>

#include <string>

#include "Client.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshRenderer.h"

namespace cb {
namespace {

class ShippedSceneLook : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        Prefs::UseMemory();
        Input::Reset();
        Screen::SetSize(1280, 720);
        client::RegisterGameTypes();
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow(GetParam(), &error)) << error;
    }
    void TearDown() override {
        world.Clear();
        Prefs::Close();
    }
    World world;
};

TEST_P(ShippedSceneLook, SolidSurfacesAreTexturedAndLogicMarkersAreInvisible) {
    int solid = 0;
    for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
        GameObject* o = r->gameObject;
        EXPECT_NE(o->name, "Pad") << "a spawn or battle position is drawn on the floor";
        auto* box = o->GetComponent<BoxCollider>();
        // The world layer only: the 3D buttons of a menu layer are interface, not surfaces.
        if (!box || box->isTrigger || o->layer != 0 || !r->sharedMaterial()->lit) continue;
        ++solid;
        EXPECT_FALSE(r->sharedMaterial()->surface.empty())
            << o->name << " (" << r->sharedMaterial()->name << ") is a plain colour";
    }
    EXPECT_GT(solid, 5) << "the scene has walls and floors";
}

INSTANTIATE_TEST_SUITE_P(Scenes, ShippedSceneLook,
                         ::testing::Values("ZTScene1_1", "ZTScene2_1", "ZTScene1", "FreeRun", "FreeRun2"));

}  // namespace
}  // namespace cb
