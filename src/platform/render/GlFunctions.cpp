// GlFunctions: loading the entry points through SDL_GL_GetProcAddress.
#include "GlFunctions.h"

#include <SDL.h>

namespace cb {

// Fills the Gl table from the function list in list order and stops at the first name that does
// not resolve, which leaves the later pointers unloaded, so a table that failed must not be used.
bool Gl::Load(std::string* missing) {
#define CB_GL_LOAD(member, function)                                               \
    member = reinterpret_cast<decltype(member)>(SDL_GL_GetProcAddress(#function)); \
    if (!member) {                                                                 \
        if (missing) *missing = #function;                                         \
        return false;                                                              \
    }
    CB_GL_FUNCTIONS(CB_GL_LOAD)
#undef CB_GL_LOAD
    return true;
}

}  // namespace cb
