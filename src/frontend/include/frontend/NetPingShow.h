// NetPingShow: the connection's quality as a sprite "ping_0" (not connected) to "ping_5" (fast).
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

namespace cb {
class UILabel;
class UISprite;
}  // namespace cb

class NetPingShow : public cb::Behaviour {
  public:
    int pingNum = 0;
    int pingValue = 1000;
    // Optional: the measured round trip in milliseconds as text.
    cb::Ref<cb::UILabel> pingLabel;

    static int Grade(bool connected, int roundTripMs);

    void Start() override;
    void Update() override;

  private:
    cb::UISprite* sprite_ = nullptr;
};
