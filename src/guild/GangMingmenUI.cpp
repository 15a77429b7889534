/*
 * Shows the Mingmen entries held by GangManager as cards and exchanges contribution for them.
 * m_Ids records what each card was drawn with, and a charge goes through only while the live list
 * still has that id at that place. Opening the page draws the known list at once and asks the
 * server for a newer one, whose arrival redraws the cards.
 */
#include "guild/GangMingmenUI.h"

#include "core/ConfigTable.h"
#include "guild/GangDepot.h"
#include "guild/GangDepotCard.h"
#include "guild/model/GangManager.h"
#include "guild/model/GangRights.h"
#include "guild/GangScreens.h"
#include "inventory/model/PropsManager.h"
#include "platform/base/Log.h"
#include "protocol/ChatMessages.h"
#include "protocol/GangMessages.h"
#include "uikit/ImageTextMessageUI.h"
#include "uikit/MessageTip.h"
#include "uikit/PageHandlers.h"
#include "uikit/PendingRequest.h"
#include "uikit/SoundHelper.h"

using namespace platform;

GangMingmenUI* GangMingmenUI::create(GangDepot* depot) { return platform::createWithInit<GangMingmenUI>(depot); }

bool GangMingmenUI::init(GangDepot* depot) {
  // The depot is stored before initPage runs, so it is already set for anything the page setup
  // calls. It may be null, as the exchange handler checks.
  m_Depot = depot;
  return initPage();
}

// If card 2 was drawn for item A and place 2 now holds item B, the result is null, so a touch
// cannot exchange the wrong item.
const MMProp* GangMingmenUI::entryAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_Ids.size()) return nullptr;
  const std::vector<MMProp*> entries = GangManager::getMingmenProps();
  const size_t place = static_cast<size_t>(index);
  // The list changed under the card: it no longer shows that entry.
  if (place >= entries.size() || entries[place] == nullptr || entries[place]->itemId != m_Ids[place]) return nullptr;
  return entries[place];
}

Node* GangMingmenUI::getSellItem(const MMProp* entry, int) {
  if (entry == nullptr) return nullptr;
  const int propId = entry->itemId;
  const Dictionary* prop = PropsManager::getBaseData(propId);
  // Material cards carry no price text, and the last argument of makeCard is false for them.
  const bool material = configInt(prop, "effect") == MATERIAL_EFFECT;
  return gang_depot::makeCard(propId, configText(prop, "name") + "×" + std::to_string(entry->count),
                              material ? std::string() : "贡献×" + std::to_string(entry->price), !material);
}

void GangMingmenUI::refresh() {
  m_Ids.clear();
  // A null entry is recorded as 0 to keep card indexes in step with list places.
  for (const MMProp* entry : GangManager::getMingmenProps()) m_Ids.push_back(entry != nullptr ? entry->itemId : 0);
  rebuild(static_cast<int>(m_Ids.size()), 474.0f, [this](int i) { return getSellItem(entryAt(i), i); });
}

void GangMingmenUI::onTouchCharge(int index) {
  SoundHelper::playBtnEffect();
  const MemberBean* own = GangRights::ownMember();
  if (own == nullptr) {
    platform::log("can not find member of me");
    return;
  }
  const MMProp* entry = entryAt(index);
  if (entry == nullptr) {
    platform::log("no responding MingmenProp");
    return;
  }
  // A contribution equal to the price is enough: 50 buys an entry priced 50. Nothing is deducted
  // here; the success message triggers the redraw.
  if (entry->price > own->contribution) {
    MessageTip::ShowNotice("贡献值不足");
    return;
  }
  auto request = std::make_unique<ReqDuiHuanMMPropMessage>();
  request->itemId = entry->itemId;
  PendingRequest::sendWithoutWait(std::move(request));
}

void GangMingmenUI::onTouchIcon(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_Ids.size()) {
    platform::log("no responding Mingmen prop");
    return;
  }
  // Uses the recorded id instead of entryAt, so the description matches the drawn card even after
  // the list has changed.
  const int propId = m_Ids[static_cast<size_t>(index)];
  const Dictionary* prop = PropsManager::getBaseData(propId);
  if (propId <= 20000 || prop == nullptr) return;
  ImageTextMessageUI::Show("提示", configText(prop, "icon") + ".png", configText(prop, "description"));
}

void GangMingmenUI::registerHandlers(PageHandlers& handlers) {
  refresh();
  PendingRequest::sendWithoutWait(std::make_unique<ReqOpenMMWarehouseMessage>());
  handlers.add(MessageHandle(ResMMWarehouseMessage::_ID, [this](Message*) { refresh(); }, "reqOpenMmWarehouse"));
  handlers.add(MessageHandle(ResSucceedMessage::_ID, [this](Message* m) {
    const auto* success = dynamic_cast<const ResSucceedMessage*>(m);
    // Success messages are shared, so the tag must match and this page must be the active one
    // before the notice appears.
    if (success == nullptr || success->tag != EXCHANGED_CODE || !isActivited()) return;
    platform::log("Mmexchange success");
    MessageTip::ShowNotice("兑换成功");
    if (m_Depot != nullptr) m_Depot->Refresh();
  }, "reqExchangeMmProp"));
}
