// SessionOverlay: the session objects a round scene needs, added only where the scene lacks them.
#pragma once

#include <string>
#include <vector>

// The room session manager ("MultiplayerManager"), the lobby panel with its start button, status
// line and player list, the result, death, pause and lost-connection panels, and the panel director
// with its button front. Objects the scene already carries (by name) are left alone. Answers the
// names of the objects it added.
std::vector<std::string> EnsureRoundSessionObjects();
