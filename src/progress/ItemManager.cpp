// ItemManager: the live instance that owns a catalogue, and the empty ItemManagerKit.
#include "progress/ItemManager.h"

#include "platform/engine/TypeRegistry.h"

ItemManager::ItemManager() : mItemBaseValue(std::make_unique<ItemBaseValue>()) {}

void ItemManager::Awake() {
    mInstance = this;
}

void ItemManager::OnDestroy() {
    if (mInstance == this) mInstance = nullptr;
}

void ItemManager::Register() {
    cb::RegisterComponent<ItemManager>("ItemManager");
}

void ItemManagerKit::Register() {
    cb::RegisterComponent<ItemManagerKit>("ItemManagerKit");
}
