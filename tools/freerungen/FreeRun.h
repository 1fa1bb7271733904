// The free-run arenas of the bot battles and the bot and bullet templates they spawn.
#pragma once

#include <string>

#include "scenekit/Json.h"

namespace freerungen {

using namespace scenekit;  // the shared scene-document builders

// "FreeRun" (kill battle) or "FreeRun2" (team battle): the same arena, each with its own colours.
Json FreeRunScene(const std::string& sceneName);
// An enemy bot "Enemy1".."Enemy4" (index 1..4) or the friendly bot "Friend" (index 0).
Json BotTemplate(int index);
Json BulletTemplate();
// The ammunition pick-up dropped at the "PropBullet" places.
Json PropBulletTemplate();

}  // namespace freerungen
