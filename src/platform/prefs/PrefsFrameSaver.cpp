// Frame-end and shutdown saves of the settings.
#include "platform/prefs/PrefsFrameSaver.h"

#include "platform/prefs/Prefs.h"

namespace cb {

// A failed save keeps its changes pending and logs once; the next frame tries again.
void PrefsFrameSaver::OnFrameEnd() {
    Prefs::Save();
}

void PrefsFrameSaver::OnShutdown() {
    Prefs::Save();
}

}  // namespace cb
