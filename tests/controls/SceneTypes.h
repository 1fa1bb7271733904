// The component registrations a generated round scene needs, with the controls linked to the round.
#pragma once

void RegisterRoundSceneTypesForControls();
