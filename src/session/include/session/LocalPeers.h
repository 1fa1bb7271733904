// local_peers: how the devices of a local game link up over the peer link, the same for the round's
// room link (PeerRoomLink) and the team battle's link (TeamPeerLink).
#pragma once

#include <string>

namespace cb {
class PeerLink;
}

namespace local_peers {

// A peer id as the number it is; 0 for text that is no peer number.
int PeerNumber(const std::string& peerId);

// Of two devices the one with the lower peer number asks for the link, so two never ask each other
// at once.
bool AsksFirst(const std::string& localId, const std::string& peerId);

// Asks every device in sight that this one should ask and is not linked with. Called after every
// poll, so an ask that went unanswered or a link that broke is asked again while the other device
// is still in sight; the link refuses a second link to a peer it already has.
void LinkPeersInSight(cb::PeerLink& link);

}  // namespace local_peers
