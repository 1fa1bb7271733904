// freerungen: writes the free-run arenas of the bot battles and the bot and bullet templates.
//   freerungen ASSETS_DIR   writes ASSETS_DIR/scenes/FreeRun.json, FreeRun2.json and
//                           ASSETS_DIR/templates/Enemy1..Enemy4.json, Friend.json, EnemyBullet.json,
//                           PropBulletBox.json
#include <cstdio>
#include <filesystem>
#include <string>

#include "FreeRun.h"
#include "scenekit/WriteFile.h"

namespace {

bool Write(const std::filesystem::path& file, const std::string& text) {
    return scenekit::WriteFile("freerungen", file, text);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: freerungen ASSETS_DIR\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    bool ok = true;
    for (const char* scene : {"FreeRun", "FreeRun2"})
        ok &= Write(root / "scenes" / (std::string(scene) + ".json"), freerungen::FreeRunScene(scene).Dump());
    ok &= Write(root / "templates" / "Friend.json", freerungen::BotTemplate(0).Dump());
    for (int i = 1; i <= 4; ++i)
        ok &= Write(root / "templates" / ("Enemy" + std::to_string(i) + ".json"),
                    freerungen::BotTemplate(i).Dump());
    ok &= Write(root / "templates" / "EnemyBullet.json", freerungen::BulletTemplate().Dump());
    ok &= Write(root / "templates" / "PropBulletBox.json", freerungen::PropBulletTemplate().Dump());
    return ok ? 0 : 1;
}
