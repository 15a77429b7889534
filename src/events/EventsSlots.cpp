/*
 * Connects the event screens to the switchboard by filling each slot with a function that builds
 * its screen when the slot is called.
 */
#include "events/EventsSlots.h"

#include <memory>
#include <utility>

#include "events/BrightSummitScene.h"
#include "events/BrightSummitShushuDetailsUI.h"
#include "events/MartialConventionScene.h"
#include "events/MineScene.h"
#include "protocol/SummitMessages.h"
#include "uikit/SlotOpeners.h"

void fillEventsSlots(Switchboard::Events& slots) {
  // The caller's info is moved on into create(), so the slot's caller gives up ownership of it.
  slots.openShushuDetails.fill([](std::unique_ptr<ZhenFaInfo> info) { return shownPopUI(BrightSummitShushuDetailsUI::create(std::move(info))); });
  slots.summitScene.fill([]() -> SceneBase* { return BrightSummitScene::create(); });
  slots.conventionScene.fill([]() -> SceneBase* { return MartialConventionScene::create(); });
  // A negative tab or an oreId of 0 skips its setter: (-1, 0) leaves the scene as created.
  slots.mineScene.fill([](int tab, long long oreId) -> SceneBase* {
    MineScene* mine = MineScene::create(0);
    if (mine == nullptr) return nullptr;
    if (tab >= 0) mine->SetTabIndex(tab);
    if (oreId != 0) mine->SetMine(oreId);
    return mine;
  });
}
