/*
 * Lists the goods of the guild shop as cards and trades the player's contribution for them.
 * refresh fills m_Keys from the storage table and builds one card per key, so a card's index leads
 * back to its row when the card is touched. A purchase is checked here against the own member
 * record, then sent without waiting. The success message later brings the tip and has the depot
 * refresh itself.
 */
#include "guild/GangShopUI.h"

#include <cstdint>
#include <limits>

#include "core/ConfigTable.h"
#include "guild/GangDepot.h"
#include "guild/GangDepotCard.h"
#include "guild/model/GangManager.h"
#include "guild/model/GangRights.h"
#include "guild/GangScreens.h"
#include "inventory/model/PillUseLimits.h"
#include "inventory/model/PropsManager.h"
#include "platform/base/Log.h"
#include "platform/data/Dictionary.h"
#include "protocol/ChatMessages.h"
#include "protocol/GangMessages.h"
#include "uikit/ImageTextMessageUI.h"
#include "uikit/MessageTip.h"
#include "uikit/PageHandlers.h"
#include "uikit/PendingRequest.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

constexpr int kFirstPill = 20001;
constexpr int kLastPill = 20014;
constexpr int kShownDetailAbove = 20000;

// Table keys are text while the lookup takes a number. The row is looked up afresh at each use, as
// only the keys are kept.
const Dictionary* shopRow(const std::string& key) { return GangManager::getStorageData(configKeyInt(key)); }

}  // namespace

GangShopUI* GangShopUI::create(GangDepot* depot) { return platform::createWithInit<GangShopUI>(depot); }

bool GangShopUI::init(GangDepot* depot) {
  m_Depot = depot;
  return initPage();
}

std::string GangShopUI::detailText(int propId) {
  const Dictionary* prop = PropsManager::getBaseData(propId);
  // Props numbered 20000 or lower give no text, which onTouchIcon takes as nothing to show.
  if (propId <= kShownDetailAbove || prop == nullptr) return std::string();
  std::string extra;
  // Both ends belong to the range: 20014 still gets the count of remaining uses, 20015 shows just
  // name and description.
  if (propId >= kFirstPill && propId <= kLastPill) {
    // The backpack's own rule, so both screens show the same count.
    const int64_t left = PillUseLimits::uses(PillUseLimits::DAILY_PILL, propId).shown;
    extra = "，此丹药还可服用：" + std::to_string(left) + "次。";
  }
  return configText(prop, "name") + configText(prop, "description") + extra;
}

Node* GangShopUI::getSellItem(const std::string& key, int) {
  const Dictionary* row = shopRow(key);
  const int propId = configInt(row, "prop");
  return gang_depot::makeCard(propId, configText(PropsManager::getBaseData(propId), "name") + "×1",
                              "帮贡×" + std::to_string(configInt(row, "number")), true);
}

void GangShopUI::refresh() {
  // The keys must be complete before rebuild, which takes their number as the card count and reads
  // them by index. Clearing first keeps a second refresh from doubling the list.
  m_Keys.clear();
  forEachConfigRow(GangManager::getStorageDatas(), [this](const std::string& key, const Dictionary*) { m_Keys.push_back(key); });
  rebuild(static_cast<int>(m_Keys.size()), 593.0f, [this](int i) { return getSellItem(m_Keys[static_cast<size_t>(i)], i); });
}

void GangShopUI::onTouchCharge(int index) {
  SoundHelper::playBtnEffect();
  const MemberBean* own = GangRights::ownMember();
  if (own == nullptr) {
    platform::log("can not find member of me");
    return;
  }
  if (index < 0 || static_cast<size_t>(index) >= m_Keys.size()) return;
  const std::string& key = m_Keys[static_cast<size_t>(index)];
  // A price equal to the contribution passes: with 100 points a row costing 100 can be bought, one
  // costing 101 is refused. The contribution is not lowered here.
  if (configInt(shopRow(key), "number") > own->contribution) {
    MessageTip::ShowNotice("贡献值不足");
    return;
  }
  // The key goes out as one signed byte: a row the byte cannot name is not sent at all.
  const int32_t id = configKeyInt(key);
  // The largest key that fits is 127. Without this test 128 would be narrowed to -128 and the
  // request would name another row.
  if (id < 0 || id > std::numeric_limits<int8_t>::max()) {
    platform::log("guild shop row %s cannot be sent", key.c_str());
    return;
  }
  auto request = std::make_unique<ReqExchangePropMessage>();
  request->storageId = static_cast<int8_t>(id);
  PendingRequest::sendWithoutWait(std::move(request));
}

void GangShopUI::onTouchIcon(int index) {
  SoundHelper::playBtnEffect();
  if (index < 0 || static_cast<size_t>(index) >= m_Keys.size()) return;
  const int propId = configInt(shopRow(m_Keys[static_cast<size_t>(index)]), "prop");
  const std::string text = detailText(propId);
  if (text.empty()) return;
  ImageTextMessageUI::Show("提示", configText(PropsManager::getBaseData(propId), "icon") + ".png", text);
}

void GangShopUI::registerHandlers(PageHandlers& handlers) {
  // The cards are built before the success handler is added, so the page has its content once
  // registration is done.
  refresh();
  handlers.add(MessageHandle(ResSucceedMessage::_ID, [this](Message* m) {
    const auto* success = dynamic_cast<const ResSucceedMessage*>(m);
    // A success with another code, or one that comes while this page is not the active one, brings
    // neither tip nor refresh.
    if (success == nullptr || success->tag != EXCHANGED_CODE || !isActivited()) return;
    MessageTip::ShowNotice("兑换成功");
    // The depot may be null; the exchange then ends with the tip alone.
    if (m_Depot != nullptr) m_Depot->Refresh();
  }, "reqExchangeProp"));
}
