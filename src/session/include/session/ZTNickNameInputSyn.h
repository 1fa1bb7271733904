// ZTNickNameInputSyn: keeps the nick-name input and the saved nick name in step, without "_".
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

namespace cb {
class UILabel;
}

class ZTNickNameInputSyn : public cb::Behaviour {
  public:
    // The label of the input this component sits on; the object's own label when not set.
    cb::Ref<cb::UILabel> myLabel;

    void Start() override;
    void Update() override;

    static void Register();

  private:
    std::string lastSaved_;
};
