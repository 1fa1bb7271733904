// UIRegistration: the component types of the widget toolkit, by the names scenes use.
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UI.h"

namespace cb {

void RegisterUiTypes() {
    UIWidget::RegisterFields();
    UIRoot::Register();
    UIPanel::Register();
    UICollider::Register();
    UICamera::Register();
    UILabel::Register();
    UISprite::Register();
    UITexture::Register();
    UIImageButton::Register();
    UIToggle::Register();
    UISlider::Register();
    UIInput::Register();
    UIJoystick::Register();
    UITable::Register();
    UIDraggableCamera::Register();
    UIDragCamera::Register();
    RegisterTweenEnums();
    TweenAlpha::Register();
    TweenPosition::Register();
    TweenScale::Register();
    RegisterComponent<UIEventListener>("UIEventListener");
}

}  // namespace cb
