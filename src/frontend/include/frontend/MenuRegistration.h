// Registration of the menus' component types: main menu, pop-ups, transit and more-games scenes,
// the mode, map and room selection and the generic button.
#pragma once

void RegisterMenuComponents();
