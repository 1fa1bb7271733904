// Layout of the free-run arena: a walled yard 60 x 60 with cover blocks and low walls, the friendly
// side south (z < 0), the enemy side north. Bots walk its navigation mesh around the cover.
#include "FreeRun.h"

#include <string>
#include <utility>

#include "scenekit/ChatPanel.h"
#include "scenekit/Hud.h"
#include "scenekit/Humanoid.h"
#include "scenekit/Node.h"
#include "scenekit/Ui.h"

namespace freerungen {
namespace {

constexpr int kMenuLayer = 8;
constexpr int kUiLayer = 5;
constexpr int kStickLayer = 30;
// The game-over panel: drawn by a camera of its own over the touch stick's.
constexpr int kOverLayer = 6;
constexpr int kWorldMask = ~((1 << kMenuLayer) | (1 << kUiLayer) | (1 << kOverLayer) | (1 << kStickLayer));

// Surface pictures (tools/texgen) of the ground, the walls and the cover blocks.
struct Surfaces {
    const char *ground, *wall, *cover;
};

struct Palette {
    Rgba sky, ground, wall, cover, accent;
    Surfaces surfaces;
};

Palette PaletteFor(const std::string& sceneName) {
    if (sceneName == "FreeRun2")
        return {{0.55, 0.70, 0.88}, {0.62, 0.72, 0.50}, {0.95, 0.88, 0.80},
                {0.85, 0.66, 0.46}, {0.2, 0.5, 0.9},    {"Grass", "Brick", "Wood"}};
    return {{0.78, 0.72, 0.60}, {0.95, 0.88, 0.72}, {0.90, 0.84, 0.76},
            {0.62, 0.70, 0.62}, {0.9, 0.35, 0.2},   {"Sand", "Concrete", "Metal"}};
}

Node Block(const std::string& name, const std::string& tag, double x, double y, double z, double w, double h,
           double d, const Rgba& color, const char* surface, double tiling) {
    Node n(name);
    n.Tag(tag).At(x, y, z).Scale(w, h, d).Mesh("Box", name + "Mat", color).Surface(surface, tiling).Box();
    return n;
}

Node Arena(const Palette& p) {
    Node arena("Arena");
    const Surfaces& s = p.surfaces;
    arena.Child(Block("Ground", "City", 0, -0.5, 0, 64, 1, 64, p.ground, s.ground, 0.25));
    arena.Child(Block("WallNorth", "City", 0, 2, 31, 62, 4, 1, p.wall, s.wall, 0.4));
    arena.Child(Block("WallSouth", "City", 0, 2, -31, 62, 4, 1, p.wall, s.wall, 0.4));
    arena.Child(Block("WallEast", "City", 31, 2, 0, 1, 4, 62, p.wall, s.wall, 0.4));
    arena.Child(Block("WallWest", "City", -31, 2, 0, 1, 4, 62, p.wall, s.wall, 0.4));
    const double cover[][3] = {{-12, 0, 4},  {10, 0, -3}, {0, 0, 12},
                               {-4, 0, -12}, {18, 0, 14}, {-20, 0, -16}};
    int i = 1;
    for (const auto& c : cover)
        arena.Child(
            Block("Cover" + std::to_string(i++), "City2", c[0], 1, c[2], 3, 2, 3, p.cover, s.cover, 0.67));
    return arena;
}

Node Sun() {
    Node sun("Sun");
    sun.At(0, 40, -20)
        .Euler(55, 25, 0)
        .Component("Light", Fields({{"color", Color({1.0, 0.95, 0.85})}, {"intensity", Json(1.15)}}));
    return sun;
}

Node Points(const std::string& root, const std::string& prefix, const double (*xz)[2], int count, double y) {
    Node n(root);
    for (int i = 0; i < count; ++i) {
        Node point(prefix + std::to_string(i + 1));
        point.At(xz[i][0], y, xz[i][1]);
        n.Child(std::move(point));
    }
    return n;
}

Node Sound(const std::string& name, const std::string& clip) {
    Node n(name);
    n.Sound(clip);
    return n;
}

// Marks only the minimap camera draws (soldiers as dots, the drop places).
constexpr int kMapLayer = 9;

// A bright disc above a soldier, seen by the minimap camera only.
Node MapMark(const std::string& material, const Rgba& color) {
    Node mark("MapMark");
    mark.Layer(kMapLayer).At(0, 4, 0).Scale(2.4, 0.05, 2.4).FlatMesh("Cylinder", material, color);
    return mark;
}

Node Soldier(const Palette& p) {
    Node player("ExampleCharacter");
    player.Tag("Player").At(0, 1.1, -24);
    player.Component("CharacterController", Fields({{"radius", Json(0.4)}, {"height", Json(1.8)}}));
    player.Component("PlayerLogic");
    player.Component("JoyStickController");
    // Looking around: swipes on the right of the screen, the right mouse button on a desktop.
    player.Component("Sliderotate");
    // The soldier's own health bar, under the kill count where the top-left corner's health, lives
    // and minimap leave it room; no name over its own head.
    player.Component("BloodScript", Fields({{"rec_x", Json(600)}, {"rec_y", Json(64)}}));
    // Seen from inside in the first person, the capsule's faces turn away: only its shadow shows.
    Node body("Body");
    body.Scale(0.8, 0.9, 0.8).Mesh("Capsule", "SoldierBody", {0.25, 0.35, 0.6});
    player.Child(std::move(body));
    Node aim("PlayerPosition");
    aim.At(0, 0.5, 0);
    player.Child(std::move(aim));
    Node target("TargetPosition");
    target.At(0, 0.5, 0);
    player.Child(std::move(target));

    Node look("LookObject");
    look.Tag("LookObject").At(0, 0.7, 0);
    Node cam = scenekit::hud::SoldierCamera(p.sky, kWorldMask & ~(1 << kMapLayer));
    Node gun("Gun");
    gun.At(0.24, -0.2, 0.6).Component("Gun").Component("FreeRunGun");
    // The launcher's rocket and the grenade belong to guns not in hand at the start: hidden.
    Node rocket("qiang_5_1");
    rocket.At(0, 0.05, 0.2).Scale(0.04, 0.04, 0.2).Mesh("Box", "Rocket", {0.3, 0.35, 0.25}, false);
    Node grenade("qiang_6");
    grenade.At(-0.1, 0, 0.1).Scale(0.06, 0.06, 0.06).Mesh("Sphere", "Grenade", {0.25, 0.3, 0.2}, false);
    Node pistol("Deagle");
    pistol.Scale(0.035, 0.06, 0.22).Mesh("Box", "Pistol", {0.15, 0.15, 0.17});
    gun.Child(std::move(pistol));
    gun.Child(std::move(rocket));
    gun.Child(std::move(grenade));
    cam.Child(std::move(gun));
    look.Child(std::move(cam));
    player.Child(std::move(look));
    player.Child(MapMark("SoldierMark", {0.2, 1.0, 0.3}));
    return player;
}

// The in-game menu layer: its camera casts the touches at the fire button (a 3D collider on the
// menu layer), which sits at the lower right of its view.
Node InGameMenu(const Palette& p) {
    Node fire = scenekit::hud::FireButton(kMenuLayer);
    // The atlas's fire button picture on the disc's face, unlit so it reads like the other buttons.
    Json face = Json::Object();
    face.Set("name", "FireButtonFace");
    face.Set("color", Color({1, 1, 1}));
    face.Set("texture", "FireButton");
    face.Set("lit", false);
    fire.Component("MeshRenderer", Fields({{"mesh", Json("Cylinder")}, {"material", std::move(face)}})).Box();
    (void)p;
    return scenekit::hud::InGameMenu("InGameMenu", kMenuLayer, std::move(fire));
}

using ui::At;
using ui::TextFields;

// Four bars round the screen's centre, where the pistol's shots go; a dark edge keeps them readable
// over the bright ground and the sky.
Node Crosshair() {
    Node cross = At("Crosshair", 0, 0);
    const double gap = 9, length = 12, thick = 2;
    const double bars[4][4] = {{0, gap + length / 2, thick, length},
                               {0, -gap - length / 2, thick, length},
                               {gap + length / 2, 0, length, thick},
                               {-gap - length / 2, 0, length, thick}};
    int i = 0;
    for (const auto& b : bars) {
        for (int edge = 0; edge < 2; ++edge) {
            Node bar = At("Bar" + std::to_string(i) + (edge ? "" : "Edge"), b[0], b[1]);
            bar.Component("UISprite",
                          Fields({{"spriteName", Json("White")},
                                  {"width", Json(b[2] + (edge ? 0 : 2))},
                                  {"height", Json(b[3] + (edge ? 0 : 2))},
                                  {"depth", Json(8 + edge)},
                                  {"color", Color(edge ? Rgba{1, 1, 1, 0.95} : Rgba{0, 0, 0, 0.5})}}));
            cross.Child(std::move(bar));
        }
        ++i;
    }
    return cross;
}

// The look sensitivity, between the kill count and the coins (the soldier's own health bar is
// drawn at fixed pixels left of the middle): the slider tells the soldier's swipe look
// (OnSliderChange, which stores it) and shows the stored value.
Node LookSlider() {
    Node look = At("LookSensitivity", 300, 318);
    Node caption = At("Caption", -90, 0);
    Json c = TextFields("Look", ui::kWhite, 20, 70, 4);
    c.Set("pivot", "Right");
    caption.Component("UILabel", std::move(c));
    look.Child(std::move(caption));
    const double width = 150;
    Node slider = At("Slider", 0, 0);
    slider
        .Component("UISprite", Fields({{"spriteName", Json("SliderTrack")},
                                       {"width", Json(width)},
                                       {"height", Json(16)},
                                       {"depth", Json(3)}}))
        .Component("UICollider")
        .Component("UISlider", Fields({{"foreground", Json("UI Root/LookSensitivity/Slider/Fill")},
                                       {"thumb", Json("UI Root/LookSensitivity/Slider/Thumb")},
                                       {"eventReceiver", Json("ExampleCharacter")},
                                       {"functionName", Json("OnSliderChange")}}))
        .Component("SensitivitySliderInit");
    Node fill = At("Fill", 0, 0);
    fill.Component("UISprite", Fields({{"spriteName", Json("SliderFill")},
                                       {"width", Json(width)},
                                       {"height", Json(16)},
                                       {"depth", Json(4)},
                                       {"type", Json("Filled")}}));
    slider.Child(std::move(fill));
    Node thumb = At("Thumb", 0, 0);
    thumb.Component("UISprite", Fields({{"spriteName", Json("SliderThumb")},
                                        {"width", Json(30)},
                                        {"height", Json(30)},
                                        {"depth", Json(5)}}));
    slider.Child(std::move(thumb));
    look.Child(std::move(slider));
    return look;
}

// Shown by the panel director when the last life is gone (GameOverEvent): a dimmed screen that
// takes every press, and the ways on: the same arena again, or the menu. The panel stays active so
// the director finds it by name; its children are what it shows and hides.
Node GameOverPanel() {
    Node panel = ui::Panel("Panel(GameOver)", 10);
    Node dim = ui::Sprite("Dim", 0, 0, "White", 2600, 1400, 0, {0.0, 0.0, 0.0, 0.6});
    dim.Component("UICollider");
    panel.Child(std::move(dim.Active(false)));
    panel.Child(
        std::move(ui::Label("Label", 0, 60, "Game Over", {1.0, 0.3, 0.25}, 96, 1000, 4).Active(false)));
    panel.Child(std::move(ui::Label("Line", 0, -30, "No lives left", ui::kWhite, 28, 1000, 4).Active(false)));
    Node again = ui::NamedButton("Button(Restart)", -130, -140, 220, 64, "Play again", "UIButtonEventKit",
                                 "Restart", 24, "ButtonGreen");
    panel.Child(std::move(again.Active(false)));
    Node menu = ui::NamedButton("Button(Mainmenu)", 130, -140, 220, 64, "Main Menu", "UIButtonEventKit",
                                "Mainmenu", 24, "ButtonNull_2");
    panel.Child(std::move(menu.Active(false)));
    return panel;
}

// The panel director: shows the game-over panel and runs its buttons.
Node PanelDirector() {
    Node director("UIMenuDirector");
    director.Component("UIMenuDirector").Component("UIMenuDirectorExt");
    return director;
}

Node Hud() {
    Node root = ui::AdaptedRoot("UI Root");
    root.Component("GunInfoHud");
    root.Child(scenekit::hud::BattleHud());
    Node seconds = At("Seconds", 0, 60);
    seconds.Component("UILabel", TextFields("", {1.0, 0.9, 0.3}, 64, 200, 4));
    root.Child(std::move(seconds));
    Node bullets = At("Bullets", 520, -300);
    bullets.Tag(scenekit::hud::kBottomRight);
    bullets.Component("UILabel", TextFields("7 | 35", ui::kWhite, 28, 200, 4));
    root.Child(std::move(bullets));
    Node gun = At("SwitchButtonBackground", 520, -240);
    gun.Tag(scenekit::hud::kBottomRight);
    gun.Component("UISprite", Fields({{"spriteName", Json("Deagle")},
                                      {"width", Json(160)},
                                      {"height", Json(70)},
                                      {"depth", Json(3)}}));
    root.Child(std::move(gun));
    root.Child(scenekit::hud::DamageFlash());
    root.Child(Crosshair());
    root.Child(LookSlider());
    Node over = GameOverPanel();
    over.LayerAll(kOverLayer);
    root.Child(std::move(over));
    root.Child(ui::Camera("GameOverCamera", 11, 1 << kOverLayer));
    return root;
}

Node Controller() {
    Node game("GameController");
    game.Component("Game", Fields({{"enemyBot1", Json("Enemy1")},
                                   {"enemyBot2", Json("Enemy2")},
                                   {"enemyBot3", Json("Enemy3")},
                                   {"enemyBot4", Json("Enemy4")},
                                   {"friendBot", Json("Friend")}}));
    return game;
}

const Rgba kBotColors[] = {
    {0.2, 0.55, 0.95}, {0.85, 0.2, 0.2}, {0.9, 0.55, 0.15}, {0.6, 0.25, 0.7}, {0.35, 0.3, 0.3}};

// Walls across the middle of the yard: the two sides cannot see each other down the centre, so
// the bots walk round them to get a shot.
Node LowWalls(const Palette& p) {
    Node arena("LowWalls");
    const double walls[][4] = {
        {0, 0, 10, 1}, {-17, 9, 1, 7}, {16, -10, 1, 7}, {-9, -14, 7, 1}, {9, 14, 7, 1}};
    int i = 1;
    for (const auto& w : walls) {
        const std::string name = "LowWall" + std::to_string(i++);
        Node wall(name);
        wall.Tag("City")
            .At(w[0], 1.25, w[1])
            .Scale(w[2], 2.5, w[3])
            .Mesh("Box", name + "Mat", p.wall)
            .Surface(p.surfaces.wall, 0.4)
            .Box();
        arena.Child(std::move(wall));
    }
    return arena;
}

// The soldier's spawn points, along the south wall, each in a shelter open only toward that wall:
// no bot spawn point sees a soldier arriving there, so the bots must walk round into the lane
// behind to get a shot, and he walks out through it to fight. The walls are as high as the cover
// blocks, over the soldier's eyes: one who could see and shoot over them while the bots' shots
// (at his middle) stopped in them would never have to leave. The lane is 2 wide: narrower, the
// bots crowd at the shelters' corners, where a bot's eyes see the soldier but its gun, held to
// the right, hits the wall.
constexpr double kSpawnZ = -27.5;
const double kSpawnX[5] = {-12, 12, -24, 24, 0};

Node SpawnShelters(const Palette& p) {
    Node root("SpawnCover");
    constexpr double kHeight = 2.0, kThick = 0.6, kHalfWidth = 3.5;
    // Front: 1.5 ahead of the point; sides from the front back to 1 behind it, 2 short of the
    // south wall's inner face (-30.5).
    constexpr double kFrontZ = kSpawnZ + 1.5, kBackZ = kSpawnZ - 1.0;
    const double sideLength = kFrontZ - kBackZ;
    for (int i = 0; i < 5; ++i) {
        const double x = kSpawnX[i];
        const std::string name = "Shelter" + std::to_string(i + 1);
        struct Piece {
            const char* part;
            double x, z, w, d;
        } const pieces[] = {{"Front", x, kFrontZ, 2 * kHalfWidth + kThick, kThick},
                            {"West", x - kHalfWidth, kFrontZ - sideLength / 2, kThick, sideLength},
                            {"East", x + kHalfWidth, kFrontZ - sideLength / 2, kThick, sideLength}};
        for (const Piece& piece : pieces) {
            const std::string part = name + piece.part;
            Node wall(part);
            wall.Tag("City")
                .At(piece.x, kHeight / 2, piece.z)
                .Scale(piece.w, kHeight, piece.d)
                .Mesh("Box", "SpawnCoverMat", p.wall)
                .Surface(p.surfaces.wall, 0.4)
                .Box();
            root.Child(std::move(wall));
        }
    }
    return root;
}

// The four ammunition drop places, each a pad that turns slowly, and the dropper.
Node PropPlaces(const Palette& p) {
    Node root("PropBullet");
    const double places[4][2] = {{-22, 0}, {22, 2}, {-2, -16}, {3, 15}};
    for (int i = 0; i < 4; ++i) {
        Node place(std::to_string(i + 1));
        place.At(places[i][0], 0, places[i][1]);
        Node pad("Pad");
        pad.At(0, 0.02, 0).Component("CameraRotation");
        Node disc("Disc");
        disc.Scale(1.6, 0.02, 1.6).Mesh("Cylinder", "DropPad", {0.25, 0.28, 0.22});
        pad.Child(std::move(disc));
        Node stripe("Stripe");
        stripe.At(0, 0.03, 0).Scale(1.5, 0.02, 0.2).Mesh("Box", "DropPadStripe", p.accent);
        pad.Child(std::move(stripe));
        place.Child(std::move(pad));
        Node mark("MapMark");
        mark.Layer(kMapLayer)
            .At(0, 3.5, 0)
            .Scale(1.2, 0.05, 1.2)
            .FlatMesh("Cylinder", "DropMark", {1.0, 0.85, 0.2});
        place.Child(std::move(mark));
        Node position("PropBulletPosition");
        position.At(0, 0.6, 0);
        place.Child(std::move(position));
        root.Child(std::move(place));
    }
    root.Component("PropLogic", Fields({{"goPropBullet", Json("PropBulletBox")}}));
    return root;
}

// The minimap: a second camera in the top-left corner, over the main view and under the menus,
// following the soldier from high behind; it draws the map marks the main camera leaves out.
Node MiniMapCamera() {
    Node cam("MiniMapCamera");
    cam.At(0, 45, -31)
        .Component("Camera", Fields({{"clearFlags", Json("SolidColor")},
                                     {"backgroundColor", Color({0.08, 0.1, 0.12})},
                                     {"fieldOfView", Json(60.0)},
                                     {"farClipPlane", Json(200.0)},
                                     {"depth", Json(1.0)},
                                     {"rect", Json::Numbers({0.012, 0.6, 0.21, 0.37})},
                                     {"cullingMask", Json(kWorldMask)}}))
        .Component("MiniMap", Fields({{"target", Json("ExampleCharacter")},
                                      {"walkDistance", Json(6.0)},
                                      {"height", Json(44.0)}}));
    return cam;
}

// The navigation mesh of the yard, built from the arena's colliders (the menu, interface and map
// layers left out), and the end-of-scene asset release.
Node Navigation() {
    Node nav("Navigation");
    nav.Component("NavMeshSurface", Fields({{"agentRadius", Json(0.45)},
                                            {"agentHeight", Json(1.8)},
                                            {"layerMask", Json(kWorldMask & ~(1 << kMapLayer))}}));
    nav.Component("UnloadResource");
    return nav;
}

// The bot's health over its head, turned toward the soldier's view: a dark back and a fill in the
// side's colour that shrinks toward its left end.
Node HealthBar(bool friendly) {
    Node bar("BloodBar");
    bar.At(0, 2.05, 0).Scale(0.8, 1, 1).Component("BloodBarSingle");
    Node back("Back");
    back.At(0, 0, -0.01).Scale(1.04, 0.12, 0.01).FlatMesh("Box", "BotBarBack", {0.08, 0.08, 0.08});
    bar.Child(std::move(back));
    // The fill is a unit wide at full health; the bar object's x scale sizes it and the back.
    Node blood("Blood");
    blood.Scale(1, 0.08, 0.02)
        .FlatMesh("Box", friendly ? "BotBarFillFriend" : "BotBarFillEnemy",
                  friendly ? Rgba{0.25, 0.9, 0.35} : Rgba{0.95, 0.2, 0.15});
    bar.Child(std::move(blood));
    return bar;
}

const char* const kBotNames[] = {"Ally", "Rifleman", "Scout", "Gunner", "Rocketeer"};

// What lets a bot walk: the character controller (also its hit capsule), its legs, its name tag
// and its dot on the minimap.
void AddBotMovement(Node& bot, int index, bool friendly) {
    bot.Component("CharacterController", Fields({{"radius", Json(0.45)},
                                                 {"height", Json(1.8)},
                                                 {"center", Json::Numbers({0, 0.9, 0})},
                                                 {"stepOffset", Json(0.35)}}));
    // Enemies stop to shoot further off than friends: their bullets take a second to arrive, so a
    // soldier who keeps moving is missed.
    // The "dead" clip lowers the body 0.4 as it lays it down about its feet; lifted 0.55 the
    // humanoid lies on its back, its middle one trunk half-depth (0.12) and a little over the floor.
    bot.Component("BotWalker", Fields({{"walkSpeed", Json(friendly ? 3.8 : 3.4)},
                                       {"engageDistance", Json(friendly ? 14.0 : 20.0)},
                                       {"deadLift", Json(0.55)}}));
    // The name over the head; the health shows on the bar just under it.
    Node tag("NameTag");
    tag.At(0, 0.32, 0).Component("NPC", Fields({{"name", Json(kBotNames[index])}}));
    bot.Child(std::move(tag));
    bot.Child(HealthBar(friendly));
    bot.Child(MapMark(friendly ? "FriendMark" : "EnemyMark",
                      friendly ? Rgba{0.3, 0.6, 1.0} : Rgba{1.0, 0.2, 0.15}));
}

// The ammunition pick-up: a spinning crate whose trigger gives the soldier a full gun.
Json PickupTemplate() {
    Node box("PropBulletBox");
    box.Component("BoxCollider",
                  Fields({{"isTrigger", Json(true)}, {"size", Json::Numbers({1.4, 1.6, 1.4})}}))
        .Component("BulletProp")
        .Component("PropsRotation");
    Node crate("Crate");
    crate.Scale(0.7, 0.45, 0.45).Mesh("Box", "AmmoCrate", {0.33, 0.38, 0.2});
    box.Child(std::move(crate));
    Node band("Band");
    band.Scale(0.72, 0.12, 0.47).Mesh("Box", "AmmoCrateBand", {0.95, 0.78, 0.2});
    box.Child(std::move(band));
    return box.Take();
}

}  // namespace

Json FreeRunScene(const std::string& sceneName) {
    const Palette p = PaletteFor(sceneName);
    Json objects = Json::Array();
    objects.Push(Sun().Take());
    objects.Push(Arena(p).Take());
    objects.Push(LowWalls(p).Take());
    // The friendly points lie between the soldier's spawn points and the middle of the yard, the
    // enemy points across it; the kill battle uses all eight, so every bot starts in front.
    const double enemyPoints[8][2] = {{-24, -6}, {-10, -4}, {10, -7}, {24, -6},
                                      {-18, 24}, {-6, 24},  {6, 24},  {18, 24}};
    objects.Push(Points("EnemyPositionBloodMap", "EnemyPosition", enemyPoints, 8, 0).Take());
    // Hide points sit in the lee of cover: most on the north side (the enemies flee from the
    // soldier), one behind each side of the middle wall.
    const double hidePoints[8][2] = {{-12, 6.6}, {10, -0.4},   {0, 14.6}, {-4, -9.4},
                                     {18, 16.6}, {-20, -18.6}, {0, 1.6},  {0, -1.6}};
    objects.Push(Points("EscapePositionBloodMap", "EscapePosition", hidePoints, 8, 0.5).Take());
    objects.Push(SpawnShelters(p).Take());
    double spawns[5][2];
    for (int i = 0; i < 5; ++i) {
        spawns[i][0] = kSpawnX[i];
        spawns[i][1] = kSpawnZ;
    }
    objects.Push(Points("SpawnPoints", "Spawn_", spawns, 5, 1.1).Take());
    objects.Push(Sound("EnemyDieAudio", "enemy_die").Take());
    objects.Push(Sound("BulletHitAudio", "bullet_hit").Take());
    objects.Push(Sound("PlayerFoot", "footstep").Take());
    objects.Push(Controller().Take());
    objects.Push(Soldier(p).Take());
    objects.Push(InGameMenu(p).Take());
    objects.Push(PanelDirector().Take());
    objects.Push(Hud().Take());
    objects.Push(scenekit::hud::Joystick(kStickLayer, true).Take());
    objects.Push(PropPlaces(p).Take());
    objects.Push(MiniMapCamera().Take());
    objects.Push(Navigation().Take());

    Json scene = Json::Object();
    scene.Set("scene", sceneName);
    scene.Set("objects", std::move(objects));
    return scene;
}

Json BotTemplate(int index) {
    const bool friendly = index == 0;
    const std::string name = friendly ? "Friend" : "Enemy" + std::to_string(index);
    Node bot(name);
    bot.Tag(friendly ? "FriendTag" : "EnemyTag");
    bot.Component("enemyLogic", Fields({{"bullet", Json("EnemyBullet")}}));
    AddBotMovement(bot, index, friendly);
    // The body is the shared humanoid (the prison's robbers and cops are built alike), in its side's
    // colour; it stands under "EnemyAnimation", whose walk and fall clips move it.
    scenekit::BodyLook look;
    look.shirt = kBotColors[index];
    look.trousers = {0.22, 0.24, 0.2};
    look.hat = {0.2, 0.22, 0.2};
    look.bodyMaterial = name + "Body";
    look.hatMaterial = name + "Helmet";
    look.peakedCap = friendly;
    Node fire("FirePoint");
    fire.At(0.3, 1.3, 0.9);
    Node flash("MuzzleFlash");
    flash.Scale(0.15, 0.15, 0.15).FlatMesh("Sphere", "MuzzleFlash", {1.0, 0.85, 0.3}, false);
    fire.Child(std::move(flash));
    bot.Child(std::move(fire));
    Node anim("EnemyAnimation");
    anim.Component("Animation",
                   Fields({{"clips", Json::Strings({"walkway", "dead"})}, {"clip", Json("walkway")}}));
    Node body = scenekit::Humanoid("Body", look, {scenekit::HandSet("handright", look, {})});
    body.At(0, 1.3, 0);
    anim.Child(std::move(body));
    Node gun("1_3");
    gun.At(0.3, 1.3, 0.45);
    Node barrel("Barrel");
    barrel.Scale(0.08, 0.1, 0.7).Mesh("Box", "BotGun", {0.12, 0.12, 0.14});
    gun.Child(std::move(barrel));
    if (index == 4) {
        Node rocket("qiang_5_bullet");
        rocket.At(0, 0, -0.45).Scale(0.12, 0.12, 0.25).Mesh("Sphere", "BotRocket", {0.4, 0.45, 0.3});
        gun.Child(std::move(rocket));
    }
    anim.Child(std::move(gun));
    bot.Child(std::move(anim));
    Node audio("Audio");
    audio.Sound("gun_fire");
    bot.Child(std::move(audio));
    Node target("TargetPosition");
    target.At(0, 1.2, 0);
    bot.Child(std::move(target));
    return bot.Take();
}

Json PropBulletTemplate() {
    return PickupTemplate();
}

Json BulletTemplate() {
    Node bullet("EnemyBullet");
    bullet.Scale(0.12, 0.12, 0.12).FlatMesh("Sphere", "Tracer", {1.0, 0.9, 0.4});
    bullet.Component("SphereCollider", Fields({{"isTrigger", Json(true)}, {"radius", Json(0.5)}}));
    bullet.Component("Rigidbody", Fields({{"isKinematic", Json(true)}, {"useGravity", Json(false)}}));
    bullet.Component("BulletEnemy");
    return bullet.Take();
}

}  // namespace freerungen
