// panelgen: writes the templates of the pause menu and the settings panel.
//   panelgen ASSETS_DIR   writes ASSETS_DIR/templates/PauseMenu.json and SettingsPanel.json
#include <cstdio>
#include <filesystem>

#include "Panels.h"
#include "scenekit/WriteFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: panelgen ASSETS_DIR\n");
        return 2;
    }
    const std::filesystem::path templates = std::filesystem::path(argv[1]) / "templates";
    bool ok =
        scenekit::WriteFile("panelgen", templates / "PauseMenu.json", panelgen::PauseMenuTemplate().Dump());
    ok &= scenekit::WriteFile("panelgen", templates / "SettingsPanel.json",
                              panelgen::SettingsPanelTemplate().Dump());
    return ok ? 0 : 1;
}
