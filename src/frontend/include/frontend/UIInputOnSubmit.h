// UIInputOnSubmit: the chat field's submit: the shown line, without its caret or any vertical bar, goes
// out through the panel director.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

namespace cb {
class UILabel;
}

class UIInputOnSubmit : public cb::Behaviour {
  public:
    cb::Ref<cb::UILabel> showLabel;

    // The submit message of the text field; an empty text sends nothing but still puts the chat
    // lines back in place.
    void OnSubmit(std::string str);
    static std::string StringFix(std::string_view str);

    static void Register();
};
