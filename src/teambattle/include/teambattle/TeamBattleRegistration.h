// Registers the team battles' component types (scene names, fields, messages).
#pragma once

void RegisterTeamBattleComponents();
