// The link that lets the movement controller see the round: play state, life and the sprint flag.
#pragma once

// Installs the round link as `ZTControlsRound::mInstance` (once; later calls keep it). The apps
// call it next to the component registrations, so every round scene's controller obeys the round.
void UseRoundForControls();
