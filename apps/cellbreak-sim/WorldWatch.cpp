// Passing the room link through and noticing the world-state line changing hands.
#include "WorldWatch.h"

#include <cstdio>
#include <variant>

namespace {
// Stands between the game and its room link, passing calls inward and events outward. World-state
// lines from both directions also go to Seen, which remembers the last sender and reports when
// another member takes over. The wrapped link is held by reference and has to outlive this object,
// whose destructor still uses it.
constexpr const char* kWorldState = "ServerGameInfoToLocation";
}

WorldWatch::WorldWatch(RoomLink& inner, Report report) : inner_(inner), report_(std::move(report)) {
    subs_[0] = inner_.CallReceived.Subscribe([this](const cb::RemoteCall& call) {
        // Noted before the call is raised, so the report comes ahead of what listeners do with it.
        // Calls that do not match are still passed on.
        if (call.method == kWorldState && !call.args.empty())
            if (const auto* line = std::get_if<std::string>(&call.args[0])) Seen(call.sender, *line);
        CallReceived.Raise(call);
    });
    subs_[1] = inner_.MemberLeft.Subscribe([this](int number) { MemberLeft.Raise(number); });
    subs_[2] = inner_.MemberJoined.Subscribe([this](const cb::RoomMember& m) { MemberJoined.Raise(m); });
    subs_[3] = inner_.JoinedRoom.Subscribe([this] { JoinedRoom.Raise(); });
    subs_[4] = inner_.Disconnected.Subscribe([this](std::string why) { Disconnected.Raise(why); });
    subs_[5] = inner_.ConnectionLost.Subscribe([this](std::string why) { ConnectionLost.Raise(why); });
    subs_[6] = inner_.Rejoined.Subscribe([this] { Rejoined.Raise(); });
}

// The subscribed callbacks hold `this`, so none may outlive it. Each slot has to go back to the
// event that filled it in the constructor.
WorldWatch::~WorldWatch() {
    inner_.CallReceived.Unsubscribe(subs_[0]);
    inner_.MemberLeft.Unsubscribe(subs_[1]);
    inner_.MemberJoined.Unsubscribe(subs_[2]);
    inner_.JoinedRoom.Unsubscribe(subs_[3]);
    inner_.Disconnected.Unsubscribe(subs_[4]);
    inner_.ConnectionLost.Unsubscribe(subs_[5]);
    inner_.Rejoined.Unsubscribe(subs_[6]);
}

bool WorldWatch::Call(const std::string& method, const std::vector<cb::CallArg>& args, bool reliable) {
    if (method == kWorldState && !args.empty())
        if (const auto* line = std::get_if<std::string>(&args[0])) Seen(inner_.LocalMemberNumber(), *line);
    return inner_.Call(method, args, reliable);
}

void WorldWatch::Seen(int from, const std::string& line) {
    const Clock::time_point now = Clock::now();
    // lastFrom_ starts at -1, so the first line seen reports nothing. If member 2 sends 0.35
    // seconds after the last line from member 1, the report reads "world: host 1 -> 2 after 0.35
    // s".
    if (lastFrom_ >= 0 && from != lastFrom_) {
        char gap[32];
        std::snprintf(gap, sizeof gap, "%.2f", std::chrono::duration<double>(now - lastAt_).count());
        report_("world: host " + std::to_string(lastFrom_) + " -> " + std::to_string(from) + " after " + gap +
                " s");
        report_("world: last " + lastLine_);
        report_("world: first " + line);
    }
    lastFrom_ = from;
    lastLine_ = line;
    lastAt_ = now;
}
