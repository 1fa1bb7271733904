// The live input flags of the round screen.
#include "round/ZTInput.h"

ZTInput* ZTInput::mInstance = nullptr;
