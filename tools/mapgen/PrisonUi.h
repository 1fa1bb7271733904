// The interface and session objects of a prison round scene: the session manager, the round lobby,
// the result and pause panels, the loading screen and the panel director.
#pragma once

#include <string>

#include "scenekit/Json.h"

namespace mapgen {

using namespace scenekit;  // the shared scene-document builders

enum class SessionMode { LocalWiFi, CloudOnline };

// Root objects, each a finished definition, in the order they go into the scene.
Json SessionManager(SessionMode mode);
Json InterfaceRoot(bool festive);
Json LoadingRoot();
Json PanelDirector();

}  // namespace mapgen
