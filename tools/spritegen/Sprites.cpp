// Sprites: icons, badges, buttons, bars, weapon cards, skins and map pictures, drawn from shapes.
#include "Sprites.h"

#include <cmath>
#include <functional>

namespace spritegen {

namespace {
// Draws the game's sprites in code and returns them as a list of named RGBA images. DrawAllSprites
// is the way in: for each sprite, Out::Add creates a canvas, runs a drawing function on it and
// stores the resolved pixels. Small helpers rotate, shift, shade and shadow point lists, and the
// larger functions stack them into pictures. Paint order is layer order, so moving a call changes
// what covers what. Many drawing functions use fixed coordinates or index small tables, so canvas
// sizes and number ranges must agree with the calls at the end.
constexpr float kPi = 3.14159265358979f;
const Rgba kShadow = Hex(0x000000, 0.35f);
const Rgba kWhite = Hex(0xFFFFFF);
const Rgba kInk = Hex(0x1B2330);

// Keeps a reference to the caller's list, which must therefore outlive it.
struct Out {
    std::vector<SpriteImage>& list;
    // Runs draw before it returns, so a drawing lambda may capture locals by reference. The size
    // given here is the size of the canvas; a drawing laid out for 128 by 128 is cut off, not
    // scaled, on a smaller one.
    void Add(const std::string& name, int w, int h, const std::function<void(Canvas&)>& draw,
             std::array<int, 4> border = {0, 0, 0, 0}) {
        Canvas c(w, h);
        draw(c);
        list.push_back(SpriteImage{name, w, h, c.Resolve(), border});
    }
};

// Turns clockwise on screen for positive degrees, since y grows downwards: a point straight above
// the centre goes to its right at 90. The list is taken by value, so the caller's points stay as
// they were.
std::vector<Point> Rotated(std::vector<Point> pts, float cx, float cy, float degrees) {
    float a = degrees * kPi / 180, s = std::sin(a), co = std::cos(a);
    for (Point& p : pts) {
        float x = p.x - cx, y = p.y - cy;
        p = Point{cx + x * co - y * s, cy + x * s + y * co};
    }
    return pts;
}

std::vector<Point> Offset(std::vector<Point> pts, float dx, float dy) {
    for (Point& p : pts) p.x += dx, p.y += dy;
    return pts;
}

// A shape with a soft drop shadow under it.
void Shadowed(Canvas& c, const std::vector<Point>& pts, const Paint& p, float d = 3) {
    // The shadow goes first, shifted down and right by d, so that the shape covers all but its
    // edge.
    c.Polygon(Offset(pts, d, d), kShadow);
    c.Polygon(pts, p);
}

// Corners alternate between r0 for the tips and r1 for the notches, starting with a tip straight
// up. Five points make ten corners 36 degrees apart.
std::vector<Point> Star(float cx, float cy, float r0, float r1, int points = 5) {
    std::vector<Point> pts;
    for (int i = 0; i < points * 2; ++i) {
        float a = kPi * i / points - kPi / 2, r = (i % 2) ? r1 : r0;
        pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    return pts;
}

Paint Vertical(Rgba c, float y0, float y1) {
    return Paint(Shade(c, 1.25f), Shade(c, 0.78f), y0, y1);
}

// A glossy rounded panel: shadow, outline, gradient body, light top edge.
void Glossy(Canvas& c, float x, float y, float w, float h, float r, Rgba body, Rgba outline) {
    // The layers nest by fixed insets. The shadow reaches down to y + h, the outline to y + h - 3
    // and the body to y + h - 6, which leaves a 3 pixel rim and 3 pixels of shadow below. The
    // radii shrink with the insets to keep the corners in step, so r should be larger than 4.
    c.RoundRect(x + 1, y + 3, w - 2, h - 3, r, kShadow);
    c.RoundRect(x, y, w, h - 3, r, outline);
    c.RoundRect(x + 3, y + 3, w - 6, h - 9, r - 2, Vertical(body, y, y + h));
    c.RoundRect(x + 6, y + 5, w - 12, (h - 9) * 0.42f, r - 4, Hex(0xFFFFFF, 0.16f));
}

// ---- Weapons -------------------------------------------------------------------------------

enum class Gun { Pistol, Rifle, Smg, Shotgun, Sniper, Rpg, Grenade, Knife, Launcher, MachineGun };

// A side view in the box (x, y, w, h), barrel to the right.
void DrawGun(Canvas& c, Gun g, float x, float y, float w, float h, Rgba metal, Rgba accent) {
    // Converts fractions of the box into pixels, so one set of proportions serves both the wide
    // weapon pictures and the cards.
    auto P = [&](float u, float v) { return Point{x + u * w, y + v * h}; };
    auto R = [&](float u, float v, float uw, float vh, const Paint& p) {
        Shadowed(c, {P(u, v), P(u + uw, v), P(u + uw, v + vh), P(u, v + vh)}, p);
    };
    // Both gradients span the whole box rather than a single part, so the pieces of a gun are lit
    // as one object.
    Paint m = Vertical(metal, y, y + h), a = Vertical(accent, y, y + h);
    switch (g) {
        case Gun::Pistol:
            R(0.18f, 0.22f, 0.64f, 0.2f, m);
            Shadowed(c, {P(0.22f, 0.4f), P(0.44f, 0.4f), P(0.4f, 0.9f), P(0.16f, 0.9f)}, a);
            R(0.44f, 0.42f, 0.08f, 0.12f, m);
            break;
        case Gun::Knife:
            Shadowed(c, {P(0.1f, 0.45f), P(0.38f, 0.4f), P(0.38f, 0.62f), P(0.1f, 0.6f)}, a);
            R(0.38f, 0.3f, 0.05f, 0.42f, m);
            Shadowed(c, {P(0.43f, 0.4f), P(0.92f, 0.46f), P(0.43f, 0.62f)},
                     Paint(Hex(0xE8EEF4), Hex(0x9AA6B2), y, y + h));
            break;
        case Gun::Grenade:
            // Round parts take their radius from h alone; scaling by both sides would stretch them
            // in a wide box. The circle also needs its own shadow, since Shadowed works on point
            // lists.
            c.Circle(x + w * 0.5f + 3, y + h * 0.58f + 3, h * 0.32f, kShadow);
            c.Circle(x + w * 0.5f, y + h * 0.58f, h * 0.32f, a);
            R(0.45f, 0.14f, 0.1f, 0.16f, m);
            c.Line(x + w * 0.55f, y + h * 0.2f, x + w * 0.66f, y + h * 0.42f, h * 0.06f, m);
            c.Ring(x + w * 0.62f, y + h * 0.16f, h * 0.05f, h * 0.09f, m);
            break;
        case Gun::Rpg:
            R(0.05f, 0.36f, 0.72f, 0.16f, a);
            Shadowed(c, {P(0.77f, 0.3f), P(0.9f, 0.36f), P(0.97f, 0.44f), P(0.9f, 0.52f), P(0.77f, 0.58f)},
                     m);
            R(0.3f, 0.52f, 0.06f, 0.26f, m);
            R(0.48f, 0.52f, 0.06f, 0.2f, m);
            R(0.02f, 0.32f, 0.06f, 0.24f, m);
            break;
        case Gun::Launcher:
            R(0.12f, 0.3f, 0.55f, 0.26f, m);
            R(0.67f, 0.33f, 0.25f, 0.2f, Vertical(Shade(metal, 0.8f), y, y + h));
            Shadowed(c, {P(0.05f, 0.42f), P(0.2f, 0.4f), P(0.18f, 0.8f), P(0.02f, 0.78f)}, a);
            break;
        // Rifle, Smg, Shotgun, Sniper and MachineGun end up here; a new Gun value without a case
        // of its own would be drawn as a long gun too.
        default: {
            // Long guns share a receiver, barrel, stock and grip; the type sets the proportions.
            float barrel = g == Gun::Sniper ? 0.98f : g == Gun::Smg ? 0.8f : 0.92f;
            // Extra magazine length; 0 means no magazine, as for the shotgun. The part is 0.2 +
            // mag high, so a rifle's ends at 0.84 of the box and the machine gun's at 0.92.
            float mag = g == Gun::Shotgun ? 0.0f : g == Gun::MachineGun ? 0.22f : 0.14f;
            R(0.22f, 0.32f, 0.44f, 0.2f, m);
            // barrel is the position of the muzzle, not a length: the sniper's 0.98 gives a piece
            // 0.32 wide, starting at the receiver's edge at 0.66.
            R(0.66f, 0.36f, barrel - 0.66f, g == Gun::Shotgun ? 0.12f : 0.08f, m);
            if (g == Gun::Shotgun) R(0.5f, 0.48f, 0.3f, 0.1f, a);
            Shadowed(c, {P(0.02f, 0.36f), P(0.22f, 0.34f), P(0.22f, 0.5f), P(0.06f, 0.66f), P(0.02f, 0.66f)},
                     a);
            Shadowed(c, {P(0.3f, 0.5f), P(0.38f, 0.5f), P(0.35f, 0.78f), P(0.27f, 0.78f)}, a);
            if (mag > 0) R(0.44f, 0.5f, 0.08f, 0.2f + mag, m);
            if (g == Gun::Sniper) {
                R(0.32f, 0.18f, 0.3f, 0.1f, Vertical(Hex(0x2A2F36), y, y + h));
                c.Circle(x + w * 0.32f, y + h * 0.23f, h * 0.07f, Hex(0x5AC8FA));
            }
            if (g == Gun::MachineGun) R(0.62f, 0.52f, 0.04f, 0.2f, m);
            break;
        }
    }
}

struct WeaponArt {
    const char* sprite;
    Gun gun;
    std::uint32_t metal, accent;
};

// The first column becomes the sprite name in the atlas, so changing one changes what a lookup by
// name finds.
const WeaponArt kWeaponSprites[] = {
    {"BallisticKnife", Gun::Knife, 0x59626E, 0x3C2A1E}, {"AWP", Gun::Sniper, 0x4D5A48, 0x6B7F55},
    {"M87T", Gun::Shotgun, 0x3E444C, 0x7A4A28},         {"M67", Gun::Grenade, 0x8A8F96, 0x4F6B3A},
    {"M79", Gun::Launcher, 0x51585F, 0x8A5A2E},         {"RPG", Gun::Rpg, 0x3E444C, 0x6B7B3A},
    {"Deagle", Gun::Pistol, 0xB9C2CC, 0x3A3F45},        {"MP5KA4", Gun::Smg, 0x2F343A, 0x454B52},
};

// levels is the number of cards drawn for the weapon, counted from 1. It must not exceed 3,
// because WeaponCard has three frame colours.
struct CatalogueArt {
    const char* id;  // mId_1 _ mId_2 _ mId_3
    const char* label;
    Gun gun;
    int levels;
};

const CatalogueArt kCatalogue[] = {
    {"1_2_1", "Desert Eagle", Gun::Pistol, 3},
    {"1_3_1", "AK47", Gun::Rifle, 3},
    {"1_3_2", "M4", Gun::Rifle, 3},
    {"1_4_1", "M87T", Gun::Shotgun, 3},
    {"1_1_1", "Ballistic Knife", Gun::Knife, 1},
    {"1_6_1", "AWP", Gun::Sniper, 1},
    {"1_8_1", "RPG", Gun::Rpg, 1},
    {"1_9_1", "M67", Gun::Grenade, 1},
    {"1_2_2", "GLOCK 21", Gun::Pistol, 1},
    {"1_3_3", "G36K", Gun::Rifle, 1},
    {"1_5_2", "UZI", Gun::Smg, 1},
    {"1_5_1", "MP5K A5", Gun::Smg, 1},
    {"1_9_2", "MilkBomb", Gun::Grenade, 1},
    {"1_7_1", "M249", Gun::MachineGun, 1},
};

// level must be 1 to 3, as it indexes the frame colours directly. It sets the frame, the gun's
// metal, the label prefix and the corner letter together: level 2 of M4 is labelled S-M4 in
// silver, level 3 G-M4 in gold, and level 1 has neither prefix nor letter.
void WeaponCard(Canvas& c, const CatalogueArt& art, int level) {
    const Rgba frames[] = {Hex(0x3B6EA8), Hex(0x8C5BD6), Hex(0xE0A526)};
    Rgba frame = frames[level - 1];
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    Glossy(c, 2, 2, w - 4, h - 4, 16, Shade(frame, 0.55f), Shade(frame, 1.2f));
    c.RoundRect(10, 10, w - 20, h - 40, 10, Paint(Hex(0x26303D), Hex(0x141A22), 10, h - 30));
    Rgba metal = level == 3 ? Hex(0xF2C14E) : level == 2 ? Hex(0xC9CED6) : Hex(0x59626E);
    DrawGun(c, art.gun, 22, 14, w - 44, h - 46, metal, level == 3 ? Hex(0x7A5312) : Hex(0x3A2D24));
    std::string label = (level == 2 ? "S-" : level == 3 ? "G-" : "") + std::string(art.label);
    // Text has no shadow of its own, so a dark copy is drawn first, one pixel down and right.
    c.Text(label, w / 2 + 1, h - 11, 17, kShadow);
    c.Text(label, w / 2, h - 12, 17, kWhite);
    if (level > 1) c.Text(level == 2 ? "S" : "G", w - 24, 34, 22, Shade(frame, 1.4f));
}

// ---- Props, food and badges ---------------------------------------------------------------

void Apple(Canvas& c) {
    c.Circle(49, 73, 34, kShadow);
    c.Circle(46, 70, 32, Paint(Hex(0xFF5A4E), Hex(0xB3152A), 38, 102));
    c.Circle(82, 70, 32, Paint(Hex(0xFF5A4E), Hex(0xB3152A), 38, 102));
    c.Ellipse(64, 86, 40, 26, Paint(Hex(0xF0403E), Hex(0xA8122A), 60, 112));
    c.Ellipse(44, 58, 9, 14, Hex(0xFFFFFF, 0.45f));
    c.Line(64, 42, 70, 18, 7, Hex(0x6B3E1E));
    c.Polygon(Rotated({{70, 26}, {96, 14}, {104, 22}, {78, 34}}, 86, 24, -10),
              Paint(Hex(0x7ED957), Hex(0x3E9B2F), 12, 36));
}

void Carrot(Canvas& c) {
    // The outline is given upright and tilted 28 degrees about (64, 72). The creases use the same
    // centre and angle, which keeps them on the body.
    std::vector<Point> body = Rotated({{52, 30}, {80, 30}, {70, 116}, {64, 122}, {60, 116}}, 64, 72, 28);
    Shadowed(c, body, Paint(Hex(0xFFA23A), Hex(0xE0631A), 20, 120));
    for (float y : {52.0f, 70.0f, 88.0f}) {
        auto l = Rotated({{56, y}, {68, y + 3}}, 64, 72, 28);
        c.Line(l[0].x, l[0].y, l[1].x, l[1].y, 3, Hex(0xB94E12, 0.7f));
    }
    for (float a : {-30.0f, 0.0f, 30.0f}) {
        auto leaf = Rotated({{58, 34}, {70, 34}, {66, 4}, {62, 4}}, 64, 36, a - 28);
        c.Polygon(Offset(leaf, 10, -4), Paint(Hex(0x8BE06A), Hex(0x3E9B2F), 0, 34));
    }
}

void Hand(Canvas& c) {
    Paint skin(Hex(0xFFD2A8), Hex(0xE59E6D), 20, 120);
    c.RoundRect(35, 58, 58, 56, 18, kShadow);
    c.RoundRect(32, 55, 58, 56, 18, skin);
    // Fingers are 13 wide at steps of 14.5, leaving a 1.5 pixel gap. The outer two start 10 lower,
    // and each runs down into the palm, whose top is at 55, in the same paint, so no seam shows.
    for (int i = 0; i < 4; ++i)
        c.RoundRect(34 + i * 14.5f, 18 + (i == 0 || i == 3 ? 10 : 0), 13, 50, 6.5f, skin);
    c.Polygon(Rotated({{82, 70}, {96, 66}, {112, 48}, {118, 56}, {96, 90}}, 96, 70, 0), skin);
    for (int i = 1; i < 4; ++i) c.Line(33 + i * 14.5f, 60, 33 + i * 14.5f, 72, 2, Hex(0xC9825A, 0.6f));
}

void Club(Canvas& c) {
    auto body = Rotated({{56, 110}, {72, 110}, {84, 20}, {64, 10}, {44, 20}}, 64, 64, 35);
    Shadowed(c, body, Paint(Hex(0xB07A46), Hex(0x6E4523), 10, 110));
    for (Point k : {Point{62, 34}, Point{54, 50}, Point{70, 46}}) {
        // Rotates a single point with the body's centre and angle so the knob stays on the wood.
        auto p = Rotated({k}, 64, 64, 35)[0];
        c.Circle(p.x, p.y, 5, Hex(0x5A3519));
    }
    auto grip = Rotated({{55, 96}, {73, 96}, {73, 112}, {55, 112}}, 64, 64, 35);
    c.Polygon(grip, Hex(0x3A2A20));
}

void Sword(Canvas& c) {
    float a = 45;
    // Laid out with the handle at the small y end and turned by 225 degrees, which puts the point
    // at the upper right and the pommel at the lower left. The blade goes first because guard and
    // grip lie over its first part.
    Shadowed(c, Rotated({{58, 8}, {70, 8}, {70, 84}, {64, 92}, {58, 84}}, 64, 64, a + 180),
             Paint(Hex(0xF3F7FA), Hex(0x8E9BA8), 10, 100));
    c.Polygon(Rotated({{40, 34}, {88, 34}, {88, 42}, {40, 42}}, 64, 64, a + 180),
              Paint(Hex(0xFFD75E), Hex(0xC08A1A), 30, 46));
    c.Polygon(Rotated({{59, 14}, {69, 14}, {69, 34}, {59, 34}}, 64, 64, a + 180), Hex(0x5A3A24));
    auto pommel = Rotated({{64, 10}}, 64, 64, a + 180)[0];
    c.Circle(pommel.x, pommel.y, 7, Hex(0xFFD75E));
}

void Bow(Canvas& c) {
    // No Canvas method draws a curved band, so the limb is a custom inside test: radius 56 to 66
    // around (30, 64), right half. The box passed is the whole canvas and just has to contain it.
    c.Fill(
        [](float x, float y) {
            float dx = x - 30, dy = y - 64, d = std::sqrt(dx * dx + dy * dy);
            return d > 56 && d < 66 && dx > 0;
        },
        0, 0, 128, 128, Paint(Hex(0xC68A4C), Hex(0x7A4A22), 0, 128));
    c.Line(40, 10, 40, 118, 2.5f, Hex(0xEDEDED));
    c.Line(30, 64, 112, 64, 4, Hex(0x8A5A2E));
    c.Polygon({{112, 56}, {126, 64}, {112, 72}}, Hex(0xB9C2CC));
    c.Polygon({{26, 56}, {36, 64}, {26, 72}, {20, 64}}, Hex(0xE84A4A));
}

void Ladder(Canvas& c) {
    Paint wood(Hex(0xD9A066), Hex(0x8A5A2E), 0, 128);
    for (float x : {34.0f, 94.0f}) {
        c.RoundRect(x - 5 + 3, 8 + 3, 10, 114, 4, kShadow);
        c.RoundRect(x - 5, 8, 10, 114, 4, wood);
    }
    for (int i = 0; i < 5; ++i) c.RoundRect(36, 20 + i * 22.0f, 56, 8, 3, wood);
}

void Valve(Canvas& c) {
    Paint red(Hex(0xFF5A4E), Hex(0xB3152A), 10, 118);
    c.Ring(67, 67, 40, 52, kShadow);
    c.Ring(64, 64, 40, 52, red);
    for (int i = 0; i < 4; ++i) {
        // Spokes sit at 45, 135, 225 and 315 degrees. They run 44 out, past the rim's inner edge
        // at 40, so the joints are hidden, and the hub drawn afterwards covers where they meet.
        float a = kPi / 4 + i * kPi / 2;
        c.Line(64, 64, 64 + std::cos(a) * 44, 64 + std::sin(a) * 44, 9, red);
    }
    c.Circle(64, 64, 14, Hex(0x8A939C));
    c.Circle(64, 64, 7, Hex(0x4A525A));
}

// Eight corners, clockwise from the upper left, as fractions of w and h. The same outline can thus
// be nested at several sizes, which is how TeamLogo gets its white rim.
std::vector<Point> Shield(float x, float y, float w, float h) {
    return {{x, y + h * 0.12f},
            {x + w * 0.5f, y},
            {x + w, y + h * 0.12f},
            {x + w, y + h * 0.5f},
            {x + w * 0.82f, y + h * 0.8f},
            {x + w * 0.5f, y + h},
            {x + w * 0.18f, y + h * 0.8f},
            {x, y + h * 0.5f}};
}

// n picks the colour without a check, so it must be 0 to 3; the default case draws the emblem for
// 3.
void TeamLogo(Canvas& c, int n) {
    const std::uint32_t colours[] = {0xF07B22, 0x2F7FE0, 0x2FB45A, 0x9B4DE0};
    Rgba col = Hex(colours[n]);
    c.Polygon(Offset(Shield(12, 8, 104, 114), 3, 4), kShadow);
    c.Polygon(Shield(12, 8, 104, 114), Hex(0xFFFFFF));
    c.Polygon(Shield(19, 15, 90, 100), Vertical(col, 15, 115));
    c.Polygon(Shield(19, 15, 90, 46), Hex(0xFFFFFF, 0.14f));
    switch (n) {
        case 0:
            c.Polygon(Star(64, 62, 32, 13), kWhite);
            break;
        case 1:
            c.Polygon({{72, 24}, {40, 68}, {60, 68}, {52, 100}, {88, 52}, {66, 52}}, kWhite);
            break;
        case 2:
            c.Ring(52, 56, 10, 20, kWhite);
            c.Line(66, 66, 92, 92, 10, kWhite);
            c.Line(84, 84, 76, 92, 8, kWhite);
            break;
        default:
            c.Polygon({{64, 24}, {92, 60}, {64, 100}, {36, 60}}, kWhite);
            break;
    }
}

// ---- Interface pieces ----------------------------------------------------------------------

void Button(Canvas& c, Rgba body) {
    // The width serves for both sides, so the canvas must be square.
    float s = static_cast<float>(c.width());
    Glossy(c, 2, 2, s - 4, s - 4, 20, body, Shade(body, 0.5f));
}

void Tab(Canvas& c, const std::string& label, bool selected) {
    Rgba body = selected ? Hex(0xF39C2B) : Hex(0x3C4A5E);
    Glossy(c, 2, 2, c.width() - 4.0f, c.height() - 4.0f, 16, body, Shade(body, 0.55f));
    // Text takes the baseline, not the middle, so the label sits 8 pixels below the centre to look
    // centred at this size; the shadow copy goes one further.
    c.Text(label, c.width() / 2.0f + 1, c.height() / 2.0f + 9, 24, kShadow);
    c.Text(label, c.width() / 2.0f, c.height() / 2.0f + 8, 24, kWhite);
}

void Bar(Canvas& c, Rgba col) {
    // The radius is half the height, so the ends are half circles. On the 16 pixel bars that is 8,
    // the same as their side borders, which keeps the round ends outside the stretched middle.
    c.RoundRect(0, 0, static_cast<float>(c.width()), static_cast<float>(c.height()), c.height() / 2.0f,
                Paint(Shade(col, 1.3f), Shade(col, 0.75f), 0, static_cast<float>(c.height())));
    c.RoundRect(4, 2, c.width() - 8.0f, c.height() * 0.35f, c.height() * 0.2f, Hex(0xFFFFFF, 0.25f));
}

// grade is the number of lit bars, 0 to 5, and also sets their shared colour: 4 and 5 green, 2 and
// 3 yellow, 1 red. At 0 the bars stay grey and a red cross is added.
void Ping(Canvas& c, int grade) {
    for (int i = 0; i < 5; ++i) {
        float h = 10 + i * 10.0f;
        Rgba on = grade >= 4 ? Hex(0x4CD964) : grade >= 2 ? Hex(0xFFCC00) : Hex(0xFF3B30);
        c.RoundRect(6 + i * 11.0f + 1, 58 - h + 1, 8, h, 2, kShadow);
        c.RoundRect(6 + i * 11.0f, 58 - h, 8, h, 2, i < grade ? on : Hex(0x5A6472, 0.8f));
    }
    if (grade == 0) {
        c.Line(38, 8, 58, 28, 5, Hex(0xFF3B30));
        c.Line(58, 8, 38, 28, 5, Hex(0xFF3B30));
    }
}

void Rating(Canvas& c, int n) {
    for (int i = 0; i < 10; ++i) {
        // The colour follows the position, not the rating: a lit first block is green and a lit
        // tenth one orange. Dividing by 9 lets the last block reach the full orange.
        Rgba col = i < n ? Mix(Hex(0x4CD964), Hex(0xFF9500), i / 9.0f) : Hex(0x3A4250);
        c.RoundRect(1 + i * 16.0f, 3, 13, 16, 3, col);
    }
}

// level is the number of gold stars, 0 to 3; a negative value writes MAX instead and returns
// before the stars.
void WeaponLevel(Canvas& c, int level) {
    c.RoundRect(0, 0, 120, 40, 20, Hex(0x1B2330, 0.85f));
    if (level < 0) {
        c.Text("MAX", 60, 28, 20, Hex(0xF2C14E));
        return;
    }
    for (int i = 0; i < 3; ++i)
        c.Polygon(Star(24 + i * 36.0f, 21, 15, 6.5f),
                  i < level ? Paint(Hex(0xFFE066), Hex(0xE0A526), 6, 36) : Paint(Hex(0x4A5462)));
}

void Skin(Canvas& c, int n) {
    // Steps of 0.618 around the colour circle keep neighbouring numbers apart: skins 1, 2 and 3
    // get hues 0.618, 0.236 and 0.854. The result depends on n alone, so a skin keeps its colour
    // between runs.
    float hue = (n * 0.61803f) - std::floor(n * 0.61803f);
    // Turns hue, saturation and value in 0..1 into RGB. The three curves peak a third of the
    // circle apart and are clamped to 0..1; s then blends from white to the pure hue and v scales
    // the result. Hue 0 gives r = 2, clamped to 1, while g and b end at 0, which is red.
    auto fromHue = [](float h, float s, float v) {
        float r = std::fabs(h * 6 - 3) - 1, g = 2 - std::fabs(h * 6 - 2), b = 2 - std::fabs(h * 6 - 4);
        auto k = [&](float x) { return v * (1 - s + s * std::clamp(x, 0.0f, 1.0f)); };
        return Rgba{k(r), k(g), k(b), 1};
    };
    Rgba outfit = fromHue(hue, 0.65f, 0.9f), back = fromHue(hue, 0.35f, 0.35f);
    const std::uint32_t tones[] = {0xFFD8B4, 0xE8B48A, 0xC68642, 0x8D5524, 0xF1C27D};
    c.RoundRect(2, 2, 124, 124, 22, Paint(Shade(back, 1.3f), back, 0, 128));
    // Runs on to y 144, so the canvas edge at 128 cuts it off and its lower round corners stay out
    // of the picture.
    c.RoundRect(24, 74, 80, 70, 30, Vertical(outfit, 70, 128));
    c.Circle(64, 50, 26, Hex(tones[n % 5]));
    // Pie measures angles from 0 to 2 pi, so a start a quarter turn left of the top is written as
    // 1.5 pi.
    if (n % 3 == 0) c.Pie(64, 46, 28, -kPi / 2 + 2 * kPi, 2 * kPi, Hex(0x2A2A2A));  // hair line
    c.RoundRect(34, 22 + (n % 2) * 2.0f, 60, 14, 7, Shade(outfit, 0.6f));           // cap or band
    c.Circle(55, 52, 3.5f, kInk);
    c.Circle(73, 52, 3.5f, kInk);
    c.Line(56, 64, 72, 64, 3, Hex(0x7A3B2E));
    c.Text(std::to_string(n), 108, 118, 18, Hex(0xFFFFFF, 0.85f));
}

// kind 2 is a snow scene, 3 a ship at sea, and other values the building on grass. w and h are
// fixed here, so the canvas must be 256 by 160.
void Scenery(Canvas& c, int kind) {
    const float w = 256, h = 160;
    Rgba skyTop = kind == 2 ? Hex(0x7A8FB8) : kind == 3 ? Hex(0x3A8FE0) : Hex(0x4A90D9);
    Rgba skyLow = kind == 2 ? Hex(0xD8E2F0) : kind == 3 ? Hex(0xBFE6FF) : Hex(0xBFDDF5);
    c.RoundRect(0, 0, w, h, 14, Paint(skyTop, skyLow, 0, h * 0.6f));
    if (kind == 3) {
        c.Rect(0, 104, w, 56, Paint(Hex(0x2E86C1), Hex(0x1B4F72), 104, 160));
        c.Polygon({{40, 110}, {216, 110}, {196, 138}, {60, 138}},
                  Paint(Hex(0x8E5B32), Hex(0x5A3519), 110, 138));
        c.Rect(124, 30, 6, 82, Hex(0x5A3519));
        c.Polygon({{130, 34}, {184, 60}, {130, 90}}, Hex(0xF4F1E8));
        c.Polygon({{124, 40}, {84, 70}, {124, 96}}, Hex(0xE8E2D2));
        c.Rect(118, 22, 18, 10, Hex(0x1B1B1B));
        c.Text("X", 127, 32, 10, kWhite);
    } else {
        c.Rect(0, 112, w, 48,
               kind == 2 ? Paint(Hex(0xFFFFFF), Hex(0xDCE6F0), 112, 160)
                         : Paint(Hex(0x7DBE5A), Hex(0x4E8A36), 112, 160));
        c.Rect(36, 46, 184, 70, Paint(Hex(0x9AA3AD), Hex(0x6B737C), 46, 116));
        for (int i = 0; i < 6; ++i) c.Rect(44 + i * 30.0f, 40, 18, 10, Hex(0x8A939C));
        c.Rect(108, 70, 40, 46, Hex(0x3A3F45));
        for (int i = 0; i < 4; ++i) c.Rect(112 + i * 10.0f, 70, 3, 46, Hex(0xB9C2CC));
        for (int i = 0; i < 2; ++i) c.Rect(58 + i * 110.0f, 62, 26, 20, Hex(0x2A3038));
        if (kind == 2) {
            c.Polygon({{212, 60}, {234, 112}, {190, 112}}, Hex(0x2E8B57));
            c.Polygon({{212, 44}, {228, 80}, {196, 80}}, Hex(0x3CB371));
            c.Polygon(Star(212, 44, 7, 3), Hex(0xFFD700));
            // The strides 53 and 37, wrapped by fmod, scatter 22 flakes without random numbers, so
            // the picture is the same on each run. Flake 5 lands at x 265 - 256 = 9 and y 185 -
            // 100 = 85.
            for (int i = 0; i < 22; ++i)
                c.Circle(std::fmod(i * 53.0f, w), std::fmod(i * 37.0f, 100.0f), 2, kWhite);
            c.Rect(36, 44, 184, 5, kWhite);
        } else {
            c.Circle(214, 30, 14, Hex(0xFFE27A));
        }
    }
}

// A team battle map seen from above, after the arenas teamgen builds: cops' side south (blue),
// robbers' north (red), the cover of the map's arena in its colours. Maps 3..6 are the four
// arenas, 7..10 the same arenas in their second colours.
void TeamArena(Canvas& c, int number) {
    struct Colours {
        std::uint32_t sky, ground, wall, cover;
    };
    static const Colours kColours[] = {
        {0x9EBDE0, 0x857F66, 0x94857A, 0x8C6640}, {0xB3CCE6, 0x59616B, 0x667080, 0xBF4D33},
        {0xCCB399, 0x615C59, 0x8C807A, 0x9E998C}, {0x8CADCC, 0x758557, 0xA89980, 0x807566},
        {0xD9C7A6, 0xB39E70, 0x9E8F7A, 0x7A5C47}, {0x8094B8, 0x4D545C, 0x5C6675, 0x40738C},
        {0xB89EB3, 0x6B6670, 0x99858F, 0xB3AD9E}, {0xA8C7BD, 0x667A66, 0x8A9480, 0x94704D}};
    // Centre and size in metres, x to the east and z to the north; tall blocks take the wall
    // colour, low ones the cover colour.
    struct Block {
        float x, z, w, d;
        bool tall;
    };
    static const std::vector<Block> kCover[] = {{{-12, 4, 3, 3, false},
                                                 {10, -3, 3, 3, false},
                                                 {0, 12, 3, 3, false},
                                                 {-4, -12, 3, 3, false},
                                                 {18, 12, 3, 3, false},
                                                 {-20, -10, 3, 3, false},
                                                 {22, -12, 2, 2, false},
                                                 {-22, 10, 2, 2, false}},
                                                {{-16, -8, 12, 2.6f, false},
                                                 {8, -8, 12, 2.6f, false},
                                                 {-8, 0, 12, 2.6f, true},
                                                 {16, 0, 12, 2.6f, true},
                                                 {-16, 8, 12, 2.6f, false},
                                                 {8, 8, 12, 2.6f, false},
                                                 {0, -15, 2, 2, false},
                                                 {0, 15, 2, 2, false}},
                                                {{-15, -9, 14, 10, true},
                                                 {15, -9, 14, 10, true},
                                                 {-15, 9, 14, 10, true},
                                                 {15, 9, 14, 10, true},
                                                 {-3, -6, 4, 2, false},
                                                 {3, 6, 4, 2, false},
                                                 {0, 0, 2, 2, false}},
                                                {{-6, -8, 8, 1, true},
                                                 {6, -8, 8, 1, true},
                                                 {-6, 8, 8, 1, true},
                                                 {6, 8, 8, 1, true},
                                                 {-8, 0, 1, 10, true},
                                                 {8, 0, 1, 10, true},
                                                 {-18, -14, 1.6f, 1.6f, true},
                                                 {18, -14, 1.6f, 1.6f, true},
                                                 {-18, 14, 1.6f, 1.6f, true},
                                                 {18, 14, 1.6f, 1.6f, true},
                                                 {0, 0, 2.4f, 2.4f, false}}};
    // Numbers start at 3. Colours repeat after 8 and the cover after 4, so map 7 uses colour set 4
    // with cover set 0, the same cover as map 3. A number below 3 would give a negative index.
    const Colours& k = kColours[(number - 3) % 8];
    const float w = 256, h = 160;
    c.RoundRect(0, 0, w, h, 14, Paint(Shade(Hex(k.sky), 1.1f), Hex(k.sky), 0, h));
    // 64 m of arena over 144 px, north up.
    const float scale = 144.0f / 64.0f, cx = 128, cy = 80;
    auto X = [&](float x) { return cx + x * scale; };
    // z grows to the north but y grows downwards, hence the minus: z = 32 lands at y 80 - 72 = 8.
    // At 2.25 pixels per metre the arena fills x 56 to 200 and y 8 to 152.
    auto Y = [&](float z) { return cy - z * scale; };
    // Wall first, then ground 3 m smaller over it, which leaves a wall 1.5 m thick all round.
    c.Rect(X(-32), Y(32), 64 * scale, 64 * scale, Hex(k.wall));
    c.Rect(X(-30.5f), Y(30.5f), 61 * scale, 61 * scale, Hex(k.ground));
    // Rect wants the top left corner, so each zone is given by its northern edge: -23 runs south
    // to -29, and 29 runs to 23, its mirror image.
    c.Rect(X(-20), Y(-23), 40 * scale, 6 * scale, Hex(0x4066B3, 0.85f));
    c.Rect(X(-20), Y(29), 40 * scale, 6 * scale, Hex(0xB34738, 0.85f));
    for (const Block& b : kCover[(number - 3) % 4]) {
        // The table holds centres; half the size is taken off to get the north-west corner. The
        // block at (-12, 4), 3 by 3 m, starts at X(-13.5) = 97.625 and Y(5.5) = 67.625.
        const float x = X(b.x - b.w / 2), y = Y(b.z + b.d / 2);
        c.Rect(x + 2, y + 2, b.w * scale, b.d * scale, kShadow);
        c.Rect(x, y, b.w * scale, b.d * scale, Hex(b.tall ? k.wall : k.cover));
    }
    c.RoundRect(6, 6, 58, 22, 6, Hex(0x1B2330, 0.8f));
    c.Text("TEAM", 35, 23, 15, Hex(0xF2C14E));
}

void Guide(Canvas& c, int page) {
    c.RoundRect(0, 0, 256, 160, 14, Paint(Hex(0x26303D), Hex(0x141A22), 0, 160));
    c.Text("HOW TO PLAY", 128, 30, 18, Hex(0xF2C14E));
    const char* lines[2][3] = {{"Move with the stick", "Look by dragging", "Tap FIRE to shoot"},
                               {"Pick up guns and ammo", "Defeat every bot", "Stay alive to win"}};
    // page counts from 1 and must be 1 or 2, since page - 1 indexes the lines unchecked.
    for (int i = 0; i < 3; ++i) c.Text(lines[page - 1][i], 128, 66 + i * 28.0f, 16, kWhite, false);
    c.Text(std::to_string(page) + " / 2", 128, 150, 12, Hex(0x9AA6B2), false);
}

// The glyph is drawn last, on the same canvas and in its full coordinates, not relative to the
// disc. The radius leaves 4 pixels free at the edge, which is room for the shadow's offset of 2
// and 3.
void RoundIcon(Canvas& c, Rgba body, const std::function<void(Canvas&)>& glyph) {
    float s = static_cast<float>(c.width()), r = s / 2 - 4;
    c.Circle(s / 2 + 2, s / 2 + 3, r, kShadow);
    c.Circle(s / 2, s / 2, r, Shade(body, 0.5f));
    c.Circle(s / 2, s / 2, r - 4, Vertical(body, 4, s - 4));
    c.Ellipse(s / 2, s * 0.3f, r * 0.7f, r * 0.35f, Hex(0xFFFFFF, 0.15f));
    glyph(c);
}

void Person(Canvas& c, Rgba col, bool cap) {
    c.Circle(32, 20, 12, col);
    c.RoundRect(14, 34, 36, 28, 12, col);
    if (cap) c.RoundRect(18, 6, 28, 8, 3, Shade(col, 0.6f));
}

// up chooses both the direction and the colour of the arrow below the bubble. The tail has the
// colour in which the bubble's gradient ends, so the two join without a seam.
void Bubble(Canvas& c, bool up) {
    c.RoundRect(12, 14, 72, 50, 14, kShadow);
    c.RoundRect(10, 12, 72, 50, 14, Paint(Hex(0xFFFFFF), Hex(0xD8E2EC), 12, 62));
    c.Polygon({{24, 58}, {40, 58}, {22, 76}}, Hex(0xD8E2EC));
    for (int i = 0; i < 3; ++i) c.Circle(30 + i * 16.0f, 37, 4, Hex(0x3C4A5E));
    if (up)
        c.Polygon({{72, 70}, {88, 88}, {56, 88}}, Hex(0xF39C2B));
    else
        c.Polygon({{72, 92}, {88, 74}, {56, 74}}, Hex(0x4CD964));
}
}  // namespace

// The list order is kept in the JSON and decides between sprites of equal height in the atlas, so
// moving a call can shift positions. Names become JSON keys and should be unique; Add does not
// check.
std::vector<SpriteImage> DrawAllSprites() {
    std::vector<SpriteImage> list;
    Out out{list};

    // Plain pieces for tinting and covering.
    out.Add("White", 8, 8, [](Canvas& c) { c.Rect(0, 0, 8, 8, kWhite); }, {2, 2, 2, 2});
    out.Add("Null", 8, 8, [](Canvas&) {});
    // The 16 pixel border is wider than the corner radius of 12, so the round corners stay whole
    // when the middle is stretched. Keep a border at least as wide as the corner it protects when
    // changing either.
    out.Add("PanelBack", 64, 64, [](Canvas& c) { c.RoundRect(0, 0, 64, 64, 12, Hex(0x0B0F16, 0.78f)); },
            {16, 16, 16, 16});
    out.Add("Panel", 96, 96,
            [](Canvas& c) {
                c.RoundRect(0, 0, 96, 96, 22, Hex(0x8FB8FF, 0.5f));
                c.RoundRect(3, 3, 90, 90, 19, Paint(Hex(0x223046, 0.94f), Hex(0x131B28, 0.94f), 0, 96));
            },
            {28, 28, 28, 28});

    // Buttons (nine-sliced).
    const std::array<int, 4> b30{30, 30, 30, 30};
    // Seven buttons share one drawing and one border and differ in body colour alone. Their
    // corners end 22 pixels in, inside the border of 30.
    out.Add(
        "Button", 96, 96, [](Canvas& c) { Button(c, Hex(0x2F86E0)); }, b30);
    out.Add(
        "ButtonPressed", 96, 96, [](Canvas& c) { Button(c, Hex(0x1F5FA8)); }, b30);
    out.Add(
        "ButtonDisabled", 96, 96, [](Canvas& c) { Button(c, Hex(0x6B7480)); }, b30);
    out.Add(
        "ButtonGreen", 96, 96, [](Canvas& c) { Button(c, Hex(0x34B25A)); }, b30);
    out.Add(
        "ButtonRed", 96, 96, [](Canvas& c) { Button(c, Hex(0xE0483C)); }, b30);
    out.Add(
        "ButtonNull_2", 96, 96, [](Canvas& c) { Button(c, Hex(0x3C4A5E)); }, b30);
    out.Add(
        "ButtonNullS_2", 96, 96, [](Canvas& c) { Button(c, Hex(0xF39C2B)); }, b30);
    // Tabs carry their label in the picture, so they have no border: stretching would distort the
    // text.
    out.Add("ProfileInfo", 160, 64, [](Canvas& c) { Tab(c, "Skins", false); });
    out.Add("ProfileInfo_S", 160, 64, [](Canvas& c) { Tab(c, "Skins", true); });
    out.Add("ThemePageBtn", 160, 64, [](Canvas& c) { Tab(c, "Themes", false); });
    out.Add("ThemePageBtn_S", 160, 64, [](Canvas& c) { Tab(c, "Themes", true); });

    // Toggles, sliders, fields, joystick.
    out.Add("Checkbox", 64, 64, [](Canvas& c) {
        c.RoundRect(4, 6, 56, 56, 12, kShadow);
        c.RoundRect(4, 4, 56, 56, 12, Hex(0xFFFFFF));
        c.RoundRect(9, 9, 46, 46, 8, Hex(0x2A3443));
    });
    out.Add("CheckboxOn", 64, 64, [](Canvas& c) {
        c.RoundRect(4, 6, 56, 56, 12, kShadow);
        c.RoundRect(4, 4, 56, 56, 12, Hex(0xFFFFFF));
        c.RoundRect(9, 9, 46, 46, 8, Vertical(Hex(0x34B25A), 9, 55));
        c.Line(18, 33, 28, 44, 7, kWhite);
        c.Line(28, 44, 47, 20, 7, kWhite);
    });
    out.Add("SliderTrack", 64, 20, [](Canvas& c) { c.RoundRect(0, 2, 64, 16, 8, Hex(0x0B0F16, 0.7f)); },
            {10, 8, 10, 8});
    out.Add("SliderFill", 64, 20,
            [](Canvas& c) { c.RoundRect(0, 2, 64, 16, 8, Vertical(Hex(0x2F86E0), 2, 18)); }, {10, 8, 10, 8});
    out.Add("SliderThumb", 48, 48, [](Canvas& c) { RoundIcon(c, Hex(0xF2F4F7), [](Canvas&) {}); });
    out.Add("InputField", 64, 64,
            [](Canvas& c) {
                c.RoundRect(0, 0, 64, 64, 12, Hex(0x8FB8FF, 0.6f));
                c.RoundRect(2, 2, 60, 60, 10, Hex(0x0E141D, 0.92f));
            },
            {16, 16, 16, 16});
    out.Add("JoystickBase", 192, 192, [](Canvas& c) {
        c.Circle(96, 96, 92, Hex(0xFFFFFF, 0.18f));
        c.Ring(96, 96, 84, 92, Hex(0xFFFFFF, 0.5f));
        // One triangle at the top, turned in quarter steps about the centre, gives the four
        // arrows.
        for (int i = 0; i < 4; ++i) {
            auto tri = Rotated({{96, 14}, {108, 30}, {84, 30}}, 96, 96, i * 90.0f);
            c.Polygon(tri, Hex(0xFFFFFF, 0.6f));
        }
    });
    out.Add("JoystickThumb", 96, 96, [](Canvas& c) {
        c.Circle(48, 50, 44, kShadow);
        c.Circle(48, 48, 44, Paint(Hex(0xFFFFFF, 0.95f), Hex(0xC8D2DE, 0.95f), 4, 92));
        c.Ring(48, 48, 30, 34, Hex(0x9AA6B2, 0.6f));
    });

    // On-screen action buttons.
    out.Add("FireButton", 128, 128, [](Canvas& c) {
        RoundIcon(c, Hex(0xE0483C), [](Canvas& k) {
            // k is the same canvas as c, handed through by RoundIcon, so these are full 128 pixel
            // coordinates.
            k.Ring(64, 64, 22, 28, kWhite);
            k.Rect(61, 26, 6, 76, kWhite);
            k.Rect(26, 61, 76, 6, kWhite);
        });
    });
    out.Add("JumpButton", 128, 128, [](Canvas& c) {
        RoundIcon(c, Hex(0x2F86E0), [](Canvas& k) {
            k.Polygon({{64, 28}, {96, 66}, {76, 66}, {76, 98}, {52, 98}, {52, 66}, {32, 66}}, kWhite);
        });
    });
    out.Add("UseButton", 128, 128,
            [](Canvas& c) { RoundIcon(c, Hex(0x34B25A), [](Canvas& k) { Hand(k); }); });
    out.Add("CrouchButton", 128, 128, [](Canvas& c) {
        RoundIcon(c, Hex(0x8C5BD6), [](Canvas& k) {
            k.Polygon({{64, 98}, {96, 60}, {76, 60}, {76, 30}, {52, 30}, {52, 60}, {32, 60}}, kWhite);
        });
    });
    out.Add("Potion", 128, 128, [](Canvas& c) {
        c.RoundRect(54, 14, 20, 26, 4, Hex(0xC8D2DE));
        c.Circle(67, 80, 38, kShadow);
        c.Circle(64, 77, 38, Hex(0xE8F0FF, 0.9f));
        // Half pi to 1.5 pi is the lower half of the disc, from right over bottom to left, so the
        // bottle looks half full. The pale disc drawn after it tints both halves.
        c.Pie(64, 77, 33, kPi * 0.5f, kPi * 1.5f, Paint(Hex(0x5AC8FA), Hex(0x1F5FA8), 60, 110));
        c.Circle(64, 77, 33, Hex(0x5AC8FA, 0.35f));
        c.Polygon({{70, 52}, {52, 82}, {64, 82}, {58, 104}, {78, 72}, {66, 72}}, Hex(0xFFE066));
    });

    // Small icons.
    out.Add("Coin", 64, 64, [](Canvas& c) {
        c.Circle(33, 34, 28, kShadow);
        c.Circle(32, 32, 28, Hex(0xB07A12));
        c.Circle(32, 31, 25, Paint(Hex(0xFFE27A), Hex(0xE0A526), 6, 56));
        c.Ring(32, 31, 18, 21, Hex(0xC08A1A, 0.7f));
        c.Text("$", 32, 41, 26, Hex(0xA66E0A));
    });
    out.Add("Lock", 96, 96, [](Canvas& c) {
        c.Ring(48, 40, 16, 24, Hex(0xC8D2DE));
        c.Rect(24, 40, 48, 8, Hex(0, 0));
        // Drawn after the ring, so the body hides its lower part and a shackle remains.
        c.RoundRect(20, 44, 56, 44, 8, Paint(Hex(0xFFD75E), Hex(0xC08A1A), 44, 88));
        c.Circle(48, 62, 6, kInk);
        c.Rect(45, 62, 6, 14, kInk);
    });
    // One drawing serves both arrows: the points describe the left one, and 96 - x mirrors them,
    // so the tip at 36 moves to 60.
    for (bool left : {true, false})
        out.Add(left ? "ArrowLeft" : "ArrowRight", 96, 96, [left](Canvas& c) {
            RoundIcon(c, Hex(0x2F86E0), [left](Canvas& k) {
                std::vector<Point> p = {{36, 48}, {58, 26}, {58, 40}, {66, 40}, {66, 56}, {58, 56}, {58, 70}};
                if (!left)
                    for (Point& q : p) q.x = 96 - q.x;
                k.Polygon(p, kWhite);
            });
        });
    out.Add("Close", 64, 64, [](Canvas& c) {
        RoundIcon(c, Hex(0xE0483C), [](Canvas& k) {
            k.Line(22, 22, 42, 42, 6, kWhite);
            k.Line(42, 22, 22, 42, 6, kWhite);
        });
    });
    out.Add("equipped", 96, 96, [](Canvas& c) {
        RoundIcon(c, Hex(0x34B25A), [](Canvas& k) {
            k.Line(28, 50, 42, 64, 9, kWhite);
            k.Line(42, 64, 70, 32, 9, kWhite);
        });
    });
    out.Add("player", 64, 64, [](Canvas& c) { Person(c, Hex(0xF07B22), false); });
    out.Add("player2", 64, 64, [](Canvas& c) { Person(c, Hex(0x2F7FE0), true); });
    out.Add("PopChatText", 96, 96, [](Canvas& c) { Bubble(c, true); });
    out.Add("PushChatText", 96, 96, [](Canvas& c) { Bubble(c, false); });
    out.Add("PropKuang", 112, 112,
            [](Canvas& c) {
                c.RoundRect(2, 2, 108, 108, 18, Hex(0xFFFFFF, 0.55f));
                c.RoundRect(6, 6, 100, 100, 15, Hex(0x0E141D, 0.6f));
            },
            {24, 24, 24, 24});
    out.Add("PropKuangS", 112, 112,
            [](Canvas& c) {
                c.RoundRect(0, 0, 112, 112, 20, Hex(0xFFD75E, 0.5f));
                c.RoundRect(3, 3, 106, 106, 18, Hex(0xFFD75E));
                c.RoundRect(8, 8, 96, 96, 14, Hex(0x3A2A0E, 0.65f));
            },
            {24, 24, 24, 24});
    out.Add("blood_red", 128, 16, [](Canvas& c) { Bar(c, Hex(0xE0483C)); }, {8, 0, 8, 0});
    out.Add("blood_green", 128, 16, [](Canvas& c) { Bar(c, Hex(0x34B25A)); }, {8, 0, 8, 0});
    out.Add("blood_black", 128, 16, [](Canvas& c) { Bar(c, Hex(0x1B2330)); }, {8, 0, 8, 0});
    out.Add("hunger_bar", 128, 16, [](Canvas& c) { Bar(c, Hex(0xF39C2B)); }, {8, 0, 8, 0});
    out.Add("armor_bar", 128, 16, [](Canvas& c) { Bar(c, Hex(0x5AC8FA)); }, {8, 0, 8, 0});
    // The small bars over the bots' heads (drawn at their own size).
    out.Add("npc_blood_red", 60, 8, [](Canvas& c) { Bar(c, Hex(0xE0483C)); });
    out.Add("npc_blood_green", 60, 8, [](Canvas& c) { Bar(c, Hex(0x34B25A)); });
    out.Add("npc_blood_black", 60, 8, [](Canvas& c) { Bar(c, Hex(0x1B2330, 0.85f)); });

    // Props and food (icon names double as weapon names).
    out.Add("hand", 128, 128, Hand);
    out.Add("club", 128, 128, Club);
    out.Add("sword", 128, 128, Sword);
    out.Add("bow", 128, 128, Bow);
    out.Add("ladder", 128, 128, Ladder);
    out.Add("valve", 128, 128, Valve);
    out.Add("apple", 128, 128, Apple);
    out.Add("carrot", 128, 128, Carrot);
    for (int i = 0; i < 4; ++i)
        out.Add("TeamLogo_" + std::to_string(i), 128, 128, [i](Canvas& c) { TeamLogo(c, i); });

    // Connection, ratings and levels.
    for (int g = 0; g <= 5; ++g) out.Add("ping_" + std::to_string(g), 64, 64, [g](Canvas& c) { Ping(c, g); });
    for (int n = 1; n <= 10; ++n)
        out.Add("Rating_" + std::to_string(n), 160, 22, [n](Canvas& c) { Rating(c, n); });
    for (int l = 0; l <= 3; ++l)
        out.Add("WeaponLevel_" + std::to_string(l), 120, 40, [l](Canvas& c) { WeaponLevel(c, l); });
    // A level of -1 selects the MAX plate in WeaponLevel.
    out.Add("WeaponLevel_null", 120, 40, [](Canvas& c) { WeaponLevel(c, -1); });

    // Weapons: switch-button pictures and catalogue cards.
    for (const WeaponArt& w : kWeaponSprites)
        out.Add(w.sprite, 256, 112,
                [w](Canvas& c) { DrawGun(c, w.gun, 8, 8, 240, 96, Hex(w.metal), Hex(w.accent)); });
    // Capturing art by reference works because it points into the static table. Four weapons with
    // three levels and ten with one give 22 cards, named like GItemLogo_1_3_2_2 for level 2 of the
    // M4.
    for (const CatalogueArt& art : kCatalogue)
        for (int level = 1; level <= art.levels; ++level)
            out.Add(std::string("GItemLogo_") + art.id + "_" + std::to_string(level), 256, 128,
                    [&art, level](Canvas& c) { WeaponCard(c, art, level); });

    // Skins, maps, themes, guide pages, the title.
    for (int n = 1; n <= 20; ++n)
        out.Add("Skin_" + std::to_string(n), 128, 128, [n](Canvas& c) { Skin(c, n); });
    for (int m = 1; m <= 3; ++m)
        out.Add("map_" + std::to_string(m), 256, 160, [m](Canvas& c) { Scenery(c, m); });
    // Numbering starts at 3 because TeamArena subtracts 3 to find its tables.
    for (int m = 3; m <= 10; ++m)
        out.Add("map_team_" + std::to_string(m), 256, 160, [m](Canvas& c) { TeamArena(c, m); });
    // Both themes reuse the scenery of map_1 and map_2, so a change to Scenery shows in both
    // places.
    out.Add("Theme_Normal", 256, 160, [](Canvas& c) { Scenery(c, 1); });
    out.Add("Theme_Christmas", 256, 160, [](Canvas& c) { Scenery(c, 2); });
    for (int p = 1; p <= 2; ++p)
        out.Add("guide_" + std::to_string(p), 256, 160, [p](Canvas& c) { Guide(c, p); });
    out.Add("Logo", 512, 128, [](Canvas& c) {
        c.Text("CELLBREAK", 259, 90, 76, kShadow);
        // The gradient limits 30 and 90 frame the letters, whose baseline is at 86; a wider span
        // would show less of the colour change.
        c.Text("CELLBREAK", 256, 86, 76, Paint(Hex(0xFFE27A), Hex(0xF07B22), 30, 90));
        for (int i = 0; i < 5; ++i) c.Rect(120 + i * 60.0f, 100, 8, 20, Hex(0x9AA6B2));
        c.Rect(110, 98, 300, 5, Hex(0x9AA6B2));
    });
    return list;
}

}  // namespace spritegen
