// Pieces that several menu scenes share: the scene document, the panel director's object, the
// loading screen, the growth object that survives scene loads, and modal panels.
#pragma once

#include <string>
#include <vector>

#include "scenekit/Node.h"
#include "scenekit/Ui.h"

namespace menugen {

using scenekit::Json;
using scenekit::Node;
using scenekit::Rgba;

// {"scene": name, "objects": [...]}.
Json SceneDoc(const std::string& name, std::vector<Node> objects);

// The panel director and the button front; `loadingRoot` is shown while `interfaceRoot` is put away.
Node MenuDirectors(const std::string& loadingRoot, const std::string& interfaceRoot);

// A full-screen backdrop fitted to the screen's aspect (TextureSizeFix).
Node FittedBackdrop(const std::string& name, const Rgba& color);

// A loading screen (inactive) with "Loading..." and a random tip.
Node LoadingRoot(const std::string& name);

// The growth component with the saved-data facades and the chat word filter: it survives scene
// loads, runs the first-run set-up each time it is created and counts one start per run.
Node GrowthObject();

// A modal panel: a dimmed full-screen blocker that takes the touches the panel does not, a slab,
// a headline. Inactive unless `active`.
Node ModalPanel(const std::string& name, int depth, const std::string& title, double w, double h,
                bool active = false);

// A modal panel as the panel director keeps a hidden one: its own node active (so the director
// finds it by name and its components run), everything below it inactive until it is shown.
Node HiddenModalPanel(const std::string& name, int depth, const std::string& title, double w, double h,
                      std::vector<Node> more);

// A headline of a menu screen.
Node Title(const std::string& text, double y = 280);

}  // namespace menugen
