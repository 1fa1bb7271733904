// Registers the hand-held weapons, the use button and the avatar display with the engine.
#pragma once

// Called by RegisterRoundComponents.
void RegisterFightComponents();
