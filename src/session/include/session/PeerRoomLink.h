// PeerRoomLink: the local Wi-Fi round's room over the peer link: the devices linked to this one are
// the room, the peer link's own number is this device's player id, and named calls travel as raw
// bytes in the relay's call format.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/net/PeerLink.h"
#include "session/RoomLink.h"

// The program owns one for the run (the peer number stays the device's for the whole run) and polls
// it once per frame; the round's session manager reaches it through `Local()`. Peer notices go to
// the live session manager by method name; each poll asks for the links this device should ask
// for (`local_peers`), so a link that broke is made again while the other device is in sight.
class PeerRoomLink final : public RoomLink {
  public:
    explicit PeerRoomLink(cb::PeerLinkSettings settings);
    ~PeerRoomLink() override;
    PeerRoomLink(const PeerRoomLink&) = delete;
    PeerRoomLink& operator=(const PeerRoomLink&) = delete;

    static PeerRoomLink* Local();
    static void SetLocal(PeerRoomLink* link);

    // Opens the link's sockets (once); false with `error` when they cannot be opened.
    bool Start(std::string* error = nullptr);
    void Poll();
    cb::PeerLink& peers() { return *peers_; }
    const std::string& LocalPeerId() const { return peers_->LocalPeerId(); }

    bool IsConnected() const override { return peers_->Running(); }
    bool InRoom() const override { return peers_->Running(); }
    int LocalMemberNumber() const override;
    const std::string& RoomName() const override { return roomName_; }
    int RoomMemberCount() const override;
    int RoomMaxMembers() const override;
    bool Call(const std::string& method, const std::vector<cb::CallArg>& args, bool reliable) override;
    // The local round has no door to close: every linked device plays.
    bool SetRoomOpen(bool /*open*/) override { return true; }
    // The link stays up for the run; leaving a round keeps the device visible to the others.
    void Disconnect() override {}

  private:
    void Deliver(const std::string& method, const std::string& arg);
    std::unique_ptr<cb::PeerLink> peers_;
    std::string roomName_ = "Local Wi-Fi";
};
