// The headless frame: cameras in depth order, culling by layer and frustum, draw order, world text,
// the 2D overlays, the OnGUI pass, debug lines, scenes that set renderer fields, primitive meshes.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/GUI.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Overlay2D.h"
#include "platform/render/RenderDemo.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"

namespace cb {
namespace {

// The fixture builds a world with a render system, and each test adds objects, steps the world
// once or more and reads the frame that the system recorded. A frame holds one pass per drawing
// camera, with its meshes, texts and lines, plus two 2D lists for overlays and OnGUI. Since
// nothing has to be looked at on a screen, order and culling are checked by comparing object
// names. Overlays, debug sources, materials and render settings are reached without the world, so
// tests that change the first two or the collider view have to undo it.
class Frames : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetSize(640, 480);
        RegisterRenderComponents();
        render = &world.AddSystem<RenderSystem>();
    }
    // The settings outlive a single test, and this runs even when an assertion ended the test
    // early, so the next one starts with the collider view off.
    void TearDown() override { RenderSettings::current().showColliders = false; }

    Camera* AddCamera(const char* name, float depth, Vector3 at = {0, 0, -10}) {
        GameObject* o = GameObject::Create(world, name);
        o->transform->SetPosition(at);
        Camera* c = o->AddComponent<Camera>();
        c->depth = depth;
        return c;
    }
    MeshRenderer* AddMesh(const char* name, Vector3 at, int layer = 0, Color color = Color::white()) {
        GameObject* o = GameObject::Create(world, name);
        o->layer = layer;
        o->transform->SetPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        // Every mesh gets a material of its own, so a test can alter one without touching another,
        // and its name tells whose it is.
        r->material = std::make_shared<Material>(std::string(name) + "Material", color);
        return r;
    }
    // The result refers to the system's last frame, so read what you need from it before stepping
    // again.
    const RenderFrame& Step() {
        world.Step(0.02f);
        return render->lastFrame();
    }
    static std::vector<std::string> Names(const CameraPass& pass) {
        std::vector<std::string> names;
        for (const MeshDraw& m : pass.meshes) names.push_back(m.objectName);
        return names;
    }

    World world;
    // The world owns the system; this pointer is set in SetUp and is valid as long as the world
    // is.
    RenderSystem* render = nullptr;
};

TEST_F(Frames, CamerasDrawInDepthOrderAndOnlyWhenEnabledAndActive) {
    // The cameras are added out of depth order, so creation order cannot produce the expected
    // result. The last two cover both ways to stop one: disabling the component and deactivating
    // its object.
    AddCamera("Minimap", 2);
    AddCamera("Main", -1);
    AddCamera("Weapon", 0);
    AddCamera("Off", 1)->SetEnabled(false);
    AddCamera("Hidden", 3)->gameObject->SetActive(false);
    const RenderFrame& f = Step();
    std::vector<std::string> order;
    for (const CameraPass& p : f.passes) order.push_back(p.cameraName);
    EXPECT_EQ(order, (std::vector<std::string>{"Main", "Weapon", "Minimap"}));
    EXPECT_EQ(f.width, 640);
    EXPECT_EQ(f.height, 480);
}

TEST_F(Frames, EachCameraDrawsOnlyTheLayersOfItsMask) {
    Camera* main = AddCamera("Main", 0);
    Camera* ui = AddCamera("Interface", 1);
    // The two masks complement each other: one has every bit but 5, the other bit 5 alone, so each
    // object belongs to exactly one pass.
    main->cullingMask = ~(1 << 5);
    ui->cullingMask = 1 << 5;
    ui->clearFlags = CameraClearFlags::Depth;
    AddMesh("Wall", {0, 0, 0}, 0);
    AddMesh("Button", {1, 0, 0}, 5);
    const RenderFrame& f = Step();
    EXPECT_EQ(Names(*f.FindPass("Main")), std::vector<std::string>{"Wall"});
    EXPECT_EQ(Names(*f.FindPass("Interface")), std::vector<std::string>{"Button"});
}

TEST_F(Frames, ObjectsOutsideTheViewAreCulled) {
    Camera* cam = AddCamera("Main", 0);
    // The camera stands at z = -10, so the view ends at z = 40 and the box at 45 lies wholly
    // beyond it.
    cam->farClipPlane = 50;
    AddMesh("InFront", {0, 0, 0});
    AddMesh("Behind", {0, 0, -20});
    AddMesh("FarLeft", {-100, 0, 0});
    AddMesh("BeyondFar", {0, 0, 45});
    AddMesh("Disabled", {0, 1, 0})->SetEnabled(false);
    // A big object whose centre is off screen but whose body reaches into view is kept.
    MeshRenderer* wide = AddMesh("Wide", {-12, 0, 0});
    // Stretched to 20 units, the box spans x from -22 to -2. At distance 10 a 60 degree view
    // reaches about 7.7 to each side, so the centre is outside but the right end is in view.
    // Testing centres alone would drop it.
    wide->transform->SetLocalScale({20, 1, 1});
    const RenderFrame& f = Step();
    auto names = Names(f.passes.at(0));
    // Sorting the names keeps this test independent of draw order, which the next one covers.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"InFront", "Wide"}));
}

TEST_F(Frames, OpaqueFrontToBackThenTransparentBackToFront) {
    AddCamera("Main", 0);
    AddMesh("OpaqueFar", {0, 0, 8});
    AddMesh("OpaqueNear", {0, 0, 2});
    // An alpha below 1 is enough to put a mesh among the transparent ones, without setting the
    // render mode.
    AddMesh("GlassNear", {0, 0, 1}, 0, Color(1, 1, 1, 0.5f));
    AddMesh("GlassFar", {0, 0, 6}, 0, Color(1, 1, 1, 0.5f));
    MeshRenderer* fade = AddMesh("FadeMode", {0, 0, 4});
    // This one is opaque by colour and counts as transparent by its mode alone.
    fade->material->renderMode = RenderMode::Transparent;
    const RenderFrame& f = Step();
    // Solid meshes go nearest first, z 2 then 8, so the depth test can reject hidden pixels.
    // Blended ones follow, farthest first, z 6, 4, 1, because each must mix with what is already
    // behind it.
    EXPECT_EQ(Names(f.passes.at(0)),
              (std::vector<std::string>{"OpaqueNear", "OpaqueFar", "GlassFar", "FadeMode", "GlassNear"}));
    EXPECT_EQ(f.passes.at(0).FindMesh("OpaqueNear")->material->name, "OpaqueNearMaterial");
}

TEST_F(Frames, RendererWithoutMaterialUsesTheDefault) {
    AddCamera("Main", 0);
    // A null material must not drop the mesh or crash the frame; the draw gets a shared fallback
    // instead.
    AddMesh("Plain", {0, 0, 0})->material = nullptr;
    const RenderFrame& f = Step();
    ASSERT_NE(f.passes.at(0).FindMesh("Plain"), nullptr);
    EXPECT_EQ(f.passes.at(0).FindMesh("Plain")->material->name, "Default");
}

TEST_F(Frames, NameTagsFaceTheCameraAndFollowTheMask) {
    // The camera is off to the side and tilted, so a tag that simply kept its own rotation would
    // fail the check.
    Camera* cam = AddCamera("Main", 0, {3, 2, -10});
    cam->transform->LookAt(Vector3(0, 0, 0));
    GameObject* tag = GameObject::Create(world, "Tag");
    tag->transform->SetPosition({0, 2, 0});
    auto* text = tag->AddComponent<TextMesh>();
    text->text = "Robber 3";
    text->characterSize = 0.5f;
    const RenderFrame& f = Step();
    ASSERT_EQ(f.passes.at(0).texts.size(), 1u);
    const TextDraw& d = f.passes.at(0).texts[0];
    EXPECT_EQ(d.text, "Robber 3");
    // The text plane's normal (+z) is the camera's forward: the face looks back at the camera.
    Vector3 normal = d.model.MultiplyVector({0, 0, 1}).normalized();
    Vector3 forward = cam->transform->forward();
    EXPECT_NEAR(Vector3::Dot(normal, forward), 1.0f, 1e-4f);
    // The length of the transformed x axis is the scale, and here it equals the character size of
    // 0.5.
    EXPECT_NEAR(d.model.MultiplyVector({1, 0, 0}).magnitude(), 0.5f, 1e-4f);

    cam->cullingMask = ~1;  // the tag is on layer 0
    EXPECT_TRUE(Step().passes.at(0).texts.empty());
}

// An overlay that writes its own name, so the items of the frame's list spell out the order in
// which overlays were called.
class Layer2D : public Overlay2D {
  public:
    Layer2D(int order, const char* name) : order_(order), name_(name) {}
    int overlayOrder() const override { return order_; }
    void DrawOverlay(DrawList2D& list) override { list.DrawText(Rect(0, 0, 200, 40), name_, TextStyle()); }

  private:
    int order_;
    const char* name_;
};

// Makes one boxed and one plain text from within the callback, where GUI calls have a list to draw
// into.
class LabelOnGUI : public Behaviour {
  public:
    void OnGUI() override {
        GUI::Box(Rect(10, 10, 100, 30), "Score");
        GUI::Label(Rect(10, 50, 300, 30), "Ammo 12");
    }
};

TEST_F(Frames, OverlaysDrawInOrderAndTheOnGUIPassOnTop) {
    AddCamera("Main", 0);
    // Registration takes the addresses of these locals, so each has to be unregistered before it
    // goes out of scope. They are registered in the opposite of their drawing order.
    Layer2D top(5, "Top"), bottom(-1, "Bottom");
    RegisterOverlay(&top);
    RegisterOverlay(&bottom);
    RegisterOverlay(&top);  // twice is once
    GameObject::Create(world, "Hud")->AddComponent<LabelOnGUI>();
    const RenderFrame& f = Step();
    // Each overlay writes one text, so a third item would mean that the repeated registration had
    // counted. The OnGUI texts are not here, as they go to a list of their own.
    ASSERT_EQ(f.overlay.items().size(), 2u);
    EXPECT_EQ(f.overlay.items()[0].name, "Bottom");
    EXPECT_EQ(f.overlay.items()[1].name, "Top");
    ASSERT_NE(f.gui.FindItem(DrawItem2D::Kind::Text, "Ammo 12"), nullptr);
    ASSERT_NE(f.gui.FindItem(DrawItem2D::Kind::Text, "Score"), nullptr);
    EXPECT_NE(f.gui.FindItem(DrawItem2D::Kind::Rect, ""), nullptr) << "a box without a style has a backdrop";
    UnregisterOverlay(&top);
    // After removal the very next frame leaves the overlay out, and a single unregister undoes the
    // double registration.
    EXPECT_EQ(Step().overlay.items().size(), 1u);
    UnregisterOverlay(&bottom);
}

TEST_F(Frames, GuiCallsOutsideTheOnGUIPassDrawNothing) {
    AddCamera("Main", 0);
    // No pass is running at this point, so there is no current list and the call must return
    // without drawing or saving the text for later.
    GUI::Label(Rect(0, 0, 100, 20), "stray");
    const RenderFrame& f = Step();
    EXPECT_EQ(GUI::currentList(), nullptr);
    EXPECT_EQ(f.gui.FindItem(DrawItem2D::Kind::Text, "stray"), nullptr);
}

TEST_F(Frames, DebugLinesReachTheMainCameraOnlyWhileCollidersAreShown) {
    AddCamera("Weapon", 1);
    Camera* main = AddCamera("Main", 0);
    // The tag, not depth or creation order, picks the camera that shows the lines.
    main->gameObject->tag = "MainCamera";
    DebugDraw::WireBox({0, 0, 0}, {1, 1, 1}, Quaternion::identity(), Color::green());
    EXPECT_TRUE(Step().FindPass("Main")->lines.empty()) << "nothing is collected while the view is off";
    RenderSettings::current().showColliders = true;
    DebugDraw::WireBox({0, 0, 0}, {2, 2, 2}, Quaternion::identity(), Color::green());
    const RenderFrame& f = Step();
    // A box has 12 edges. A count of 24 would mean that the box drawn while the view was off had
    // been kept.
    EXPECT_EQ(f.FindPass("Main")->lines.size(), 12u);
    EXPECT_TRUE(f.FindPass("Weapon")->lines.empty());
    EXPECT_TRUE(Step().FindPass("Main")->lines.empty()) << "lines last one frame";

    int calls = 0;
    // A source is called back for its lines while a frame is made, so it need not submit them
    // again by hand. The callback refers to a local counter and must be removed by its token
    // before that counter is gone.
    int token = DebugDraw::AddSource([&] {
        ++calls;
        DebugDraw::Line({0, 0, 0}, {1, 1, 1}, Color::red());
    });
    EXPECT_EQ(Step().FindPass("Main")->lines.size(), 1u);
    RenderSettings::current().showColliders = false;
    Step();
    // The count stays at the one call made by the earlier frame, so a costly source costs nothing
    // while the view is off.
    EXPECT_EQ(calls, 1) << "sources are not asked while the view is off";
    DebugDraw::RemoveSource(token);
    RenderSettings::current().showColliders = true;
    // The view is on again before this check, so the empty result comes from the removal and not
    // from the setting.
    EXPECT_TRUE(Step().FindPass("Main")->lines.empty());
}

TEST_F(Frames, ScenesSetCameraAndRendererFields) {
    // Scenes refer to materials by name, so this one has to be registered before the text is
    // loaded. The sign instead describes its material in place.
    Material::Register(std::make_shared<Material>("Brick", Color(0.7f, 0.3f, 0.2f)));
    std::string error;
    ASSERT_TRUE(world.LoadSceneText(R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "position": [0, 1, -10], "components": [{"type": "Camera",
        "fields": {"depth": 3, "fieldOfView": 45, "cullingMask": 3, "clearFlags": "SolidColor",
                   "backgroundColor": [0.1, 0.2, 0.3], "rect": [0, 0, 0.5, 1]}}]},
      {"name": "Wall", "components": [{"type": "MeshRenderer", "fields": {"mesh": "Cylinder", "material": "Brick"}}]},
      {"name": "Sign", "position": [2, 0, 0], "components": [{"type": "MeshRenderer",
        "fields": {"mesh": "Quad", "material": {"name": "SignFace", "color": [1, 1, 0, 0.5], "lit": false}}}]}
    ]})",
                                    "RenderScene", &error))
        << error;
    const RenderFrame& f = Step();
    ASSERT_EQ(f.passes.size(), 1u);
    const CameraPass& p = f.passes[0];
    EXPECT_EQ(p.depth, 3);
    EXPECT_EQ(p.clearFlags, CameraClearFlags::SolidColor);
    // The scene's rect is a fraction of the screen: 0.5 * 640 = 320 wide and the full 480 high.
    EXPECT_EQ(p.pixelRect, Rect(0, 0, 320, 480));
    ASSERT_NE(p.FindMesh("Wall"), nullptr);
    EXPECT_EQ(p.FindMesh("Wall")->mesh, PrimitiveType::Cylinder);
    EXPECT_EQ(p.FindMesh("Wall")->material->name, "Brick");
    ASSERT_NE(p.FindMesh("Sign"), nullptr);
    EXPECT_EQ(p.FindMesh("Sign")->material->name, "SignFace");
    EXPECT_FALSE(p.FindMesh("Sign")->material->lit);
    // The fourth colour value, 0.5, is the alpha, and it makes the material transparent without a
    // render mode being given.
    EXPECT_TRUE(p.FindMesh("Sign")->material->transparent());

    // An unknown material name makes the load fail with a message that quotes the name, rather
    // than falling back to the default as a null material does.
    EXPECT_FALSE(world.LoadSceneText(
        R"({"objects": [{"name": "W", "components": [{"type": "MeshRenderer", "fields": {"material": "Nope"}}]}]})",
        "Bad", &error));
    EXPECT_NE(error.find("no material named \"Nope\""), std::string::npos) << error;
}

TEST_F(Frames, DemoSceneDrawsItsObjectsAndItsButtonCountsClicks) {
    BuildRenderDemo(world);
    const RenderFrame& first = Step();
    ASSERT_NE(first.FindPass("Main Camera"), nullptr);
    for (const char* name : {"Floor", "Red Box", "Blue Box", "Gold Sphere", "Capsule", "Glass"})
        EXPECT_NE(first.FindPass("Main Camera")->FindMesh(name), nullptr) << name;
    EXPECT_EQ(first.FindPass("Main Camera")->texts.at(0).text, "Robber 7");
    ASSERT_NE(first.overlay.FindItem(DrawItem2D::Kind::Text, "PLAY"), nullptr);
    EXPECT_NE(first.overlay.FindItem(DrawItem2D::Kind::Sprite, "Button"), nullptr);

    float x, y, w, h;
    // The layout returns the button in the overlay's coordinates, with y measured from the top,
    // through its last four arguments.
    RenderDemoLayout::ButtonRect(640, 480, x, y, w, h);
    // The middle of the button is taken so that rounding at its edges does not matter. For the
    // mouse its y is flipped: a centre 300 pixels from the top would be 180 from the bottom.
    Vector2 inside(x + w / 2, 480.0f - (y + h / 2));  // the mouse has a bottom-left origin
    Input::SetMousePosition(inside);
    EXPECT_NE(Step().overlay.FindItem(DrawItem2D::Kind::Sprite, "ButtonGreen"), nullptr) << "hover lights it";
    // Press and release each get a frame of their own, since the button reacts to a change seen
    // between frames. The click is counted on release, when the label gains its number.
    Input::SetMouseButton(0, true);
    EXPECT_NE(Step().overlay.FindItem(DrawItem2D::Kind::Sprite, "ButtonPressed"), nullptr);
    Input::SetMouseButton(0, false);
    EXPECT_NE(Step().overlay.FindItem(DrawItem2D::Kind::Text, "PLAY (1)"), nullptr);
    // A press that starts outside the button is no click on it.
    Input::SetMousePosition(Vector2(5, 5));
    Input::SetMouseButton(0, true);
    Step();
    // The pointer moves onto the button with the mouse held down, and a frame passes before the
    // release, so the button does see it hovering there.
    Input::SetMousePosition(inside);
    Step();
    Input::SetMouseButton(0, false);
    // Still 1: where the press began decides, not where it ended.
    EXPECT_NE(Step().overlay.FindItem(DrawItem2D::Kind::Text, "PLAY (1)"), nullptr);
}

TEST(GameMaterialLibrary, SkinsBadgesAndSurfacesAreKnownByName) {
    RegisterRenderComponents();
    // Twenty skins with two parts each make 40 names, Skin_1_1 to Skin_20_2. The check for
    // Skin_21_1 below shows that a name past the end gives null and no made-up material.
    for (int n = 1; n <= 20; ++n)
        for (const char* part : {"_1", "_2"})
            EXPECT_NE(Material::Find("Skin_" + std::to_string(n) + part), nullptr);
    for (int k = 0; k < 4; ++k) {
        auto logo = Material::Find("TeamLogo_" + std::to_string(k));
        ASSERT_NE(logo, nullptr);
        ASSERT_NE(logo->mainTexture, nullptr) << "the badge picture comes from the atlas";
        // The texture's own name is compared, so four badges sharing one wrong picture would be
        // noticed.
        EXPECT_EQ(logo->mainTexture->name(), "TeamLogo_" + std::to_string(k));
    }
    EXPECT_NE(Material::Find("Skin_3_2")->color, Material::Find("Skin_4_2")->color) << "skins differ";
    EXPECT_TRUE(Material::Find("Water")->transparent());
    EXPECT_FALSE(Material::Find("Portal")->lit);
    EXPECT_EQ(Material::Find("Skin_21_1"), nullptr);
}

TEST(PrimitiveMeshes, TrianglesFaceOutwardAndBoundsMatchTheDocumentedSizes) {
    // The sizes are those of an unscaled mesh, and they are not all one unit: capsule and cylinder
    // are 2 high, the plane is 10 x 10, and plane and quad are flat along one axis.
    struct Case {
        PrimitiveType type;
        Vector3 min, max;
    } cases[] = {
        {PrimitiveType::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {PrimitiveType::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {PrimitiveType::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
        {PrimitiveType::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        const Mesh& m = PrimitiveMesh(c.type);
        SCOPED_TRACE(static_cast<int>(c.type));
        // A pointer to member selects x, y and z in turn, so the same two checks serve all three
        // axes.
        for (float Vector3::*axis : {&Vector3::x, &Vector3::y, &Vector3::z}) {
            EXPECT_NEAR(m.boundsMin.*axis, c.min.*axis, 1e-4f);
            EXPECT_NEAR(m.boundsMax.*axis, c.max.*axis, 1e-4f);
        }
        // Whole triangles are required before the loop, which reads three indices at a time. An
        // empty mesh is refused as well, since it would pass the loop without a check.
        ASSERT_EQ(m.indices.size() % 3, 0u);
        ASSERT_FALSE(m.indices.empty());
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                             &d = m.vertices[m.indices[i + 2]];
            // The cross product's direction depends on the order of the corners. A positive dot
            // product with the summed vertex normals means that the winding and the normals point
            // to the same side; swapping two corners would flip the sign.
            Vector3 face = Vector3::Cross(b.position - a.position, d.position - a.position);
            // Where corners meet in one point the triangle has next to no area, so its cross
            // product has no usable direction.
            if (face.sqrMagnitude() < 1e-12f) continue;  // a pole's sliver
            EXPECT_GT(Vector3::Dot(face, a.normal + b.normal + d.normal), 0.0f) << "triangle " << i / 3;
        }
    }
}

}  // namespace
}  // namespace cb
