// RelayChoice: which relay the client plays on, from --relay or the stored setting, and the
// client's one relay connection for the whole run.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/EngineSystem.h"
#include "platform/net/RelayClient.h"

class RelayRoomLink;

namespace cb::client {

// The stored text setting of the relay addresses, in the form --relay takes.
inline constexpr const char* kRelayAddressKey = "RelayAddress";

// The relay settings of this run: the addresses of `option` when it is given, else of the stored
// setting; a region without an address plays on a relay started inside this program when first
// needed. A stored setting that does not parse is logged and ignored (every region then uses the
// embedded relay), so a bad value cannot lock the player out of the game.
RelayClientSettings ChooseRelay(const std::string& option);

// The client's relay client and the room link the session reaches through RoomLink::Current():
// polled at the start of each frame, flushed at its end, disconnected when the world shuts down.
// It connects when the front end asks it to.
class ClientRelay final : public EngineSystem {
  public:
    explicit ClientRelay(RelayClientSettings settings);
    ~ClientRelay() override;
    int order() const override { return -90; }  // after the window's input, before the game
    RelayClient& client() { return *client_; }
    void OnFrameStart() override;
    void OnFrameEnd() override;
    void OnShutdown() override;

  private:
    std::unique_ptr<RelayClient> client_;
    std::unique_ptr<RelayRoomLink> link_;
};

}  // namespace cb::client
