// Panels: the pause menu and the settings panel, as templates any scene can bring up.
#pragma once

#include "scenekit/Json.h"

namespace panelgen {

// Layers of their own, each drawn by the template's own interface camera over every other one.
inline constexpr int kPauseLayer = 11;
inline constexpr int kSettingsLayer = 12;

scenekit::Json PauseMenuTemplate();
scenekit::Json SettingsPanelTemplate();

}  // namespace panelgen
