// The component types of every library and subsystem, registered so that any scene can name them.
#include "Client.h"
#include "DemoComponents.h"
#include "PauseMenu.h"
#include "SettingsPanel.h"
#include "gametypes/GameTypes.h"

namespace cb::client {

// The scenes' types, then the client's own (the demo scene's, the pause menu and settings panel).
void RegisterGameTypes() {
    RegisterGameSceneTypes();
    demo::RegisterDemoComponents();
    PauseMenu::Register();
    SettingsPanel::Register();
}

}  // namespace cb::client
