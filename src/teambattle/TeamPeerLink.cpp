// The local team battle's peer link: discovery, links, records out and in, notices by name and
// addressed messages, each checked against the peer the link heard it from.
#include "teambattle/TeamPeerLink.h"

#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "session/LocalPeers.h"
#include "teambattle/WVTMultiplayerManager.h"

namespace {

// Joins the local Wi-Fi session to a cb::PeerLink. Start builds the link and gives the session its
// id and a sender for addressed messages; Update polls, links the peers in sight and sends the
// local record at intervals. Incoming traffic goes through Dispatch to Receive, which checks
// records against their sender, decodes addressed messages and forwards other notices by name.
// UseSettings has to run before Start, which reads the stored settings once.
std::optional<cb::PeerLinkSettings>& Configured() {
    static std::optional<cb::PeerLinkSettings> settings;
    return settings;
}

// Empty parts are kept: "a,,b" gives three parts and an empty text gives one empty part.
// DecodeAddressed relies on this to count its lines exactly.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

void TeamPeerLink::UseSettings(const cb::PeerLinkSettings& settings) {
    Configured() = settings;
}

// Everything is bound to loopback, so without UseSettings the link stays on this machine.
cb::PeerLinkSettings TeamPeerLink::DefaultSettings() {
    cb::PeerLinkSettings s;
    s.discoveryBindAddress = "127.0.0.1";
    s.announceTargets = {"127.0.0.1:" + std::to_string(s.discoveryPort)};
    s.linkBindAddress = "127.0.0.1";
    return s;
}

// Writes five lines: header, ids joined by commas, object, method and parameter. Nothing is
// escaped, so the values must hold no newline and the ids no comma.
std::string TeamPeerLink::EncodeAddressed(const std::vector<std::string>& peerIds,
                                          const std::string& objectName, const std::string& method,
                                          const std::string& param) {
    std::string text = kAddressedHeader;
    text += '\n';
    for (std::size_t i = 0; i < peerIds.size(); ++i) {
        if (i) text += ',';
        text += peerIds[i];
    }
    text += '\n' + objectName + '\n' + method + '\n' + param;
    return text;
}

std::optional<TeamPeerLink::Addressed> TeamPeerLink::DecodeAddressed(const std::string& text) {
    const std::vector<std::string> lines = Split(text, '\n');
    // Exactly five lines are required, so a stray newline in a value makes the text invalid. The
    // parameter may be empty, but the id line may not.
    if (lines.size() != 5 || lines[0] != kAddressedHeader || lines[1].empty()) return std::nullopt;
    return Addressed{Split(lines[1], ','), lines[2], lines[3], lines[4]};
}

TeamPeerLink::~TeamPeerLink() {
    if (link_) link_->Stop();
}

WVTMultiplayerManager* TeamPeerLink::Session() const {
    return GetComponent<WVTMultiplayerManager>();
}

void TeamPeerLink::Start() {
    WVTMultiplayerManager* session = Session();
    // In any other mode link_ stays null and Update returns at once.
    if (!session || session->multiplayerMode != MultiMode::LocalWiFi) return;
    cb::PeerLinkSettings settings = Configured().value_or(DefaultSettings());
    settings.displayName = session->myPlayerInfo.mNickName;
    // Receive compares with this same name to recognise a record; the two must change together.
    settings.recordMethod = "OtherPlayersInfoToLocation";
    link_ = std::make_unique<cb::PeerLink>(
        settings, [this](const std::string& method, const std::string& arg) { Dispatch(method, arg); });
    std::string error;
    if (!link_->Start(&error)) {
        cb::Log::Info("Local link: " + error);
        // A null link turns Update into a no-op, and the session gets no sender, so the battle
        // goes on without peers.
        link_.reset();
        return;
    }
    session->myPlayerInfo.mId = link_->LocalPeerId();
    session->localAddressedSender = [this](const std::vector<std::string>& ids, const std::string& object,
                                           const std::string& method, const std::string& param) {
        if (link_) link_->SendRawBytes(EncodeAddressed(ids, object, method, param), true);
    };
}

void TeamPeerLink::OnDisable() {
    // The sender captures this component, so the session must let go of it before the component is
    // gone. Until Start sets a new one, local addressed messages are dropped.
    if (WVTMultiplayerManager* session = Session()) session->localAddressedSender = nullptr;
    if (link_) link_->Stop();
    link_.reset();
}

void TeamPeerLink::Update() {
    WVTMultiplayerManager* session = Session();
    if (!link_ || !session) return;
    link_->Poll();
    // The link numbers this device; the record and the hits it sends name it by that number.
    session->myPlayerInfo.mId = link_->LocalPeerId();
    local_peers::LinkPeersInSight(*link_);
    // Only sending is held back; polling and linking above run every frame.
    if (cb::Time::time() < nextSend_) return;
    // Counted from now rather than from the missed deadline, so a long frame is not followed by a
    // burst of sends.
    nextSend_ = cb::Time::time() + kSendInterval;
    // The buffer is reused and the next call appends, so the old record must go first.
    line_.clear();
    PlayerInfo::AppendPlayerInfoText(session->myPlayerInfo, line_);
    link_->SendRecord(line_, false);
}

void TeamPeerLink::Dispatch(const std::string& method, const std::string& arg) {
    // The sender is taken from the link during delivery, not from the text, which could name
    // anybody. Without a link it is empty.
    Receive(method, arg, link_ ? link_->CurrentSender() : std::string());
}

void TeamPeerLink::Receive(const std::string& method, const std::string& arg, const std::string& sender) {
    WVTMultiplayerManager* session = Session();
    if (!session) return;
    if (method == "OtherPlayersInfoToLocation") {
        // A record names its player; only that player's own link may deliver it.
        const std::optional<PlayerInfo> record = PlayerInfo::StringToPlayerInfo(arg);
        // If peer 3 delivers a record with id 5, it stops here and player 5's state is untouched.
        if (record && record->mId != sender) {
            cb::Log::Info("Record refused: id " + record->mId.substr(0, 16) + " is not sender " + sender);
            return;
        }
        session->OtherPlayersInfoToLocation(arg);
        return;
    }
    if (method == "receivedRawBytes") {
        // Bytes that do not decode fall through to SendMessage below, where the session's
        // receivedRawBytes just logs them.
        if (std::optional<Addressed> message = DecodeAddressed(arg)) {
            // The sender goes along because the session compares it with the author named inside
            // the parameter.
            session->TransMessageToObject(message->peerIds, message->objectName, message->method,
                                          message->param, false, sender);
            return;
        }
    }
    gameObject->SendMessage(method, arg, cb::SendMessageOptions::DontRequireReceiver);
}

void TeamPeerLink::Register() {
    cb::RegisterComponent<TeamPeerLink>("TeamPeerLink");
}
