// teamgen: writes the team battle scenes and the soldiers of the other players.
//   teamgen ASSETS_DIR   writes ASSETS_DIR/scenes/FreeRun3.json .. FreeRun10.json,
//                        FreeRun3_1.json .. FreeRun10_1.json and
//                        ASSETS_DIR/templates/CopSoldier.json, RobberSoldier.json
#include <cstdio>
#include <filesystem>
#include <string>

#include "TeamScene.h"
#include "scenekit/WriteFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: teamgen ASSETS_DIR\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    bool ok = true;
    for (int number = 3; number <= 10; ++number) {
        for (bool relay : {false, true}) {
            const teamgen::TeamMap map{number, relay};
            ok &= scenekit::WriteFile("teamgen", root / "scenes" / (map.SceneName() + ".json"),
                                      teamgen::TeamScene(map).Dump());
        }
    }
    ok &= scenekit::WriteFile("teamgen", root / "templates" / "CopSoldier.json",
                              teamgen::AvatarTemplate(true).Dump());
    ok &= scenekit::WriteFile("teamgen", root / "templates" / "RobberSoldier.json",
                              teamgen::AvatarTemplate(false).Dump());
    return ok ? 0 : 1;
}
