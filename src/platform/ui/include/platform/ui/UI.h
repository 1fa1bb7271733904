// UI: the whole widget toolkit in one include, and the registration of its component types.
#pragma once

#include "platform/ui/FingerGestures.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIDraggableCamera.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIEventReceiver.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UIJoystick.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UITable.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIToggle.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"

namespace cb {

// Registers every widget component type (and its enumerations) for scenes and templates.
void RegisterUiTypes();

}  // namespace cb
