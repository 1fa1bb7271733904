// The menu scenes, one builder per scene (one source file each).
#pragma once

#include <string>
#include <vector>

#include "scenekit/Json.h"
#include "scenekit/Node.h"

namespace menugen {

struct Generated {
    std::string file;  // relative to the asset folder
    scenekit::Json document;
};

scenekit::Json MainMenuScene();
scenekit::Json LoadingToMenuScene();
scenekit::Json MoreGameScene();
scenekit::Json MultiplayerSelectScene();
scenekit::Json LocalMultiplayerSelectScene();
scenekit::Json SingleplayerSelectScene();
// The entry of the worldwide room list (templates/WVTRoomEntry.json).
scenekit::Json RoomEntryTemplate();
scenekit::Json StoreScene();

// The main menu's weapons panel, placed under `parentPath`, and its confirmation and tips pop-ups
// (siblings of the panel, active so that the panel director finds them).
scenekit::Node StoreWeaponsPanel(const std::string& parentPath);
std::vector<scenekit::Node> StoreUpgradePanels();

// The main menu's button that opens the settings panel template (SettingsButton.cpp).
scenekit::Node SettingsButton(double x, double y, double w, double h, int size);

// Every file the generator writes.
std::vector<Generated> AllFiles();

}  // namespace menugen
