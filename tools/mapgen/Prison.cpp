// Layout of the prison: start room with roof and portal, the yard with cell blocks and doors, the
// water basin, fire and healing pool, spawn and battle rings, chest boxes, escape points, the
// local player and the avatar templates. Units are metres, y up, the yard's south wall at z = 0.
#include "Prison.h"

#include <cmath>
#include <string>

#include "Pickups.h"
#include "PrisonFight.h"
#include "PrisonUi.h"
#include "scenekit/Node.h"

namespace mapgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Collision layers the use button and the weapons tell apart.
constexpr int kValveInWallLayer = 15;
constexpr int kValveBaseLayer = 16;
constexpr int kLadderSlotLayer = 17;
constexpr int kChestBoxLayer = 18;
// The engine's layer that rays leave out by default.
constexpr int kIgnoreRaycastLayer = 2;

struct Palette {
    Rgba sky, floor, yard, wall, roof, door, cellFloor, water, fire, pool, portal, box, boxMarker, boxCover,
        pad, battlePad, escape, sign, robber, cop, skin, startWall, startFloor;
};

Palette PaletteFor(Theme theme) {
    if (theme == Theme::Festive)
        return {
            {0.70, 0.80, 0.92}, {0.93, 0.94, 0.97},      {0.88, 0.90, 0.95},      {0.90, 0.62, 0.58},
            {0.10, 0.40, 0.20}, {0.45, 0.25, 0.10},      {0.80, 0.82, 0.88},      {0.55, 0.75, 0.95, 0.65},
            {1.00, 0.45, 0.05}, {0.20, 0.90, 0.45, 0.7}, {0.95, 0.85, 0.20, 0.8}, {0.75, 0.10, 0.10},
            {1.00, 0.95, 0.40}, {0.55, 0.55, 0.60},      {0.95, 0.80, 0.20},      {0.85, 0.15, 0.15},
            {0.20, 0.85, 0.30}, {0.10, 0.30, 0.10},      {0.85, 0.30, 0.20},      {0.20, 0.35, 0.80},
            {0.95, 0.80, 0.70}, {0.92, 0.86, 0.78},      {0.62, 0.20, 0.18}};
    return {{0.45, 0.62, 0.85}, {0.55, 0.55, 0.52},       {0.80, 0.76, 0.68},      {0.80, 0.74, 0.72},
            {0.55, 0.20, 0.15}, {0.45, 0.28, 0.12},       {0.42, 0.42, 0.40},      {0.15, 0.40, 0.85, 0.6},
            {1.00, 0.40, 0.05}, {0.25, 0.95, 0.50, 0.65}, {0.20, 0.90, 1.00, 0.8}, {0.60, 0.42, 0.18},
            {1.00, 0.90, 0.30}, {0.40, 0.40, 0.42},       {0.95, 0.85, 0.25},      {0.90, 0.25, 0.20},
            {0.25, 0.95, 0.35}, {0.95, 0.95, 0.90},       {0.90, 0.55, 0.20},      {0.20, 0.30, 0.75},
            {0.95, 0.78, 0.62}, {0.80, 0.74, 0.62},       {0.46, 0.44, 0.42}};
}

// The surface picture and its repeats per metre for each of the map's materials.
struct SurfaceLook {
    const char* surface;
    double tiling;
};
SurfaceLook SurfaceFor(const std::string& material) {
    static const std::pair<const char*, SurfaceLook> kLooks[] = {
        {"StartFloor", {"Tiles", 0.5}},
        {"StartWall", {"Concrete", 0.35}},
        {"StartCeiling", {"Concrete", 0.35}},
        {"Roof", {"Roof", 0.5}},
        {"Yard", {"Sand", 0.2}},
        {"Basin", {"Tiles", 0.5}},
        {"PrisonWall", {"Brick", 0.5}},
        {"Balcony", {"Metal", 0.5}},
        {"CellFloor", {"Concrete", 0.35}},
        {"CellWall", {"Brick", 0.5}},
        {"Door", {"Wood", 0.8}},
        {"Bars", {"Metal", 1.0}},
        {"ValveBase", {"Metal", 1.0}},
        {"Ladder", {"Wood", 1.0}},
        {"Water", {"Water", 0.15}},
        {"Logs", {"Wood", 1.5}},
        {"ChestBox", {"Wood", 1.0}},
        {"ChestCover", {"Wood", 1.0}},
        {"ChestBand", {"Metal", 2.0}},
        {"Valve", {"Metal", 2.0}},
    };
    for (const auto& [name, look] : kLooks)
        if (material == name) return look;
    return {"", 0.0};
}

Node& Textured(Node& n, const std::string& material) {
    SurfaceLook look = SurfaceFor(material);
    return n.Surface(look.surface ? look.surface : "", look.tiling);
}

// A solid block: drawn and collided, scaled to its size.
Node Block(const std::string& name, double x, double y, double z, double sx, double sy, double sz,
           const std::string& material, const Rgba& color) {
    Node n(name);
    n.At(x, y, z).Scale(sx, sy, sz).Mesh("Box", material, color);
    Textured(n, material).Box();
    return n;
}

// A position for the round's logic, 1 m up where a player's body centre goes. Nothing marks it on
// the floor: players never see where the spawn and battle positions are.
Node Marker(const std::string& name, double x, double z, const Rgba& color, const std::string& label) {
    Node n(name);
    n.At(x, 1.0, z);
    if (!label.empty()) {
        Node text("Label");
        text.At(0, 1.6, 0).Text(label, color, 0.12);
        n.Child(std::move(text));
    }
    return n;
}

// Letters fixed flat on a wall, turned by `yaw` degrees to face the room. Letters that turned to
// the camera would swing half their width into the wall behind them when seen from the side.
Node WallText(const std::string& name, const std::string& text, const Rgba& color, double size, double yaw) {
    Node n(name);
    Json f = Json::Object();
    f.Set("text", text);
    f.Set("color", Color(color));
    f.Set("characterSize", size);
    f.Set("alignment", "Center");
    f.Set("faceCamera", false);
    n.Euler(0, yaw, 0).Component("TextMesh", std::move(f));
    return n;
}

std::string Num(int i) {
    return std::to_string(i);
}

// The yard's centre, where the spawn and battle rings are drawn around.
constexpr double kYardCx = 0.0, kYardCz = 24.0;
constexpr double kSpawnRing = 18.0, kBattleRing = 8.0, kBoxRing = 13.0, kFoodRing = 15.5;

// The start room lies under its roof, in the sun's shadow: its surfaces are flat colours, each wall
// a little darker than the next so the corners still read.
Rgba Shade(const Rgba& c, double f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

Node FlatBlock(const std::string& name, double x, double y, double z, double sx, double sy, double sz,
               const std::string& material, const Rgba& color) {
    Node n(name);
    n.At(x, y, z).Scale(sx, sy, sz).FlatMesh("Box", material, color);
    Textured(n, material).Box();
    return n;
}

Node StartRoom(const Palette& p) {
    // The room sits away from the yard; only the portal leads out of it.
    const double cz = -60.0, half = 7.0, h = 4.0;
    const Rgba wall = p.startWall;
    // Dark letters on the pale walls.
    const Rgba ink{0.10, 0.14, 0.26};
    Node room("startroom");
    room.At(0, 0, 0);
    room.Child(FlatBlock("Floor", 0, -0.25, cz, 2 * half, 0.5, 2 * half, "StartFloor", p.startFloor));
    room.Child(FlatBlock("WallNorth", 0, h / 2, cz + half, 2 * half, h, 0.5, "StartWall", wall));
    room.Child(FlatBlock("WallSouth", 0, h / 2, cz - half, 2 * half, h, 0.5, "StartWall", Shade(wall, 0.78)));
    room.Child(FlatBlock("WallEast", half, h / 2, cz, 0.5, h, 2 * half, "StartWall", Shade(wall, 0.88)));
    room.Child(FlatBlock("WallWest", -half, h / 2, cz, 0.5, h, 2 * half, "StartWall", Shade(wall, 0.83)));
    // The underside of the roof, drawn only: the roof itself is what stops a player.
    Node ceiling("Ceiling");
    ceiling.At(0, h - 0.01, cz)
        .Scale(2 * half, 0.02, 2 * half)
        .FlatMesh("Box", "StartCeiling", Shade(wall, 0.6));
    room.Child(std::move(ceiling));
    // The portal waits far below the map until a host is known; then the round controller moves it
    // to "SpawnPosition/EntrancePosition".
    Node portal("Entrance");
    portal.Tag("Entrance")
        .At(0, -200, cz)
        .Scale(2.2, 3.0, 0.4)
        .FlatMesh("Box", "Portal", p.portal)
        .Box(true)
        .Component("ZTEntranceDoor");
    Node portalLabel("Label");
    portalLabel.At(0, 0.6, 0).Text("PORTAL TO THE PRISON", ink, 0.22);
    portal.Child(std::move(portalLabel));
    room.Child(std::move(portal));
    Node sign = WallText("Sign", "START ROOM", ink, 0.6, 0);
    sign.At(-3.2, 3.0, cz + half - 0.3);
    room.Child(std::move(sign));
    Node hint = WallText("Hint", "the portal opens once a host is chosen", ink, 0.3, 0);
    hint.At(-3.2, 2.2, cz + half - 0.3);
    room.Child(std::move(hint));
    Node lamp("Lamp");
    lamp.At(0, 3.6, cz).Scale(1.0, 0.2, 1.0).FlatMesh("Sphere", "Lamp", {1.0, 0.95, 0.75});
    room.Child(std::move(lamp));
    return room;
}

Node StartRoof(const Palette& p) {
    Node roof("StartRoof");
    roof.Child(Block("Roof", 0, 4.25, -60.0, 14.5, 0.5, 14.5, "Roof", p.roof));
    return roof;
}

Node Yard(const Palette& p) {
    Node yard("Prison");
    const double wallH = 6.0;
    // Floor pieces 2.5 m thick with their top at 0, leaving the water basin (x -10..10, z 56..70,
    // floor at -2) reached by one ramp (z 48..56).
    yard.Child(Block("YardFloor", 0, -1.25, 24, 70, 2.5, 48, "Yard", p.yard));
    yard.Child(Block("YardFloorWest", -22.5, -1.25, 59, 25, 2.5, 22, "Yard", p.yard));
    yard.Child(Block("YardFloorEast", 22.5, -1.25, 59, 25, 2.5, 22, "Yard", p.yard));
    yard.Child(Block("BasinFloor", 0, -2.25, 63, 20, 0.5, 14, "Basin", {0.30, 0.32, 0.35}));
    Node ramp = Block("BasinRamp", 0, -1.25, 52, 20, 0.5, 8.25, "Basin", {0.30, 0.32, 0.35});
    ramp.Euler(14.04, 0, 0);
    yard.Child(std::move(ramp));
    // Perimeter.
    yard.Child(Block("WallSouth", 0, wallH / 2, 0, 70, wallH, 0.6, "PrisonWall", p.wall));
    yard.Child(Block("WallNorth", 0, wallH / 2 - 2, 70, 70, wallH + 4, 0.6, "PrisonWall", p.wall));
    yard.Child(Block("WallWest", -35, wallH / 2, 35, 0.6, wallH, 70, "PrisonWall", p.wall));
    yard.Child(Block("WallEast", 35, wallH / 2, 35, 0.6, wallH, 70, "PrisonWall", p.wall));
    Node sign = WallText("Sign", "PRISON YARD", p.sign, 1.4, 180);
    sign.At(0, 4.2, 0.4);
    yard.Child(std::move(sign));
    // The dead watch from a balcony over the south wall.
    yard.Child(Block("Balcony", 0, 11.0, -4, 8, 0.5, 6, "Balcony", p.roof));
    Node watch = WallText("Sign2", "SPECTATORS", p.sign, 0.6, 180);
    watch.At(0, 13.2, -1.2);
    yard.Child(std::move(watch));
    return yard;
}

// A cell door: tagged "Door", driven by the valves of its door id. Its own z axis stands upright
// (local y runs along the wall, local z points down), so the quarter turn about that axis with
// which the door opens swings it across the gap instead of laying it flat.
Node CellDoor(int door, double x, double z, int side, const Palette& p) {
    Node d("Door" + Num(door));
    d.Tag("Door").At(x, 1.6, z).Euler(90, 0, 0).Scale(0.2, 2.4, 3.2).Mesh("Box", "Door", p.door);
    Textured(d, "Door").Box();
    Json f = Json::Object();
    f.Set("m_DoorID", "DoorID" + Num(door));
    d.Component("ZTDoor", std::move(f));
    Node bars("Bars");
    bars.At(side * -0.6, 0, -0.2).Scale(1.0, 0.9, 0.1).Mesh("Box", "Bars", {0.15, 0.15, 0.15});
    Textured(bars, "Bars");
    d.Child(std::move(bars));
    return d;
}

// A valve wheel on a wall, facing the yard; fixed valves share the door id and number of their
// door, placeable ones sit on a base and start absent.
Node ValveWheel(const std::string& name, const std::string& valveId, int door, const std::string& base) {
    Node v(name);
    v.Euler(0, 0, 90).Scale(0.6, 0.06, 0.6).Mesh("Cylinder", "Valve", {0.75, 0.1, 0.1});
    Textured(v, "Valve");
    Json f = Json::Object();
    f.Set("m_DoorID", "DoorID" + Num(door));
    f.Set("m_ValveID", valveId);
    if (!base.empty()) f.Set("m_ParentStatic", base);
    v.Component("ZTValve", std::move(f));
    // A fixed valve is knocked by the use button (layer 15); a placeable one belongs to its base.
    if (base.empty()) v.Layer(kValveInWallLayer).Box();
    return v;
}

// Cells along both long walls, each behind a door with a fixed valve beside it on the yard side.
void CellBlocks(const Palette& p, Node& prison, Node& doors, Node& house) {
    const double cellW = 7.0, depth = 8.0, h = 4.0, z0 = 4.0;
    int door = 0;
    for (int side = -1; side <= 1; side += 2) {
        const double front = side * 27.0, mid = side * 31.0;
        for (int i = 0; i < 6; ++i) {
            const double za = z0 + i * cellW, zc = za + cellW / 2;
            const std::string cell = (side < 0 ? "CellWest" : "CellEast") + Num(i + 1);
            prison.Child(Block(cell + "Floor", mid, 0.02, zc, depth, 0.04, cellW, "CellFloor", p.cellFloor));
            prison.Child(Block(cell + "Wall", mid, h / 2, za, depth, h, 0.3, "CellWall", p.wall));
            // Front wall with a 2.4 m gap for the door.
            const double piece = (cellW - 2.4) / 2;
            prison.Child(
                Block(cell + "FrontA", front, h / 2, za + piece / 2, 0.3, h, piece, "CellWall", p.wall));
            prison.Child(Block(cell + "FrontB", front, h / 2, za + cellW - piece / 2, 0.3, h, piece,
                               "CellWall", p.wall));
            prison.Child(Block(cell + "Lintel", front, h - 0.4, zc, 0.3, 0.8, 2.4, "CellWall", p.wall));
            doors.Child(CellDoor(++door, front, zc, side, p));
            Node valve = ValveWheel("Valve" + Num(door), "ValveID" + Num(door), door, "");
            valve.At(front - side * 0.3, 1.4, zc + 1.8);
            house.Child(std::move(valve));
        }
        prison.Child(Block(side < 0 ? "CellWestEnd" : "CellEastEnd", mid, h / 2, z0 + 6 * cellW, depth, h,
                           0.3, "CellWall", p.wall));
        // The roof starts at the front wall's yard face: an overhang there would stop the head of a
        // player climbing a ladder set against that wall.
        prison.Child(Block(side < 0 ? "CellWestRoof" : "CellEastRoof", mid + side * 0.15, h + 0.15,
                           z0 + 3 * cellW, depth + 0.3, 0.3, 6 * cellW + 0.6, "Roof", p.roof));
    }
}

Node Areas(const Palette& p) {
    Node areas("Areas");
    Node water("Water");
    water.At(0, -0.95, 63).Scale(20, 0.1, 14).Mesh("Box", "Water", p.water);
    Textured(water, "Water");
    areas.Child(std::move(water));
    Node waterSound("WaterSound");
    waterSound.Tag("EnvironmentSoundEffect").At(0, -1, 60).Scale(20, 3, 20).Box(true).Sound("shuipao", true);
    areas.Child(std::move(waterSound));

    Node fire("Bonfire");
    fire.Tag("BonfireDamageArea").At(22, 1, 44).Scale(3, 2, 3).Box(true);
    Node logs("Logs");
    logs.At(0, -0.4, 0).Scale(0.8, 0.1, 0.8).Mesh("Cylinder", "Logs", {0.35, 0.2, 0.08});
    Textured(logs, "Logs");
    fire.Child(std::move(logs));
    Node flame("Flame");
    flame.At(0, -0.1, 0).Scale(0.5, 0.45, 0.5).Mesh("Sphere", "Flame", p.fire);
    fire.Child(std::move(flame));
    Node fireLabel("Label");
    fireLabel.At(0, 0.9, 0).Text("FIRE", p.fire, 0.25);
    fire.Child(std::move(fireLabel));
    areas.Child(std::move(fire));
    Node fireSound("BonfireSound");
    fireSound.Tag("EnvironmentSoundEffect").At(22, 1, 44).Scale(8, 3, 8).Box(true).Sound("bonfire", true);
    areas.Child(std::move(fireSound));

    Node pool("AnimaPool");
    pool.Tag("AnimaPoolHealthArea").At(-22, 1, 44).Scale(5, 2, 5).Box(true);
    Node surface("Surface");
    surface.At(0, -0.48, 0).Scale(1.0, 0.02, 1.0).Mesh("Cylinder", "HealingPool", p.pool);
    pool.Child(std::move(surface));
    Node poolLabel("Label");
    poolLabel.At(0, 0.9, 0).Text("HEALING POOL", p.pool, 0.15);
    pool.Child(std::move(poolLabel));
    areas.Child(std::move(pool));
    return areas;
}

Node SpawnPositions(const Palette& p) {
    Node spawn("SpawnPosition");
    for (int i = 0; i < 16; ++i) {
        const double a = 2 * kPi * i / 16;
        spawn.Child(Marker("Position" + Num(i + 1), kYardCx + kSpawnRing * std::cos(a),
                           kYardCz + kSpawnRing * std::sin(a), p.pad, ""));
    }
    for (int k = 0; k < 12; ++k) {
        const double a = 2 * kPi * k / 12 + kPi / 12;
        spawn.Child(Marker("PositionBattle" + Num(k + 1), kYardCx + kBattleRing * std::cos(a),
                           kYardCz + kBattleRing * std::sin(a), p.battlePad, ""));
    }
    Node dead("PositionDead");
    dead.At(0, 12.5, -4);
    spawn.Child(std::move(dead));
    Node entrance("EntrancePosition");
    // Beside the start room's signs, in front of its north wall.
    entrance.At(3.5, 1.5, -55);
    spawn.Child(std::move(entrance));
    Node food("PropPosition");
    for (int k = 0; k < 26; ++k) {
        const double a = 2 * kPi * k / 26;
        Node at("Position" + Num(k + 1));
        at.At(kYardCx + kFoodRing * std::cos(a), 0.5, kYardCz + kFoodRing * std::sin(a));
        food.Child(std::move(at));
    }
    spawn.Child(std::move(food));
    return spawn;
}

// Thirty chest boxes: one at the back of every cell, eighteen on a ring in the yard. Each is hidden
// (collider off, "BeginLooking" marker off, "EndLooking" cover on) until its reveal step.
Node ChestBoxes(const Palette& p) {
    Node boxes("PropBoxs");
    auto box = [&](int n, double x, double z) {
        Node b("PropChestBox" + Num(n));
        b.At(x, 0.5, z).Layer(kChestBoxLayer).Mesh("Box", "ChestBox", p.box);
        Textured(b, "ChestBox").Box(false, false);
        // Iron bands round the planks and a lock on the front make it read as a chest.
        for (double bx : {-0.32, 0.32}) {
            Node band(bx < 0 ? "BandLeft" : "BandRight");
            band.At(bx, 0, 0).Scale(0.08, 1.02, 1.02).Mesh("Box", "ChestBand", {0.32, 0.32, 0.34});
            Textured(band, "ChestBand");
            b.Child(std::move(band));
        }
        Node lock("Lock");
        lock.At(0, 0.25, -0.51).Scale(0.16, 0.2, 0.04).Mesh("Box", "ChestLock", {0.85, 0.7, 0.25});
        b.Child(std::move(lock));
        Json contents = Json::Object();
        for (const char* t : {"goPropClub", "goPropSword", "goPropBow", "goPropLadder", "goPropValve",
                              "goPropFood1", "goPropFood2", "goPropArmorLv1"})
            contents.Set(t, t);
        contents.Set("PropBoxID", "PropChestBoxID" + Num(n));
        b.Component("ZTPropBox", std::move(contents));
        Node begin("BeginLooking");
        begin.At(0, 1.0, 0).Scale(0.4, 0.4, 0.4);
        begin.Component(
            "MeshRenderer",
            [&] {
                Json f = Json::Object();
                f.Set("mesh", "Sphere");
                Json m = Json::Object();
                m.Set("name", "ChestMarker");
                m.Set("color", Color(p.boxMarker));
                f.Set("material", std::move(m));
                return f;
            }(),
            false);
        b.Child(std::move(begin));
        Node end("EndLooking");
        end.At(0, 0.55, 0).Scale(1.05, 0.1, 1.05).Mesh("Box", "ChestCover", p.boxCover);
        Textured(end, "ChestCover");
        b.Child(std::move(end));
        boxes.Child(std::move(b));
    };
    int n = 0;
    for (int i = 0; i < 18; ++i) {
        const double a = 2 * kPi * i / 18 + kPi / 18;
        box(++n, kYardCx + kBoxRing * std::cos(a), kYardCz + kBoxRing * std::sin(a));
    }
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 6; ++i) box(++n, side * 33.5, 4.0 + i * 7.0 + 2.0);
    return boxes;
}

// Four empty valve bases on the yard side of the first two cells of each row, the second switch
// of those doors once a player puts a valve there.
Node ValveBases(const Palette& p) {
    Node bases("ValveStaticBox");
    int n = 0;
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 2; ++i) {
            const int door = (side < 0 ? 0 : 6) + i + 1;
            const double x = side * 27.0 - side * 0.3, z = 4.0 + i * 7.0 + 3.5 - 1.8;
            const std::string name = "ValveBase" + Num(++n);
            Node base(name);
            base.At(x, 1.4, z).Layer(kValveBaseLayer).Box(true);
            Json marker = Json::Object();
            marker.Set("m_DoorID", "DoorID" + Num(door));
            base.Component("ZTValvePositioner", std::move(marker));
            Json prop = Json::Object();
            prop.Set("m_Proptype", "PropValve");
            prop.Set("m_Propstate", "PropNotInUse");
            base.Component("ZTProp", std::move(prop));
            Node plate("Plate");
            // The plate is what the use button's ray meets (triggers let rays through).
            plate.At(side * 0.1, 0, 0)
                .Layer(kValveBaseLayer)
                .Scale(0.1, 0.5, 0.5)
                .Mesh("Box", "ValveBase", p.wall);
            Textured(plate, "ValveBase").Box();
            base.Child(std::move(plate));
            base.Child(ValveWheel("Valve", "ValvePropID" + Num(n), door, "ValveStaticBox/" + name));
            bases.Child(std::move(base));
        }
    return bases;
}

// Four ladder slots against the cell fronts, up to the cell roofs; their ladder shows once placed.
Node LadderSlots() {
    Node slots("LadderStaticBox");
    int n = 0;
    for (int side = -1; side <= 1; side += 2)
        for (double z : {11.0, 32.0}) {
            const std::string name = "LadderSlot" + Num(++n);
            Node slot(name);
            // The trigger the player's ladder latch meets: tagged "Ladder" and as tall as the ladder,
            // a little higher, so a climber stays latched until over the roof's edge.
            Json trigger = Json::Object();
            trigger.Set("isTrigger", true);
            trigger.Set("center", Json::Numbers({0, 2.3, 0}));
            trigger.Set("size", Json::Numbers({1.4, 4.6, 1.2}));
            slot.Tag("Ladder")
                .At(side * 26.6, 0, z)
                .Layer(kLadderSlotLayer)
                .Component("BoxCollider", std::move(trigger));
            Json prop = Json::Object();
            prop.Set("m_Proptype", "PropLadder");
            prop.Set("m_Propstate", "PropNotInUse");
            slot.Component("ZTProp", std::move(prop));
            Json ladder = Json::Object();
            ladder.Set("ladderBottom", "LadderStaticBox/" + name + "/Bottom");
            ladder.Set("ladderTop", "LadderStaticBox/" + name + "/Top");
            ladder.Set("m_LadderID", "LadderID" + Num(n));
            ladder.Set("myMeshRender", "LadderStaticBox/" + name + "/Model");
            slot.Component("ZTLadder", std::move(ladder));
            Node bottom("Bottom");
            bottom.At(0, 0.1, 0);
            slot.Child(std::move(bottom));
            Node top("Top");
            top.At(0, 4.4, 0);
            slot.Child(std::move(top));
            Node model("Model");
            model.At(0, 2.2, 0).Scale(0.1, 4.4, 0.7).Mesh("Box", "Ladder", {0.6, 0.45, 0.2});
            Textured(model, "Ladder");
            slot.Child(std::move(model));
            // A marked board on the wall where a ladder goes; the use button's ray meets it.
            Node board("Board");
            board.Layer(kLadderSlotLayer)
                .At(side * 0.08, 1.2, 0)
                .Scale(0.04, 2.4, 0.8)
                .Mesh("Box", "LadderSlotBoard", {0.85, 0.75, 0.3})
                .Box();
            slot.Child(std::move(board));
            slots.Child(std::move(slot));
        }
    return slots;
}

// The world state's lists and the world-event hub; after the objects they list.
Node WorldState() {
    Node world("GameInfo");
    Json f = Json::Object();
    for (const char* t : {"goPropClub", "goPropSword", "goPropBow", "goPropLadder", "goPropValve",
                          "goPropFood1", "goPropFood2", "goPropArmorLv1"})
        f.Set(t, t);
    world.Component("ZTGameInfo", std::move(f));
    world.Component("ZTSynEvent");
    return world;
}

// Escape points in the far corner of four cells: open the door, walk in, and the round is won.
Node EscapePoints(const Palette& p) {
    Node escapes("EscapePoints");
    const double at[4][2] = {{-33.5, 40.5}, {33.5, 40.5}, {-33.5, 12.5}, {33.5, 12.5}};
    for (int i = 0; i < 4; ++i) {
        Node e("EscapePoint" + Num(i + 1));
        e.Tag("Escape").At(at[i][0], 1.0, at[i][1]).Scale(1.5, 2.0, 1.5).Box(true).Component("ZTEscape");
        Node glow("Glow");
        glow.At(0, -0.48, 0).Scale(1.0, 0.02, 1.0).Mesh("Cylinder", "Escape", p.escape);
        e.Child(std::move(glow));
        Node label("Label");
        label.At(0, 0.8, 0).Text("ESCAPE", p.escape, 0.3);
        e.Child(std::move(label));
        escapes.Child(std::move(e));
    }
    return escapes;
}

// The first-person weapons are drawn by the weapon camera alone, over the world; the main camera
// leaves their layer out and the weapon camera sees nothing else (it clears depth, so the world or
// its signs drawn again by it would show through every wall).
constexpr int kWeaponLayer = 8;
constexpr int kWeaponMask = 1 << kWeaponLayer;
constexpr int kWorldMask = ~kWeaponMask;

Node LocalPlayer(const Palette& p) {
    Node player("ExampleCharacter");
    player.Tag("Player").At(0, 1.1, -62);
    Json cc = Json::Object();
    cc.Set("radius", 0.4);
    cc.Set("height", 1.8);
    player.Component("CharacterController", std::move(cc));
    Json info = Json::Object();
    info.Set("mNickName", "PlayerX");
    player.Component("ZTPlayerInfo", std::move(info));
    // The stick climbs a latched ladder by climbSpeed per frame: about six units a second.
    Json stick = Json::Object();
    stick.Set("climbSpeed", 0.1);
    stick.Set("ladderPlayer", "ExampleCharacter");
    player.Component("ZTJoyStickController", std::move(stick));
    player.Component("ZTLadderPlayer");
    // Looking around: swipes on the right of the screen, the right mouse button on a desktop.
    player.Component("Sliderotate");
    Json clips = Json::Object();
    clips.Set("RobberCopDieVoice", "robber_die_voice");
    clips.Set("BeAttackedAudio", "be_attacked");
    clips.Set("BeAttackedbyFireAudio", "be_attacked_by_fire");
    clips.Set("m_BloodAddScreenObj", "ExampleCharacter/LookObject/Main Camera/ZTBloodAddScreen");
    player.Component("ZTPlayer", std::move(clips));
    player.Sound();

    Node capsule("Capsule");
    capsule.Scale(0.8, 0.9, 0.8).Mesh("Capsule", "RobberBody", p.robber);
    player.Child(std::move(capsule));

    Node look("LookObject");
    look.Tag("LookObject").At(0, 0.7, 0);
    Node cam("Main Camera");
    Json camera = Json::Object();
    camera.Set("clearFlags", "SolidColor");
    camera.Set("backgroundColor", Color(p.sky));
    camera.Set("fieldOfView", 65.0);
    camera.Set("farClipPlane", 400.0);
    camera.Set("cullingMask", kWorldMask);
    cam.Tag("MainCamera").Component("Camera", std::move(camera)).Component("AudioListener");
    // The hit and healing flashes, just in front of the lens. The red one is found by name and
    // hidden by the player when it starts; the green one is set on the player.
    Node hit("ZTBloodScreen");
    hit.At(0, 0, 0.35).Scale(1.2, 0.8, 1).Overlay("HitFlash", {0.9, 0.05, 0.05, 0.35});
    cam.Child(std::move(hit));
    Node heal("ZTBloodAddScreen");
    heal.Active(false).At(0, 0, 0.36).Scale(1.2, 0.8, 1).Overlay("HealFlash", {0.1, 0.9, 0.3, 0.3});
    cam.Child(std::move(heal));
    Node weaponCam("Weapon Camera");
    Json wc = Json::Object();
    wc.Set("clearFlags", "Depth");
    wc.Set("depth", 1.0);
    wc.Set("cullingMask", kWeaponMask);
    weaponCam.Component("Camera", std::move(wc));
    weaponCam.Child(AimDirection());
    weaponCam.Child(FirstPersonWeapons(p.skin));
    cam.Child(std::move(weaponCam));
    look.Child(std::move(cam));
    look.Child(ThrowPoint());
    player.Child(std::move(look));
    AddFightParts(player);
    return player;
}

Node Controller() {
    Node game("GameController");
    Json clips = Json::Object();
    clips.Set("m_WinAudio", "round_win");
    clips.Set("m_LoseAudio", "round_lose");
    game.Component("ZTGame", std::move(clips)).Sound();
    game.Component("ZTInput");
    // The screen's fire, jump, use and item buttons reach the input flags through it.
    game.Component("ZTUIEventInteract");
    game.Component("ZTTimer");
    game.Component("ZTSpwan");
    Json drops = Json::Object();
    for (const char* t : {"goPropBow", "goPropLadder", "goPropValve", "goPropSword", "goPropClub",
                          "goPropFood1", "goPropFood2"})
        drops.Set(t, t);
    game.Component("ZTSpwanProp", std::move(drops));
    return game;
}

Node Sun(const Palette&) {
    Node sun("Sun");
    Json light = Json::Object();
    light.Set("color", Color({1.0, 0.96, 0.88}));
    light.Set("intensity", 1.1);
    sun.At(0, 40, 20).Euler(50, -30, 0).Component("Light", std::move(light));
    return sun;
}

}  // namespace

Json PrisonScene(const std::string& sceneName, Theme theme) {
    const Palette p = PaletteFor(theme);
    Json objects = Json::Array();
    objects.Push(Sun(p).Take());
    objects.Push(Controller().Take());
    objects.Push(StartRoom(p).Take());
    objects.Push(StartRoof(p).Take());
    Node prison = Yard(p);
    Node house("Dodezez-house1");
    Node doors("doors");
    CellBlocks(p, prison, doors, house);
    house.Child(std::move(doors));
    objects.Push(prison.Take());
    objects.Push(house.Take());
    objects.Push(ValveBases(p).Take());
    objects.Push(LadderSlots().Take());
    objects.Push(Areas(p).Take());
    objects.Push(SpawnPositions(p).Take());
    objects.Push(ChestBoxes(p).Take());
    objects.Push(WorldState().Take());
    objects.Push(EscapePoints(p).Take());
    objects.Push(LocalPlayer(p).Take());
    // The local link plays the same map; only the session's transport differs.
    objects.Push(SessionManager(sceneName == "ZTScene1" ? SessionMode::LocalWiFi : SessionMode::CloudOnline));
    objects.Push(InterfaceRoot(theme == Theme::Festive));
    objects.Push(LoadingRoot());
    objects.Push(PanelDirector());

    Json scene = Json::Object();
    scene.Set("scene", sceneName);
    scene.Set("objects", std::move(objects));
    return scene;
}

Json RobberAvatarTemplate() {
    return AvatarNode("Robber", "ZTRobber").Take();
}

// A loose prop rests on a ball of this radius: its origin on the floor and its model, which turns
// about the vertical, clear of it. A ball rests alike whichever way the prop was made.
constexpr double kPropRestHeight = 0.35;

// The prop's body: it falls, is thrown and slides to rest where the world is simulated. Its layer
// keeps the weapons' and the use button's rays from stopping at a prop.
void PropBody(Node& prop) {
    prop.Layer(kIgnoreRaycastLayer);
    Json body = Json::Object();
    body.Set("mass", 0.5);
    body.Set("drag", 0.2);
    body.Set("freezeRotation", true);
    prop.Component("Rigidbody", std::move(body));
    Json ball = Json::Object();
    ball.Set("center", Vec(0, kPropRestHeight, 0));
    ball.Set("radius", kPropRestHeight);
    prop.Component("SphereCollider", std::move(ball)).Component("ZTPropBody");
}

Json PropTemplate(const std::string& name) {
    struct Look {
        const char* name;
        const char* type;
        const char* mesh;
        Rgba color;
        double sx, sy, sz;
    };
    static const Look kLooks[] = {
        {"goPropClub", "PropClub", "Box", {0.45, 0.3, 0.15}, 0.15, 0.15, 0.9},
        {"goPropSword", "PropSword", "Box", {0.8, 0.82, 0.85}, 0.1, 0.1, 1.0},
        {"goPropBow", "PropBow", "Box", {0.5, 0.32, 0.12}, 0.1, 0.9, 0.1},
        {"goPropLadder", "PropLadder", "Box", {0.6, 0.45, 0.2}, 0.5, 1.1, 0.08},
        {"goPropValve", "PropValve", "Cylinder", {0.75, 0.1, 0.1}, 0.6, 0.06, 0.6},
        {"goPropFood1", "PropFood1", "Sphere", {0.85, 0.1, 0.1}, 0.4, 0.4, 0.4},
        {"goPropFood2", "PropFood2", "Capsule", {0.95, 0.5, 0.1}, 0.2, 0.35, 0.2},
        {"goPropArmorLv1", "PropArmorLv1", "Box", {0.35, 0.4, 0.5}, 0.6, 0.7, 0.25},
    };
    for (const Look& look : kLooks) {
        if (name != look.name) continue;
        Node prop(look.type);
        Json f = Json::Object();
        f.Set("m_Proptype", look.type);
        f.Set("m_Propstate", "PropInGround");
        f.Set("m_EatPropVoice", "eat_prop");
        prop.Component("ZTProp", std::move(f)).Component("ZTPropRotate");
        PropBody(prop);
        Json trigger = Json::Object();
        trigger.Set("isTrigger", true);
        trigger.Set("center", Vec(0, kPropRestHeight, 0));
        trigger.Set("radius", 0.8);
        prop.Component("SphereCollider", std::move(trigger)).Sound();
        Node model("Model");
        if (!WeaponPropModel(look.type, model) && !PickupModel(look.type, model))
            model.At(0, 0.2, 0)
                .Scale(look.sx, look.sy, look.sz)
                .Mesh(look.mesh, std::string("Prop_") + look.type, look.color);
        prop.Child(std::move(model));
        return prop.Take();
    }
    return Json::Object();
}

Json CopAvatarTemplate() {
    return AvatarNode("Cop", "ZTCop").Take();
}

}  // namespace mapgen
