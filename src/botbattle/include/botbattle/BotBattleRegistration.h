// Registers the bot battle's component types (scene names, fields, messages).
#pragma once

void RegisterBotBattleComponents();
