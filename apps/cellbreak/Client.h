// The game client: sets up the world and its systems, loads the first scene, runs the frames.
#pragma once

#include <map>
#include <string>

#include "ClientOptions.h"
#include "ScriptRunner.h"

namespace cb {
class World;
}

namespace cb::client {

// Every place where another part of the program plugs into the client:
//   InstallPlatformSystems  adds the systems of the platform libraries (physics, renderer, sound,
//                           network) to the world; the windowed mode adds its window here.
//   RegisterGameTypes       registers every component type the scenes may name.
//   ScriptExtensions        script commands beyond the built-in ones (e.g. "screenshot FILE"); its
//                           "tap" and "click" touch widgets through the toolkit (ScriptTouch.h)
//                           in place of the built-in "OnClick" message.
void InstallPlatformSystems(World& world, const ClientOptions& options);
void RegisterGameTypes();
std::map<std::string, ScriptRunner::Extension> ScriptExtensions(World& world, const ClientOptions& options);

// Runs the client; answers the exit code (0 done, 1 failed, 2 bad command line or script).
int RunClient(const ClientOptions& options);

}  // namespace cb::client
