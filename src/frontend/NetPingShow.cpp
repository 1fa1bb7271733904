// The connection's quality as a sprite, graded from the relay's round-trip time every 64th frame.
#include "frontend/NetPingShow.h"

#include "MenuRelay.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

// Turns the relay's state into a grade from 0 to 5 that names the sprite: 250 ms falls in the 200
// step, giving 3 and "ping_3". Thresholds run from slowest down, so the first match wins and 100
// ms exactly is 4. Update stores ping and grade, then touches the sprite only when its name
// differs.
int NetPingShow::Grade(bool connected, int roundTripMs) {
    if (!connected) return 0;
    if (roundTripMs >= 500) return 1;
    if (roundTripMs >= 300) return 2;
    if (roundTripMs >= 200) return 3;
    if (roundTripMs >= 100) return 4;
    return 5;
}

void NetPingShow::Start() {
    sprite_ = GetComponent<cb::UISprite>();
}

void NetPingShow::Update() {
    if (cb::Time::frameCount() % 64 != 0) return;
    cb::RelayClient* relay = MenuRelay();
    const bool connected = relay && relay->IsConnected();
    // Offline the stored ping is 1000, yet the grade is 0, because Grade tests the connection
    // first.
    pingValue = connected ? relay->RoundTripTimeMs() : 1000;
    pingNum = Grade(connected, pingValue);
    const std::string name = "ping_" + std::to_string(pingNum);
    if (sprite_ && sprite_->spriteName() != name) {
        sprite_->SetSpriteName(name);
        sprite_->MarkAsChanged();
    }
    if (pingLabel) pingLabel->SetText(connected ? std::to_string(pingValue) + " ms" : "offline");
}
