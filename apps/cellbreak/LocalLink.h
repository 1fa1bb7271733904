// LocalLink: the client's peer link for the local Wi-Fi round, one for the whole run so the
// device keeps its peer number, opened when a local round scene is first entered.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/EngineSystem.h"
#include "platform/net/PeerLink.h"

class PeerRoomLink;

namespace cb::client {

// Stored texts that move the link off the local network's defaults (discovery on every address,
// beacons to the broadcast address): "LocalLinkBind" (address), "LocalLinkPort" (discovery port),
// "LocalLinkTargets" (comma-separated "ip:port" beacon targets).
PeerLinkSettings LocalLinkSettings();

class ClientPeerLink final : public EngineSystem {
  public:
    explicit ClientPeerLink(PeerLinkSettings settings);
    ~ClientPeerLink() override;
    int order() const override { return -89; }  // after the relay, before the game
    PeerRoomLink& link() { return *link_; }
    void OnSceneLoaded(const std::string& sceneName) override;
    void OnFrameStart() override;
    void OnShutdown() override;

  private:
    std::unique_ptr<PeerRoomLink> link_;
};

}  // namespace cb::client
