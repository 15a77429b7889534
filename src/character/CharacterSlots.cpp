#include "character/CharacterSlots.h"

#include "character/KongfuScene.h"

namespace {

// The slots the bottom bar uses.
void fillBarSlots(Switchboard::Character& slots) {
  slots.newKongfuScene.fill([](bool openMeridians) -> SceneBase* { return KongfuScene::create(openMeridians); });
}

}  // namespace

void fillCharacterSlots(Switchboard::Character& slots) { fillBarSlots(slots); }
