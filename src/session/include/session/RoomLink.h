// RoomLink: the relay room as the round session sees it: membership, member numbers and named calls.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/net/RelayTypes.h"

// The program owns the relay client and installs one link for the whole run (`SetCurrent`); the
// scenes' components come and go and reach it through `Current()`. Notices arrive on the main thread
// while the program polls the relay client, before the frame's updates.
class RoomLink {
  public:
    virtual ~RoomLink();

    // The link of the run, or null when the program has none (a scene tested on its own).
    static RoomLink* Current();
    static void SetCurrent(RoomLink* link);

    virtual bool IsConnected() const = 0;
    virtual bool InRoom() const = 0;
    // The local member number of the current room; 0 outside a room.
    virtual int LocalMemberNumber() const = 0;
    virtual const std::string& RoomName() const = 0;
    virtual int RoomMemberCount() const = 0;
    virtual int RoomMaxMembers() const = 0;
    // Sends a named call to every other member of the room; false when it could not be sent.
    virtual bool Call(const std::string& method, const std::vector<cb::CallArg>& args, bool reliable) = 0;
    virtual bool SetRoomOpen(bool open) = 0;
    virtual void Disconnect() = 0;

    // A call from another member; `sender` is the number the relay stamped, not one the caller chose.
    cb::Event<const cb::RemoteCall&> CallReceived;
    // Another member left the room or timed out.
    cb::Event<int> MemberLeft;
    cb::Event<const cb::RoomMember&> MemberJoined;
    cb::Event<> JoinedRoom;
    cb::Event<std::string> Disconnected;
    // The connection was lost in the room; the link is taking the place back (same member number).
    cb::Event<std::string> ConnectionLost;
    cb::Event<> Rejoined;
};
