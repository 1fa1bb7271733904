// The consent and privacy pieces of the main menu (Consent.cpp): the panels under Root(Menu), the
// buttons on the menu panel, the director's fields that point at them, and the advert controller.
#pragma once

#include "scenekit/Json.h"
#include "scenekit/Node.h"

namespace menugen {

void ConsentPanels(scenekit::Node& menu);
void ConsentMenuButtons(scenekit::Node& menuPanel);
void ConsentDirectorFields(scenekit::Json& director);
scenekit::Node AdsControllerObject();

}  // namespace menugen
