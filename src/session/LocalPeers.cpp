// The rule by which local devices link up.
#include "session/LocalPeers.h"

#include <charconv>

#include "platform/net/PeerLink.h"

namespace local_peers {

// Ids are read as positive numbers, and of two devices in sight of each other the lower one asks,
// so a pair gets one request: of "3" and "7", device 3 connects. Text that is not wholly a
// positive number counts as 0 and takes no part.
int PeerNumber(const std::string& peerId) {
    int value = 0;
    const auto [end, ec] = std::from_chars(peerId.data(), peerId.data() + peerId.size(), value);
    return ec == std::errc() && end == peerId.data() + peerId.size() && value > 0 ? value : 0;
}

bool AsksFirst(const std::string& localId, const std::string& peerId) {
    const int local = PeerNumber(localId), peer = PeerNumber(peerId);
    return local != 0 && peer != 0 && local < peer;
}

void LinkPeersInSight(cb::PeerLink& link) {
    if (!link.Running()) return;
    for (const std::string& peer : link.AvailablePeers())
        if (AsksFirst(link.LocalPeerId(), peer)) link.ConnectToPeer(peer);
}

}  // namespace local_peers
