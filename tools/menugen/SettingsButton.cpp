// The main menu's settings button: it brings up the settings panel template (tools/panelgen), the
// same panel the pause menu opens, so the settings live in one place.
#include "Menus.h"
#include "scenekit/Ui.h"

namespace menugen {

scenekit::Node SettingsButton(double x, double y, double w, double h, int size) {
    scenekit::Node b = scenekit::ui::Button("Button(Settings)", x, y, w, h, "Settings", size);
    b.Component("OpenSettingsButton");
    return b;
}

}  // namespace menugen
