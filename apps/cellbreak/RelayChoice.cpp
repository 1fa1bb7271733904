// RelayChoice: the relay addresses of the run and the client's relay connection.
#include "RelayChoice.h"

#include <array>

#include "platform/engine/Log.h"
#include "platform/prefs/Prefs.h"
#include "relay/EmbeddedRelay.h"
#include "session/RelayRoomLink.h"

namespace cb::client {

// An option that is given but does not parse is only logged: the stored setting is not tried in
// its place, because it is read only when the option is empty.
RelayClientSettings ChooseRelay(const std::string& option) {
    RelayClientSettings settings;
    std::string error;
    if (!option.empty()) {
        if (!ParseRelayAddresses(option, settings.regionAddresses, error))
            Log::Error("relay: --relay " + error + "; playing on the embedded relay");
    } else if (std::string stored = Prefs::GetString(kRelayAddressKey, ""); !stored.empty()) {
        if (!ParseRelayAddresses(stored, settings.regionAddresses, error))
            Log::Error(std::string("relay: the stored setting ") + kRelayAddressKey + " is not usable (" +
                       error + "); playing on the embedded relay");
    }
    // Done on every path, with addresses or without, so the settings carry a relay object even
    // when parsing failed.
    relay::UseEmbeddedRelay(settings, std::make_shared<relay::EmbeddedRelay>());
    return settings;
}

// The link is built on `*client_`, so `client_` must stay declared before `link_`: members are
// built in that order and destroyed in reverse.
ClientRelay::ClientRelay(RelayClientSettings settings)
    : client_(std::make_unique<RelayClient>(std::move(settings))),
      link_(std::make_unique<RelayRoomLink>(*client_)) {
    RoomLink::SetCurrent(link_.get());
}

ClientRelay::~ClientRelay() {
    // Withdraws only its own link; one installed since then stays current.
    if (RoomLink::Current() == link_.get()) RoomLink::SetCurrent(nullptr);
}

void ClientRelay::OnFrameStart() {
    client_->Poll();
}

void ClientRelay::OnFrameEnd() {
    client_->Flush();
}

void ClientRelay::OnShutdown() {
    if (client_->IsConnected()) client_->Disconnect();
    if (RoomLink::Current() == link_.get()) RoomLink::SetCurrent(nullptr);
}

}  // namespace cb::client
