// Registration of the menus' component types: main menu, pop-ups, transit and more-games scenes,
// the mode, map and room selection and the generic button.
#pragma once

void RegisterMenuComponents();

// The sensitivity slider and the phone-layout helpers alone, for the play scenes' screens (the
// bot battle registers them without the menus).
void RegisterUiHelperComponents();
