// The chat of the round and battle scenes: the button that opens it and the panel with the text line,
// the six phrases and the command bar of action calls and own actions. The received lines show on the
// HUD's message feed (scenekit/Hud.h).
#pragma once

#include <string>
#include <utility>

#include "scenekit/Hud.h"

namespace scenekit::chat {

using hud::Widget;

inline const Rgba kSlab{0.10, 0.12, 0.18, 0.92};
inline constexpr double kCommandBarOut = 1200;

inline Node Button(const std::string& name, double x, double y, double w, double h, const std::string& text,
                   const std::string& component, const std::string& buttonName, const std::string& sprite,
                   int size = 20) {
    Node b = Widget(name, x, y);
    Json s = hud::SpriteFields(sprite, w, h, 7);
    s.Set("type", "Sliced");
    b.Component("UISprite", std::move(s));
    b.Component("UICollider");
    Json image = Json::Object();
    image.Set("normalSprite", sprite);
    image.Set("pressedSprite", "ButtonPressed");
    b.Component("UIImageButton", std::move(image));
    Json f = Json::Object();
    f.Set("buttonName", buttonName);
    b.Component(component, std::move(f));
    Node label = Widget("Label", 0, 0);
    Json l = hud::LabelFields(text, hud::kHudText, size, w - 16);
    l.Set("depth", 8);
    label.Component("UILabel", std::move(l));
    b.Child(std::move(label));
    return b;
}

// The round screen's chat button (the button front's ChatBtnPressed through UIButtonEventKit).
inline Node ChatButton(double x, double y) {
    return Button("Image Button(Chat)", x, y, 110, 50, "Chat", "UIButtonEventKit", "Chat", "ButtonNull_2",
                  22);
}

// The panel the director shows and hides as its ChatPanel ("Panel(Chat)"). `path` is the slash path
// of the node it is placed under. `ownActions`: the command bar also offers the player's own actions,
// for scenes whose player plays them (the prison round); elsewhere it offers the calls alone.
inline Node ChatPanel(const std::string& path, bool ownActions = true) {
    const std::string self = path + "/Panel(Chat)";
    Node panel = Widget("Panel(Chat)", 0, 0);
    Json depth = Json::Object();
    depth.Set("depth", 8);
    panel.Component("UIPanel", std::move(depth));
    Json d = Json::Object();
    d.Set("commandBar", self + "/CommandBar");
    d.Set("popCommandBtn", self + "/Image Button(PopCommand)");
    // Out far enough to stay off the widest phone screens (the interface is 720 units high, so a
    // 2340 x 1080 screen is 1560 wide); at 420 the bar's edge showed on the right.
    d.Set("commandBarOutPosition", Json::Numbers({kCommandBarOut, 0, 0}));
    panel.Component("UIChatDirector", std::move(d));

    Node slab = Widget("Background", -150, 60);
    slab.Component("UISprite", hud::SpriteFields("White", 760, 260, 6, kSlab));
    slab.Component("UICollider");  // touches on the panel stay on it
    panel.Child(std::move(slab));
    Node title = Widget("Title", -150, 160);
    title.Component("UILabel", hud::LabelFields("CHAT", hud::kHudGold, 28, 300));
    panel.Child(std::move(title));

    // The text line: Return sends it.
    Node input = Widget("Input(Chat)", -150, 110);
    Json in = hud::SpriteFields("InputField", 700, 48, 7);
    input.Component("UISprite", std::move(in));
    input.Component("UICollider");
    Json field = Json::Object();
    field.Set("label", self + "/Input(Chat)/Label");
    field.Set("maxChars", 60);
    input.Component("UIInputByDulp", std::move(field));
    Json submit = Json::Object();
    submit.Set("showLabel", self + "/Input(Chat)/Label");
    input.Component("UIInputOnSubmit", std::move(submit));
    Node text = Widget("Label", -340, 0);
    Json t = hud::LabelFields("Type a line, then Return", {0.7, 0.74, 0.8}, 22, 670, 1, "Left");
    t.Set("depth", 8);
    t.Set("overflowMethod", "ClampContent");
    text.Component("UILabel", std::move(t));
    input.Child(std::move(text));
    panel.Child(std::move(input));

    const char* phrases[] = {"Let's cooperate!",      "Don't run.",         "Where are you?",
                             "Can i be your friend?", "Don't Kill Me Plz!", "Fight a duel with me, guys!"};
    for (int i = 0; i < 6; ++i) {
        const double x = -390 + (i % 3) * 240.0, y = 40 - (i / 3) * 60.0;
        panel.Child(Button("Image Button(QuickPhrase" + std::to_string(i + 1) + ")", x, y, 230, 50,
                           phrases[i], "UIChatBtnEvent", "QuickPhrase" + std::to_string(i + 1), "Button",
                           18));
    }
    panel.Child(
        Button("Image Button(Close)", 190, 160, 70, 44, "X", "UIButtonEventKit", "Chat", "ButtonRed", 22));

    // The command bar: action calls (sent as lines) and the player's own actions, slid in and out
    // (the director slides the bar itself to x 0 and back, so the children carry the layout).
    // The calls-only bar of the team battle is tighter and lower: it fits between the Chat button
    // and the gun switch at the screen's right, wherever a wide screen moves those corner widgets.
    struct BarLayout {
        double backY, backHeight, captionY, firstY, rowGap, buttonHeight, hideY;
    };
    const BarLayout l =
        ownActions ? BarLayout{15, 370, 170, 130, 44, 38, -142} : BarLayout{-10, 340, 136, 100, 40, 34, -148};
    Node bar = Widget("CommandBar", kCommandBarOut, 0);
    Node barBack = Widget("Background", 420, l.backY);
    barBack.Component("UISprite", hud::SpriteFields("White", ownActions ? 330 : 220, l.backHeight, 6, kSlab));
    barBack.Component("UICollider");
    bar.Child(std::move(barBack));
    const char* calls[] = {"Dance!", "Sit down!", "Crouch!", "Push up!", "Happy!", "Hug!"};
    const char* own[] = {"Dance", "Sit down", "Crouch", "Push up", "Happy", "Hug"};
    const double callsX = ownActions ? 345 : 420;
    Node callsCaption = Widget("CallsCaption", callsX, l.captionY);
    callsCaption.Component("UILabel", hud::LabelFields("Call", hud::kHudGold, 20, 140));
    bar.Child(std::move(callsCaption));
    if (ownActions) {
        Node ownCaption = Widget("OwnCaption", 495, l.captionY);
        ownCaption.Component("UILabel", hud::LabelFields("Do", hud::kHudGold, 20, 140));
        bar.Child(std::move(ownCaption));
    }
    for (int i = 0; i < 6; ++i) {
        const double y = l.firstY - i * l.rowGap;
        bar.Child(Button("Image Button(QuickCommand" + std::to_string(i + 1) + ")", callsX, y, 140,
                         l.buttonHeight, calls[i], "UIChatBtnEvent", "QuickCommand" + std::to_string(i + 1),
                         "Button", 18));
        if (ownActions)
            bar.Child(Button("Image Button(ExecuteCommand" + std::to_string(i + 1) + ")", 495, y, 140,
                             l.buttonHeight, own[i], "UIChatBtnEvent",
                             "ExecuteCommand" + std::to_string(i + 1), "ButtonGreen", 18));
    }
    bar.Child(Button("Image Button(PushCommand)", 420, l.hideY, 180, ownActions ? 40 : 36, "Hide",
                     "UIChatBtnEvent", "PushCommand", "ButtonNull_2", 18));
    panel.Child(std::move(bar));
    panel.Child(Button("Image Button(PopCommand)", 290, 40, 150, 50, ownActions ? "Actions" : "Calls",
                       "UIChatBtnEvent", "PopCommand", "ButtonGreen", 20));
    return panel;
}

}  // namespace scenekit::chat
