// RelayRoomLink: the room link over the relay client of platform/net.
#pragma once

#include "platform/net/RelayClient.h"
#include "session/RoomLink.h"

// Becomes the client's listener and passes its room notices on as the link's events. The client is
// not owned and must outlive the link; the program polls it once per frame.
class RelayRoomLink final : public RoomLink, private cb::RelayListener {
  public:
    explicit RelayRoomLink(cb::RelayClient& client);
    ~RelayRoomLink() override;
    RelayRoomLink(const RelayRoomLink&) = delete;
    RelayRoomLink& operator=(const RelayRoomLink&) = delete;

    cb::RelayClient& client() { return client_; }

    // The relay's answers the menus wait for (the round needs only the room link's events).
    cb::Event<> ConnectedToLobby;
    cb::Event<> RoomListUpdated;
    cb::Event<cb::RoomFailure, const std::string&> CreateRoomFailed;
    cb::Event<cb::RoomFailure, const std::string&> JoinRoomFailed;

    bool IsConnected() const override { return client_.IsConnected(); }
    bool InRoom() const override { return client_.InRoom(); }
    int LocalMemberNumber() const override { return client_.LocalMemberNumber(); }
    const std::string& RoomName() const override { return client_.RoomName(); }
    int RoomMemberCount() const override { return client_.RoomMemberCount(); }
    int RoomMaxMembers() const override { return client_.RoomMaxMembers(); }
    bool Call(const std::string& method, const std::vector<cb::CallArg>& args, bool reliable) override {
        return client_.Call(method, args, reliable);
    }
    bool SetRoomOpen(bool open) override { return client_.SetRoomOpen(open); }
    void Disconnect() override { client_.Disconnect(); }

  private:
    void OnCall(const cb::RemoteCall& call) override { CallReceived.Raise(call); }
    void OnMemberLeft(int number, cb::LeaveCause /*cause*/) override { MemberLeft.Raise(number); }
    void OnMemberJoined(const cb::RoomMember& member) override { MemberJoined.Raise(member); }
    void OnJoinedRoom() override { JoinedRoom.Raise(); }
    void OnDisconnected(const std::string& reason) override { Disconnected.Raise(reason); }
    void OnConnectedToLobby() override { ConnectedToLobby.Raise(); }
    void OnRoomListUpdated() override { RoomListUpdated.Raise(); }
    void OnCreateRoomFailed(cb::RoomFailure failure, const std::string& reason) override {
        CreateRoomFailed.Raise(failure, reason);
    }
    void OnJoinRoomFailed(cb::RoomFailure failure, const std::string& reason) override {
        JoinRoomFailed.Raise(failure, reason);
    }
    void OnConnectionLost(const std::string& reason) override { ConnectionLost.Raise(reason); }
    void OnRejoinedRoom() override { Rejoined.Raise(); }

    cb::RelayClient& client_;
};
