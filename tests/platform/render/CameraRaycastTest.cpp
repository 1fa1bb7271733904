// A camera's screen rays fed to the physics ray casts: a tap on a box's picture hits that box.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"

namespace cb {
namespace {

// Two unit-level objects are placed left and right of a tilted camera, each centre is projected to
// a screen point, and the ray built back from that point is cast into the physics world. The first
// hit must be the same object, so projection, ray building and colliders have to agree on one
// space.
TEST(CameraRaycast, TheRayThroughAnObjectsScreenPointHitsIt) {
    World world;
    Screen::SetSize(1280, 720);
    GameObject* camObject = GameObject::Create(world, "Cam");
    camObject->transform->SetPosition({2, 3, -8});
    camObject->transform->LookAt(Vector3(0, 0, 0));
    Camera* cam = camObject->AddComponent<Camera>();
    GameObject* left = GameObject::Create(world, "Left");
    left->transform->SetPosition({-3, 0.5f, 0});
    left->AddComponent<BoxCollider>();
    GameObject* right = GameObject::Create(world, "Right");
    right->transform->SetPosition({3, 0.5f, 1});
    right->AddComponent<BoxCollider>();
    world.Step(0.02f);

    // Perspective rays fan out from the eye while orthographic rays run parallel, so each mode
    // takes its own path through the ray code.
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        for (GameObject* target : {left, right}) {
            Vector3 screen = cam->WorldToScreenPoint(target->transform->position());
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay(screen), hit)) << target->name << ortho;
            EXPECT_EQ(hit.gameObject, target);
        }
        // The sky between them hits nothing.
        RaycastHit none;
        // Screen y grows upward, so 710 of 720 is ten pixels below the top edge, above both boxes.
        EXPECT_FALSE(Physics::Raycast(cam->ScreenPointToRay({640, 710, 0}), none));
    }
}

}  // namespace
}  // namespace cb
