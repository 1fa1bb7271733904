// menugen: writes the menu scenes and the room-list entry template.
//   menugen ASSETS_DIR   writes ASSETS_DIR/scenes/MainMenu.json, LoadingToMenu.json, MoreGame.json, ...
#include <cstdio>
#include <filesystem>

#include "Menus.h"
#include "scenekit/WriteFile.h"

// One entry per generated file; a new scene adds its line here and its builder in its own file.
std::vector<menugen::Generated> menugen::AllFiles() {
    return {{"scenes/MainMenu.json", MainMenuScene()},
            {"scenes/LoadingToMenu.json", LoadingToMenuScene()},
            {"scenes/MoreGame.json", MoreGameScene()},
            {"scenes/MultiplayerSelect.json", MultiplayerSelectScene()},
            {"scenes/LocalMultiplayerSelect.json", LocalMultiplayerSelectScene()},
            {"scenes/SingleplayerSelect.json", SingleplayerSelectScene()},
            {"templates/WVTRoomEntry.json", RoomEntryTemplate()}};
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: menugen ASSETS_DIR\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    bool ok = true;
    for (const menugen::Generated& g : menugen::AllFiles())
        ok &= scenekit::WriteFile("menugen", root / g.file, g.document.Dump());
    return ok ? 0 : 1;
}
