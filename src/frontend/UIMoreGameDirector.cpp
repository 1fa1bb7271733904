// The more-games scene's director.
#include "frontend/UIMoreGameDirector.h"

// Publishes the scene's live director through mInstance, from Awake until that object is
// destroyed.
UIMoreGameDirector* UIMoreGameDirector::mInstance = nullptr;

UIMoreGameDirector::~UIMoreGameDirector() {
    if (mInstance == this) mInstance = nullptr;
}

void UIMoreGameDirector::Awake() {
    mInstance = this;
}
