/*
 * Builds the in-round displays as trees of Node objects that carry component fields; nothing here
 * runs during play. Small helpers make a widget, give it a label or sprite and bind it to a named
 * live value, and the larger builders assemble these into whole screens. Children are built and
 * bound first, then moved into their parent, because a node passed to Child can no longer be
 * changed through its old variable. Names matter: some components refer to other objects by slash
 * path, so those objects must keep the names used in the paths.
 */
#include "scenekit/Hud.h"

#include <utility>

#include "scenekit/Ui.h"

namespace scenekit::hud {

// Passes the layer explicitly, so an active ui::LayerScope does not move these widgets to its own
// layer.
Node Widget(const std::string& name, double x, double y) {
    return ui::At(name, x, y, kUiLayer);
}

// Starts from the shared text fields at depth 6, above the icons at depth 5. One line shrinks to
// fit its width; several lines are clamped instead, with a line count of 0 rather than a fixed
// maximum.
Json LabelFields(const std::string& text, const Rgba& color, int size, double width, int lines,
                 const std::string& pivot) {
    Json f = ui::TextFields(text, color, size, width, 6, lines);
    f.Set("pivot", pivot);
    f.Set("overflowMethod", lines == 1 ? "ShrinkContent" : "ClampContent");
    f.Set("maxLineCount", lines == 1 ? 1 : 0);
    f.Set("effectColor", Color({0.0, 0.0, 0.0, 0.8}));
    return f;
}

// The null type matters: the shared builder would otherwise default to "Sliced". FillBar later
// sets a type of its own.
Json SpriteFields(const std::string& sprite, double w, double h, int depth, const Rgba& color) {
    return ui::SpriteFields(sprite, w, h, depth, color, nullptr);
}

Node Tagged(Node n, const char* tag) {
    n.Tag(tag);
    return n;
}

// Adds the reader to the widget itself and returns that same widget, not a copy. An empty
// `backSprite` leaves the field out altogether.
Node& Bind(Node& widget, const std::string& value, const std::string& backSprite) {
    Json f = Json::Object();
    f.Set("intDataRefresh", value);
    if (!backSprite.empty()) f.Set("TextBackSprite", backSprite);
    widget.Component("UIDataReader", std::move(f));
    return widget;
}

Node BoundLabel(const std::string& name, double x, double y, const std::string& value, const Rgba& color,
                int size, double width, const std::string& pivot) {
    Node n = Widget(name, x, y);
    n.Component("UILabel", LabelFields("", color, size, width, 1, pivot));
    Bind(n, value);
    return n;
}

Node Icon(const std::string& name, double x, double y, const std::string& sprite, double w, double h,
          const Rgba& color) {
    Node n = Widget(name, x, y);
    n.Component("UISprite", SpriteFields(sprite, w, h, 5, color));
    return n;
}

// The fill is 4 units smaller than the track both ways, leaving a rim of 2, and one depth higher.
// The track spans -110 to 110, so a right-pivoted caption at -120 ends 10 units before it.
Node FillBar(const std::string& name, double x, double y, const std::string& sprite, const std::string& value,
             const std::string& caption) {
    Node bar = Widget(name, x, y);
    bar.Child(Icon("Track", 0, 0, "blood_black", 220, 20));
    Node fill = Widget("Fill", 0, 0);
    Json f = SpriteFields(sprite, 216, 16, 6);
    f.Set("type", "Filled");
    fill.Component("UISprite", std::move(f));
    Bind(fill, value);
    bar.Child(std::move(fill));
    Node label = Widget("Caption", -120, 0);
    label.Component("UILabel", LabelFields(caption, kHudText, 16, 90, 1, "Right"));
    bar.Child(std::move(label));
    return bar;
}

Node Feed(const std::string& path, const std::string& value, double x, double y) {
    Node feed = Widget("MessageFeed", x, y);
    Node back = Widget("TextBack", 0, 0);
    // One unit high, so the height scale set for the shown lines equals the height in units; the
    // top-left pivot makes it grow downwards only.
    Json b = SpriteFields("White", 420, 1, 2, kHudShade);
    b.Set("pivot", "TopLeft");
    back.Component("UISprite", std::move(b));
    feed.Child(std::move(back));
    // Inset by 8 units: 8 + 404 leaves another 8 free on the right of the 420-wide background.
    Node text = Widget("Text", 8, 0);
    text.Component("UILabel", LabelFields("", kHudText, 13, 404, 17, "TopLeft"));
    // Must spell the names of the two nodes above exactly, below the caller's `path`.
    Bind(text, value, path + "/MessageFeed/TextBack");
    feed.Child(std::move(text));
    return feed;
}

Node RoundHud(const std::string& path) {
    Node hud = Widget("Panel(RoundHud)", 0, 0);
    Json p = Json::Object();
    p.Set("depth", 2);
    hud.Component("UIPanel", std::move(p));
    // Repeats the name of the panel node above; rename both together or the feed's background path
    // no longer matches.
    const std::string self = path + "/Panel(RoundHud)";
    hud.Child(Tagged(FillBar("HealthBar", -400, 186, "blood_red", "IntData_ZTBlood", "Health"), kTopLeft));
    // The value names mislead: hunger reads IntData_ZTHealth, while the health bar reads
    // IntData_ZTBlood.
    hud.Child(Tagged(FillBar("HungerBar", -400, 160, "hunger_bar", "IntData_ZTHealth", "Hunger"), kTopLeft));
    hud.Child(Tagged(FillBar("ArmorBar", -400, 134, "armor_bar", "IntData_ZTArmor", "Armour"), kTopLeft));
    hud.Child(Icon("ClockBack", 0, 326, "White", 150, 44, kHudShade));
    hud.Child(BoundLabel("Clock", 0, 326, "IntData_9", kHudGold, 30, 140));
    hud.Child(BoundLabel("PortalHint", 0, 284, "IntData_8", kHudText, 20, 700));
    hud.Child(Tagged(Icon("CoinIcon", 470, 326, "Coin", 34, 34), kTopRight));
    hud.Child(Tagged(BoundLabel("Coins", 492, 326, "IntData_5", kHudGold, 24, 140, "Left"), kTopRight));
    // Six slots 66 apart span 330 units, so starting at -165 centres the row. The tag sits on the
    // parent, so the row is adjusted as one.
    Node props = Widget("Props", -165, -232);
    props.Tag(kBottom);
    for (int s = 0; s < 6; ++s) {
        // Slots count from 1 in the value names: the first reads IntData_31 for its frame,
        // IntData_11 for its icon and IntData_21 for its count.
        const std::string n = std::to_string(s + 1);
        Node slot = Widget("Slot" + n, s * 66.0, 0);
        Node frame = Icon("Frame", 0, 0, "PropKuang", 60, 60);
        Bind(frame, "IntData_3" + n);
        slot.Child(std::move(frame));
        Node icon = Icon("Icon", 0, 2, "Null", 44, 44);
        Bind(icon, "IntData_1" + n);
        slot.Child(std::move(icon));
        slot.Child(BoundLabel("Count", 18, -18, "IntData_2" + n, kHudText, 16, 30));
        props.Child(std::move(slot));
    }
    hud.Child(std::move(props));
    hud.Child(Feed(self, "IntData_ZTMsg", -630, 110));
    return hud;
}

// Has no message feed, so unlike the other two displays it needs no path.
Node BattleHud() {
    Node hud = Widget("BattleHud", 0, 0);
    hud.Child(Tagged(Icon("HealthIcon", -600, 320, "blood_red", 30, 30), kTopLeft));
    hud.Child(Tagged(BoundLabel("Health", -580, 320, "IntData_1", kHudText, 26, 160, "Left"), kTopLeft));
    hud.Child(Tagged(Icon("LivesIcon", -600, 280, "player", 30, 30), kTopLeft));
    hud.Child(Tagged(BoundLabel("Lives", -580, 280, "IntData_3", kHudText, 24, 160, "Left"), kTopLeft));
    hud.Child(BoundLabel("Kills", 0, 320, "IntData_6", kHudGold, 28, 300));
    hud.Child(Tagged(Icon("CoinIcon", 470, 320, "Coin", 34, 34), kTopRight));
    hud.Child(Tagged(BoundLabel("Coins", 492, 320, "IntData_5", kHudGold, 24, 140, "Left"), kTopRight));
    return hud;
}

Node TeamBattleHud(const std::string& path) {
    Node hud = Widget("TeamBattleHud", 0, 0);
    const std::string self = path + "/TeamBattleHud";
    Node logo = Icon("TeamLogo", -600, 320, "player", 40, 40);
    Bind(logo, "IntData_TeamLogo");
    hud.Child(Tagged(std::move(logo), kTopLeft));
    hud.Child(Tagged(BoundLabel("Team", -520, 320, "IntData_Team", kHudText, 24, 140), kTopLeft));
    Node blood = Widget("BloodBar", -580, 286);
    blood.Tag(kTopLeft);
    // The reader scales the bar to (health x 0.00108844, 0.02857143): full health is 200 x 14 units.
    Json b = SpriteFields("blood_green", 1838, 490, 6);
    // The left pivot holds the left end at -580 while the scale changes. At health 100 the width
    // is 1838 x 0.108844, about 200, ending near -380; at 50 it is about 100. Changing 1838 or 490
    // changes the size on screen.
    b.Set("pivot", "Left");
    blood.Component("UISprite", std::move(b));
    Bind(blood, "IntData_Blood");
    hud.Child(std::move(blood));
    hud.Child(Tagged(BoundLabel("Health", -340, 286, "IntData_1", kHudText, 20, 120, "Left"), kTopLeft));
    hud.Child(BoundLabel("Kills", 0, 320, "IntData_2", kHudGold, 28, 200));
    hud.Child(Tagged(Icon("CoinIcon", 470, 320, "Coin", 34, 34), kTopRight));
    hud.Child(Tagged(BoundLabel("Coins", 492, 320, "IntData_5", kHudGold, 24, 140, "Left"), kTopRight));
    hud.Child(Feed(self, "IntData_WVTMsg", -630, 240));
    return hud;
}

// The camera draws only `layer`, so the fire button must be built with the same one. Clearing
// depth alone keeps the picture already drawn behind the menu. Camera and button are siblings, so
// the button's position is relative to the lens.
Node InGameMenu(const std::string& name, int layer, Node fireButton) {
    Node menu(name);
    menu.At(0, -200, 0);
    Node cam("Camera");
    cam.Layer(layer).Component(
        "Camera",
        Fields({{"clearFlags", Json("Depth")}, {"depth", Json(2.0)}, {"cullingMask", Json(1 << layer)}}));
    menu.Child(std::move(cam));
    menu.Child(std::move(fireButton));
    return menu;
}

Node FireButton(int layer) {
    Node fire("FireButton");
    // The quarter turn about x points the local y axis along the view, so 0.05 is the disc's
    // thickness and 0.9 its width and height.
    fire.Layer(layer).At(2.6, -1.1, 5).Euler(90, 0, 0).Scale(0.9, 0.05, 0.9);
    return fire;
}

// The overlays get no layer here, so `cullingMask` must include whichever layer they end up on.
Node SoldierCamera(const Rgba& sky, int cullingMask) {
    Node cam("Main Camera");
    cam.Tag("MainCamera")
        .Component("Camera", Fields({{"clearFlags", Json("SolidColor")},
                                     {"backgroundColor", Color(sky)},
                                     {"fieldOfView", Json(65.0)},
                                     {"farClipPlane", Json(300.0)},
                                     {"cullingMask", Json(cullingMask)}}))
        .Component("AudioListener");
    Node died("IsDied");
    // At distance 0.35 a 65-degree view is about 0.45 high and, at 16:9, 0.79 wide, so a 1.2 x 0.8
    // quad covers it with room for wider screens.
    died.At(0, 0, 0.35).Scale(1.2, 0.8, 1).Overlay("DeathFlash", {0.55, 0.0, 0.0, 0.45});
    cam.Child(std::move(died));
    Node pause("IsPause");
    pause.At(0.42, 0.23, 0.6).Scale(0.03, 0.03, 1).Overlay("PlayingMark", {0.2, 0.9, 0.3, 0.9});
    cam.Child(std::move(pause));
    return cam;
}

Node DamageFlash() {
    Node flash = Widget("PlayerBlood", 0, 0);
    // The sprite component starts disabled while its object stays active, so showing the flash
    // means enabling the component. Depth 1 puts it beneath the labels and icons.
    flash.Component("UISprite", SpriteFields("White", 1280, 720, 1, {0.9, 0.05, 0.05, 0.3}), false);
    return flash;
}

// The camera and every widget use the same `layer`, since the mask admits no other. The touch area
// is 440 units square, twice the base's width, so presses beside the picture count too. The thumb
// is found by its full path from the root, so renaming the root, "stick" or "Thumb" means changing
// that path as well.
Node Joystick(int layer, bool notchAdapted) {
    Node root("FreeRunJoystick");
    root.Component("UIRoot");
    Node cam("Camera");
    cam.Layer(layer).Component("UICamera", Fields({{"depth", Json(10)}, {"cullingMask", Json(1 << layer)}}));
    root.Child(std::move(cam));
    Node stick("stick");
    stick.Layer(layer);
    if (notchAdapted) stick.Tag(kBottomLeft);
    stick
        .Component("UISprite", Fields({{"spriteName", Json("JoystickBase")},
                                       {"width", Json(220)},
                                       {"height", Json(220)},
                                       {"depth", Json(1)},
                                       {"anchorSide", Json("BottomLeft")},
                                       {"anchorOffset", Json::Numbers({170, 170})},
                                       {"color", Color({1, 1, 1, 0.6})}}))
        .Component("UICollider", Fields({{"size", Json::Numbers({440, 440})}}))
        .Component("UIJoystick",
                   Fields({{"radius", Json(90)}, {"thumb", Json("FreeRunJoystick/stick/Thumb")}}));
    Node thumb("Thumb");
    thumb.Layer(layer).Component("UISprite", Fields({{"spriteName", Json("JoystickThumb")},
                                                     {"width", Json(110)},
                                                     {"height", Json(110)},
                                                     {"depth", Json(2)}}));
    stick.Child(std::move(thumb));
    root.Child(std::move(stick));
    return root;
}

}  // namespace scenekit::hud
