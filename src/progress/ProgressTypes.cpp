// Registration of the progression components with the engine (their factories and scene fields).
#include "progress/ProgressTypes.h"

#include "progress/GrowthManagerKit.h"
#include "progress/GrowthManger.h"
#include "progress/ItemManager.h"
#include "progress/WordFilter.h"

void RegisterProgressTypes() {
    GrowthManger::Register();
    GrowthManagerKit::Register();
    ItemManager::Register();
    ItemManagerKit::Register();
    WordFilter::Register();
}
