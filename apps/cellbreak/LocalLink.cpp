// The client's peer link: settings from the stored texts, opened with the first local round scene.
#include "LocalLink.h"

#include <sstream>

#include "platform/engine/Log.h"
#include "platform/prefs/Prefs.h"
#include "progress/UserDataController.h"
#include "session/PeerRoomLink.h"

namespace cb::client {

namespace {
// The scene of the local Wi-Fi round.
constexpr const char* kLocalRoundScene = "ZTScene1";
}  // namespace

PeerLinkSettings LocalLinkSettings() {
    PeerLinkSettings s;
    s.displayName = UserDataController::GetMyNickName();
    const std::string bind = Prefs::GetString("LocalLinkBind", "");
    if (!bind.empty()) s.discoveryBindAddress = s.linkBindAddress = bind;
    const int port = Prefs::GetInt("LocalLinkPort", 0);
    if (port > 0 && port < 65536) s.discoveryPort = static_cast<std::uint16_t>(port);
    const std::string targets = Prefs::GetString("LocalLinkTargets", "");
    if (!targets.empty()) {
        s.announceTargets.clear();
        std::istringstream in(targets);
        for (std::string target; std::getline(in, target, ',');)
            if (!target.empty()) s.announceTargets.push_back(target);
    }
    return s;
}

ClientPeerLink::ClientPeerLink(PeerLinkSettings settings)
    : link_(std::make_unique<PeerRoomLink>(std::move(settings))) {
    PeerRoomLink::SetLocal(link_.get());
}

ClientPeerLink::~ClientPeerLink() {
    if (PeerRoomLink::Local() == link_.get()) PeerRoomLink::SetLocal(nullptr);
}

void ClientPeerLink::OnSceneLoaded(const std::string& sceneName) {
    if (sceneName != kLocalRoundScene || link_->IsConnected()) return;
    std::string error;
    if (!link_->Start(&error))
        Log::Error("local link: cannot open (" + error + "); the local round plays alone");
}

void ClientPeerLink::OnFrameStart() {
    link_->Poll();
}

void ClientPeerLink::OnShutdown() {
    // Says goodbye to the linked devices; the object stays for the world's last calls.
    if (link_->IsConnected()) link_->peers().Stop();
}

}  // namespace cb::client
