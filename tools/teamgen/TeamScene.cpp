// The team battle arenas and the local soldier. Four yards of 60 x 60 share the spawn sides (Cop
// south, z < 0; Robber north) and differ in their cover: crates, container rows, city blocks, a
// walled court. Maps 3..6 use them in order and 7..10 again with their own colours.
#include <string>
#include <utility>
#include <vector>

#include "TeamScene.h"
#include "scenekit/Hud.h"

namespace teamgen {
namespace {

constexpr int kWorldMask = ~((1 << kMenuLayer) | (1 << kUiLayer) | (1 << kStickLayer));

struct Palette {
    Rgba sky, ground, wall, cover, accent;
};

// One colour set per map number 3..10.
Palette PaletteFor(int number) {
    static const Palette kPalettes[] = {
        {{0.62, 0.74, 0.88}, {0.52, 0.50, 0.40}, {0.58, 0.52, 0.46}, {0.55, 0.40, 0.25}, {0.9, 0.35, 0.2}},
        {{0.70, 0.80, 0.90}, {0.35, 0.38, 0.42}, {0.40, 0.44, 0.50}, {0.75, 0.30, 0.20}, {0.2, 0.6, 0.9}},
        {{0.80, 0.70, 0.60}, {0.38, 0.36, 0.35}, {0.55, 0.50, 0.48}, {0.62, 0.60, 0.55}, {0.9, 0.7, 0.2}},
        {{0.55, 0.68, 0.80}, {0.46, 0.52, 0.34}, {0.66, 0.60, 0.50}, {0.50, 0.46, 0.40}, {0.3, 0.8, 0.4}},
        {{0.85, 0.78, 0.65}, {0.70, 0.62, 0.44}, {0.62, 0.56, 0.48}, {0.48, 0.36, 0.28}, {0.9, 0.4, 0.3}},
        {{0.50, 0.58, 0.72}, {0.30, 0.33, 0.36}, {0.36, 0.40, 0.46}, {0.25, 0.45, 0.55}, {0.9, 0.5, 0.2}},
        {{0.72, 0.62, 0.70}, {0.42, 0.40, 0.44}, {0.60, 0.52, 0.56}, {0.70, 0.68, 0.62}, {0.3, 0.6, 0.95}},
        {{0.66, 0.78, 0.74}, {0.40, 0.48, 0.40}, {0.54, 0.58, 0.50}, {0.58, 0.44, 0.30}, {0.95, 0.8, 0.3}},
    };
    return kPalettes[(number - 3) % 8];
}

struct BlockSpec {
    double x, z, w, h, d;
    bool tall;  // tall blocks take the wall colour
};

// Cover of the four arenas. The rows |z| >= 20 stay open: the spawn points are there.
std::vector<BlockSpec> CoverOf(int arena) {
    switch (arena) {
        case 0:  // the yard: scattered crates
            return {{-12, 4, 3, 2, 3, false},    {10, -3, 3, 2, 3, false},   {0, 12, 3, 2, 3, false},
                    {-4, -12, 3, 2, 3, false},   {18, 12, 3, 2, 3, false},   {-20, -10, 3, 2, 3, false},
                    {22, -12, 2, 1.2, 2, false}, {-22, 10, 2, 1.2, 2, false}};
        case 1:  // the docks: rows of long containers with gaps to run through
            return {{-16, -8, 12, 2.6, 2.6, false}, {8, -8, 12, 2.6, 2.6, false},
                    {-8, 0, 12, 2.6, 2.6, true},    {16, 0, 12, 2.6, 2.6, true},
                    {-16, 8, 12, 2.6, 2.6, false},  {8, 8, 12, 2.6, 2.6, false},
                    {0, -15, 2, 1.2, 2, false},     {0, 15, 2, 1.2, 2, false}};
        case 2:  // the streets: four city blocks around a crossing, parked cars in the streets
            return {{-15, -9, 14, 6, 10, true}, {15, -9, 14, 6, 10, true},  {-15, 9, 14, 6, 10, true},
                    {15, 9, 14, 6, 10, true},   {-3, -6, 4, 1.4, 2, false}, {3, 6, 4, 1.4, 2, false},
                    {0, 0, 2, 1.2, 2, false}};
        default:  // the court: a walled square in the middle with four gates and pillars around it
            return {{-6, -8, 8, 3, 1, true},       {6, -8, 8, 3, 1, true},       {-6, 8, 8, 3, 1, true},
                    {6, 8, 8, 3, 1, true},         {-8, 0, 1, 3, 10, true},      {8, 0, 1, 3, 10, true},
                    {-18, -14, 1.6, 4, 1.6, true}, {18, -14, 1.6, 4, 1.6, true}, {-18, 14, 1.6, 4, 1.6, true},
                    {18, 14, 1.6, 4, 1.6, true},   {0, 0, 2.4, 1.2, 2.4, false}};
    }
}

const char* ArenaName(int arena) {
    static const char* kNames[] = {"Yard", "Docks", "Streets", "Court"};
    return kNames[arena];
}

Node Block(const std::string& name, const std::string& tag, double x, double y, double z, double w, double h,
           double d, const Rgba& color) {
    Node n(name);
    n.Tag(tag).At(x, y, z).Scale(w, h, d).Mesh("Box", name + "Mat", color).Box();
    return n;
}

Node Arena(int arena, const Palette& p) {
    Node root(std::string("Arena") + ArenaName(arena));
    root.Child(Block("Ground", "City", 0, -0.5, 0, 64, 1, 64, p.ground));
    root.Child(Block("WallNorth", "City", 0, 2, 31, 62, 4, 1, p.wall));
    root.Child(Block("WallSouth", "City", 0, 2, -31, 62, 4, 1, p.wall));
    root.Child(Block("WallEast", "City", 31, 2, 0, 1, 4, 62, p.wall));
    root.Child(Block("WallWest", "City", -31, 2, 0, 1, 4, 62, p.wall));
    // The sides' marks on the ground: blue behind the cops, red behind the robbers.
    root.Child(Block("CopSide", "City", 0, 0.01, -26, 40, 0.02, 6, {0.25, 0.40, 0.70}));
    root.Child(Block("RobberSide", "City", 0, 0.01, 26, 40, 0.02, 6, {0.70, 0.28, 0.22}));
    int i = 1;
    for (const BlockSpec& b : CoverOf(arena))
        root.Child(Block("Cover" + std::to_string(i++), "City2", b.x, b.h / 2, b.z, b.w, b.h, b.d,
                         b.tall ? p.wall : p.cover));
    return root;
}

Node Sun(int number) {
    Node sun("Sun");
    sun.At(0, 40, -20)
        .Euler(50 + number, 20 + 9 * number, 0)
        .Component("Light", Fields({{"color", Color({1.0, 0.95, 0.85})}, {"intensity", Json(1.15)}}));
    return sun;
}

// "Spawn_1", "Spawn_2" for the cops, "Spawn_3", "Spawn_4" for the robbers, "Spawn_5" in the middle
// of the west side.
Node Spawns() {
    const double xz[5][2] = {{-8, -25}, {8, -25}, {-8, 25}, {8, 25}, {-26, 0}};
    Node n("SpawnPoints");
    for (int i = 0; i < 5; ++i) {
        Node point("Spawn_" + std::to_string(i + 1));
        point.At(xz[i][0], 1.1, xz[i][1]);
        n.Child(std::move(point));
    }
    return n;
}

Node Sound(const std::string& name, const std::string& clip) {
    Node n(name);
    n.Sound(clip);
    return n;
}

// The guns in hand, one shown at a time by the gun component; the muzzle and its flash in front.
Node SoldierGun() {
    Node gun("Gun");
    gun.At(0.2, -0.17, 0.5).Component("Gun").Component("TeamGun").Sound("gun_fire");
    // Each gun: a barrel and slide along +z and a grip below its back end, in gun steel.
    struct Model {
        const char* name;
        double length, height;
        Rgba color;
    };
    const Model models[] = {{"Deagle", 0.16, 0.032, {0.55, 0.57, 0.60}},
                            {"MP5KA4", 0.30, 0.04, {0.20, 0.21, 0.22}},
                            {"STW-25", 0.36, 0.04, {0.30, 0.27, 0.22}},
                            {"M87T", 0.50, 0.035, {0.33, 0.30, 0.25}}};
    for (const Model& m : models) {
        Node model(m.name);
        Node slide("Slide");
        slide.At(0, 0, m.length / 2 - 0.05)
            .Scale(0.028, m.height, m.length)
            .Mesh("Box", std::string("Gun") + m.name, m.color, false);
        Node grip("Grip");
        grip.At(0, -0.045, -0.02)
            .Euler(15, 0, 0)
            .Scale(0.026, 0.07, 0.035)
            .Mesh("Box", "GunGrip", {0.12, 0.10, 0.09}, false);
        model.Child(std::move(slide));
        model.Child(std::move(grip));
        gun.Child(std::move(model));
    }
    Node muzzle("FirePoint");
    muzzle.At(0, 0.01, 0.16);
    gun.Child(std::move(muzzle));
    Node flash("MuzzleFlash");
    flash.At(0, 0.01, 0.2).Scale(0.06, 0.06, 0.06).FlatMesh("Sphere", "MuzzleFlash", {1.0, 0.85, 0.3}, false);
    gun.Child(std::move(flash));
    Node rocket("qiang_5_1");
    rocket.Scale(0.04, 0.04, 0.2).Mesh("Box", "Rocket", {0.3, 0.35, 0.25}, false);
    gun.Child(std::move(rocket));
    Node grenade("qiang_6");
    grenade.Scale(0.06, 0.06, 0.06).Mesh("Sphere", "Grenade", {0.25, 0.3, 0.2}, false);
    gun.Child(std::move(grenade));
    return gun;
}

Node Soldier(const Palette& p) {
    Node player("ExampleCharacter");
    player.Tag("Player").At(0, 1.1, -25);
    player.Component("CharacterController", Fields({{"radius", Json(0.4)}, {"height", Json(1.8)}}));
    player.Component("PlayerLogic");
    player.Component("JoyStickController");
    player.Component("Sliderotate",
                     Fields({{"axes", Json("MouseXAndY")}, {"cameratransform", Json("LookObject")}}));
    Node body("Body");
    body.Scale(0.8, 0.9, 0.8).Mesh("Capsule", "SoldierBody", {0.25, 0.35, 0.6});
    player.Child(std::move(body));
    Node look("LookObject");
    look.Tag("LookObject").At(0, 0.7, 0);
    Node cam = hud::SoldierCamera(p.sky, kWorldMask);
    // Lit while the avatars report fire; the avatars switch it off when they are made.
    Node onFire("IsFireOnline");
    onFire.At(-0.42, 0.23, 0.6).Scale(0.03, 0.03, 1).Overlay("FireMark", {1.0, 0.6, 0.2, 0.9});
    cam.Child(std::move(onFire));
    cam.Child(SoldierGun());
    look.Child(std::move(cam));
    player.Child(std::move(look));
    return player;
}

Node Controller() {
    Node game("GameController");
    game.Component("Game");
    return game;
}

// The panel director: opens and closes the chat panel and raises the lines sent from it, which the
// battle controller broadcasts.
Node PanelDirector() {
    Node director("UIMenuDirector");
    director.Component("UIMenuDirector").Component("UIMenuDirectorExt");
    return director;
}

Node Session(const TeamMap& map) {
    Node manager("MultiplayerManager");
    manager.Component("WVTMultiplayerManager",
                      Fields({{"copAvatarTemplate", Json("CopSoldier")},
                              {"robberAvatarTemplate", Json("RobberSoldier")},
                              {"myPlayerCharacterBody", Json("ExampleCharacter")},
                              {"myPlayerCharacterGun", Json("ExampleCharacter/LookObject")},
                              {"mLobbyPanel", Json("UI Root/Panel(Lobby)")},
                              {"multiplayerMode", Json(map.relay ? "CloudOnline" : "LocalWiFi")}}));
    if (!map.relay) manager.Component("TeamPeerLink");
    return manager;
}

}  // namespace

Json TeamScene(const TeamMap& map) {
    const Palette p = PaletteFor(map.number);
    const int arena = (map.number - 3) % 4;
    Json objects = Json::Array();
    objects.Push(Sun(map.number).Take());
    objects.Push(Arena(arena, p).Take());
    objects.Push(Spawns().Take());
    objects.Push(Sound("EnemyDieAudio", "enemy_die").Take());
    objects.Push(Sound("BulletHitAudio", "bullet_hit").Take());
    objects.Push(Sound("PlayerFoot", "footstep").Take());
    objects.Push(Controller().Take());
    objects.Push(PanelDirector().Take());
    objects.Push(Soldier(p).Take());
    objects.Push(Session(map).Take());
    objects.Push(InGameMenu(map, p.accent).Take());
    objects.Push(BattleScreen(map).Take());
    // Not moved inwards on a notched screen: its wide touch area would then cover the chat panel's
    // first phrase.
    objects.Push(hud::Joystick(kStickLayer, false).Take());
    Json scene = Json::Object();
    scene.Set("scene", map.SceneName());
    scene.Set("objects", std::move(objects));
    return scene;
}

}  // namespace teamgen
