// mapgen: writes the prison scenes and the avatar templates of the escape rounds.
//   mapgen ASSETS_DIR   writes ASSETS_DIR/scenes/ZTScene1_1.json, ZTScene2_1.json, ZTScene1.json and
//                       ASSETS_DIR/templates/ZTRobberAvatar.json, ZTCopAvatar.json and the
//                       loose-prop templates goPropClub.json .. goPropArmorLv1.json and the
//                       bow's arrow ZTArrow.json
#include <cstdio>
#include <filesystem>
#include <string>

#include "Prison.h"
#include "PrisonFight.h"
#include "scenekit/WriteFile.h"

namespace {

bool Write(const std::filesystem::path& file, const std::string& text) {
    return scenekit::WriteFile("mapgen", file, text);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mapgen ASSETS_DIR\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    using mapgen::Theme;
    bool ok = true;
    // The local-link scene shares the normal layout and look.
    ok &= Write(root / "scenes" / "ZTScene1_1.json", mapgen::PrisonScene("ZTScene1_1", Theme::Normal).Dump());
    ok &=
        Write(root / "scenes" / "ZTScene2_1.json", mapgen::PrisonScene("ZTScene2_1", Theme::Festive).Dump());
    ok &= Write(root / "scenes" / "ZTScene1.json", mapgen::PrisonScene("ZTScene1", Theme::Normal).Dump());
    ok &= Write(root / "templates" / "ZTRobberAvatar.json", mapgen::RobberAvatarTemplate().Dump());
    ok &= Write(root / "templates" / "ZTCopAvatar.json", mapgen::CopAvatarTemplate().Dump());
    ok &= Write(root / "templates" / "ZTArrow.json", mapgen::ArrowTemplate().Dump());
    for (const char* name : mapgen::kPropTemplates)
        ok &= Write(root / "templates" / (std::string(name) + ".json"), mapgen::PropTemplate(name).Dump());
    return ok ? 0 : 1;
}
