// Team names as text.
#include "teambattle/TeamBattleVocabulary.h"

// Gives a team's name as text; a value outside the three named teams comes back as its decimal
// number.
std::string TeamTypeName(TeamType team) {
    switch (team) {
        case TeamType::Nil:
            return "Nil";
        case TeamType::Cop:
            return "Cop";
        case TeamType::Robber:
            return "Robber";
    }
    return std::to_string(static_cast<std::int32_t>(team));
}
