// A room link that records what the session sends and lets a test deliver calls as the relay would.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "session/RoomLink.h"

class FakeRoomLink : public RoomLink {
  public:
    struct Sent {
        std::string method;
        std::vector<cb::CallArg> args;
        bool reliable = true;
    };

    bool connected = true;
    bool inRoom = true;
    int localNumber = 1;
    std::string roomName = "Prison 7";
    int memberCount = 3;
    int maxMembers = 16;
    std::vector<Sent> sent;
    std::vector<bool> openCalls;
    int disconnects = 0;
    // The relay call that carries addressed messages: the prison round's name; the team battle
    // sends the same five arguments under "TransMessageToObject".
    std::string addressedCall = "TransOnlineMessageToObject";

    bool IsConnected() const override { return connected; }
    bool InRoom() const override { return inRoom; }
    int LocalMemberNumber() const override { return localNumber; }
    const std::string& RoomName() const override { return roomName; }
    int RoomMemberCount() const override { return memberCount; }
    int RoomMaxMembers() const override { return maxMembers; }
    bool Call(const std::string& method, const std::vector<cb::CallArg>& args, bool reliable) override {
        sent.push_back({method, args, reliable});
        return connected;
    }
    bool SetRoomOpen(bool open) override {
        openCalls.push_back(open);
        return true;
    }
    void Disconnect() override {
        ++disconnects;
        connected = false;
    }

    // Delivers a call from member `sender`, as the relay stamps it.
    void Deliver(int sender, const std::string& method, std::vector<cb::CallArg> args) {
        cb::RemoteCall call;
        call.sender = sender;
        call.method = method;
        call.args = std::move(args);
        CallReceived.Raise(call);
    }

    // The addressed messages sent so far with the given method: (peer ids, param).
    std::vector<std::pair<std::vector<std::string>, std::string>> Addressed(const std::string& method) const {
        std::vector<std::pair<std::vector<std::string>, std::string>> out;
        for (const Sent& s : sent) {
            if (s.method != addressedCall || s.args.size() != 5) continue;
            if (std::get<std::string>(s.args[2]) != method) continue;
            out.emplace_back(std::get<std::vector<std::string>>(s.args[0]), std::get<std::string>(s.args[3]));
        }
        return out;
    }
    int CountSent(const std::string& method) const {
        int n = 0;
        for (const Sent& s : sent) n += s.method == method ? 1 : 0;
        return n;
    }
};
