// Recipes: every sound clip the game plays, each a short synthesis from the primitives of Synth.h.
#pragma once

#include <string_view>
#include <vector>

#include "Synth.h"

namespace soundgen {

struct Recipe {
    std::string_view name;  // clip name: assets/sounds/<name>.wav
    std::string_view use;   // where the game plays it
    Buffer (*make)();
};

const std::vector<Recipe>& AllRecipes();

}  // namespace soundgen
