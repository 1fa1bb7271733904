// ServerSelectCheckBox: one region button below the connect menu; checked while its region is chosen.
#pragma once

#include "frontend/WVTConnectMenu.h"
#include "platform/ui/UIEventReceiver.h"

class ServerSelectCheckBox : public cb::Behaviour, public cb::UIEventReceiver {
  public:
    WVTConnectMenu::WWServerList mServertag = WVTConnectMenu::WWServerList::Default;

    void Update() override;
    void OnClick() override;
};
