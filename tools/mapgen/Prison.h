// The prison map of the escape rounds: one layout, two looks (normal and festive).
#pragma once

#include <string>

#include "scenekit/Json.h"

namespace mapgen {

using namespace scenekit;  // the shared scene-document builders

enum class Theme { Normal, Festive };

// The whole scene document ({"scene": name, "objects": [...]}).
Json PrisonScene(const std::string& sceneName, Theme theme);
// The avatar templates the session instantiates for the other players: root names carry the team
// name ("Robber", "Cop"), which the session checks against the record's team.
Json RobberAvatarTemplate();
Json CopAvatarTemplate();
// The loose-prop templates the world state, the chest boxes and the prop spawner create, by name.
inline constexpr const char* kPropTemplates[] = {"goPropClub",   "goPropSword",   "goPropBow",
                                                 "goPropLadder", "goPropValve",   "goPropFood1",
                                                 "goPropFood2",  "goPropArmorLv1"};
Json PropTemplate(const std::string& name);

}  // namespace mapgen
