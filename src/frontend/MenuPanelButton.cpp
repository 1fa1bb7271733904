// Shows or hides one panel of the scene the way the panel director does.
#include "frontend/MenuPanelButton.h"

#include "frontend/UIMenuDirector.h"

void MenuPanelButton::OnClick() {
    if (!enabled() || !panel) return;
    if (show)
        UIMenuDirector::ShowPanel(panel.get());
    else
        UIMenuDirector::HidePanel(panel.get());
}
