// The room link of a practice robber, passed through so that the account can tell when the host's
// world-state line changes hands: from which host to which, after how long, and both lines.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "session/RoomLink.h"

class WorldWatch final : public RoomLink {
  public:
    using Report = std::function<void(const std::string&)>;
    WorldWatch(RoomLink& inner, Report report);
    ~WorldWatch() override;

    bool IsConnected() const override { return inner_.IsConnected(); }
    bool InRoom() const override { return inner_.InRoom(); }
    int LocalMemberNumber() const override { return inner_.LocalMemberNumber(); }
    const std::string& RoomName() const override { return inner_.RoomName(); }
    int RoomMemberCount() const override { return inner_.RoomMemberCount(); }
    int RoomMaxMembers() const override { return inner_.RoomMaxMembers(); }
    bool Call(const std::string& method, const std::vector<cb::CallArg>& args, bool reliable) override;
    bool SetRoomOpen(bool open) override { return inner_.SetRoomOpen(open); }
    void Disconnect() override { inner_.Disconnect(); }

  private:
    using Clock = std::chrono::steady_clock;
    // A world-state line from member `from` (0: this device) was received or sent.
    void Seen(int from, const std::string& line);

    RoomLink& inner_;
    Report report_;
    std::uint64_t subs_[7] = {};
    int lastFrom_ = -1;
    std::string lastLine_;
    Clock::time_point lastAt_;
};
