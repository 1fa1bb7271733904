// The heads-up displays of the round and battle scenes: widgets bound to live values by a
// UIDataReader each, in the interface's virtual units (1280 x 720, origin at the centre, y up). The
// bodies are in src/Hud.cpp.
#pragma once

#include <string>

#include "scenekit/Node.h"

namespace scenekit::hud {

constexpr int kUiLayer = 5;

inline const Rgba kHudText{1.0, 1.0, 1.0};
inline const Rgba kHudGold{1.0, 0.85, 0.25};
inline const Rgba kHudShade{0.05, 0.06, 0.10, 0.6};

Node Widget(const std::string& name, double x, double y);

Json LabelFields(const std::string& text, const Rgba& color, int size, double width, int lines = 1,
                 const std::string& pivot = "Center");

Json SpriteFields(const std::string& sprite, double w, double h, int depth, const Rgba& color = kHudText);

// The safe-area corners (IphoneXUIAdapt moves nodes so tagged inwards on notched screens).
inline constexpr const char* kTopLeft = "UITopLeftNode";
inline constexpr const char* kTopRight = "UITopRightNode";
inline constexpr const char* kBottomLeft = "UIBottomLeftNode";
inline constexpr const char* kBottomRight = "UIBottomRightNode";
inline constexpr const char* kBottom = "UIBottomNode";

Node Tagged(Node n, const char* tag);

// The reader that binds a widget to one value of UIDataReader.IntDataName.
Node& Bind(Node& widget, const std::string& value, const std::string& backSprite = "");

Node BoundLabel(const std::string& name, double x, double y, const std::string& value, const Rgba& color,
                int size, double width, const std::string& pivot = "Center");

Node Icon(const std::string& name, double x, double y, const std::string& sprite, double w, double h,
          const Rgba& color = kHudText);

// A bar that fills from the left: a dark track, the bound filled sprite and a caption.
Node FillBar(const std::string& name, double x, double y, const std::string& sprite, const std::string& value,
             const std::string& caption);

// A message feed: the bound label and its background, which grows by 32 units of height scale per
// shown line from its top edge and is transparent while no line shows.
Node Feed(const std::string& path, const std::string& value, double x, double y);

// The prison round: health, hunger and armour bars, the round clock and the portal hint, the
// coins, the six carried-prop slots and the round's message feed. `path` is the slash path of the
// node this HUD is placed under, for the feed's background reference.
Node RoundHud(const std::string& path);

// The bot battle: health, kills, lives, the kill count and the coins.
Node BattleHud();

// The team battles: team name and badge, health bar in the team's colour, kills, coins and the
// battle's message feed. `path` as for RoundHud.
Node TeamBattleHud(const std::string& path);

// The in-game menu layer "name" on `layer`: its camera casts the touches at the fire button (a 3D
// collider on the menu layer, from FireButton), which sits at the lower right of its view.
Node InGameMenu(const std::string& name, int layer, Node fireButton);
// The fire button's disc, placed on `layer`; the caller gives it its face and collider.
Node FireButton(int layer);

// The soldier's first-person "Main Camera" over a `sky` background, drawing `cullingMask`, with the
// death overlay "IsDied" (shown while dead) and the playing mark "IsPause" (hidden while paused)
// just in front of its lens.
Node SoldierCamera(const Rgba& sky, int cullingMask);

// The red flash over the whole screen while the soldier is hit (enabled by the gun HUD).
Node DamageFlash();

// The touch stick "FreeRunJoystick" in the bottom-left corner, on `layer` with a camera of its own.
// `notchAdapted`: moved inwards on a notched screen.
Node Joystick(int layer, bool notchAdapted);

}  // namespace scenekit::hud
