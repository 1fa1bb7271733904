// Application: process-level facts and requests (frame rate, device id, quitting, asset cache).
#pragma once

#include <string>

namespace cb {

class Application {
  public:
    // Frames per second the app aims for in real-time mode; -1 lets it run unthrottled.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // A stable identifier of this installation (set by the app from its data directory).
    static const std::string& deviceUniqueIdentifier();
    static void SetDeviceUniqueIdentifier(std::string id);
    // Asks the app to stop after the current frame.
    static void Quit();
    static bool quitRequested();
    // Drops cached templates that no live handle uses.
    static void UnloadUnusedAssets();
};

}  // namespace cb
