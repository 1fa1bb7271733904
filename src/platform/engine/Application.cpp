// Application: process-wide frame-rate target, device id, quit request and asset cache release.
#include "platform/engine/Application.h"

#include "platform/engine/Prefab.h"

namespace cb {

namespace {
int gTargetFrameRate = -1;
bool gQuit = false;
// A function-local static is built on first use, so the id can be reached during static
// initialisation of other files.
std::string& DeviceId() {
    static std::string id;
    return id;
}
}  // namespace

int Application::targetFrameRate() {
    return gTargetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    // Zero and negative rates are all stored as -1, so callers have one value to test.
    gTargetFrameRate = fps > 0 ? fps : -1;
}
const std::string& Application::deviceUniqueIdentifier() {
    return DeviceId();
}
void Application::SetDeviceUniqueIdentifier(std::string id) {
    DeviceId() = std::move(id);
}
void Application::Quit() {
    // Raises a flag and returns; whoever polls quitRequested has to end the run.
    gQuit = true;
}
bool Application::quitRequested() {
    return gQuit;
}
void Application::UnloadUnusedAssets() {
    Prefab::ClearCache();
}

}  // namespace cb
