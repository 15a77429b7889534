#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EquipScreensSupport.h"
#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "inventory/model/PropsManager.h"
#include "platform/data/TableScrambler.h"
#include "platform/device/AudioPlayer.h"
#include "platform/widgets/EditBox.h"
#include "protocol/BackpackMessages.h"
#include "protocol/ChatMessages.h"
#include "support/NodeFinder.h"
#include "support/TempDir.h"
#include "uikit/MessageUI.h"

namespace props_screens_test {

// Columns of a props row, by name.
using Row = std::map<std::string, std::string>;
using Table = std::map<int, Row>;

// The props screens over the equipment screens' fixture, with a props table of the case's own
// (written before the stores start, so PropsManager reads it), a dantian table and a highest
// resonance level, and a player whose money, VIP level, counters and attributes a case sets.
class PropsScreenTest : public equip_screens_test::EquipScreenTest {
 protected:
  struct Player {
    int silver = 100000;
    int gold = 500;
    int vip = 1;
    int hasGang = 0;
    std::vector<std::pair<int32_t, int8_t>> uses;
    std::vector<std::pair<int16_t, int64_t>> attributes;
  };

  PropsScreenTest() : m_roots({m_dir.path(), testing_support::fixtureDir("inventory")}) {
    writeTable("Config/PropsConfig.xml", propsTable());
    writeTable("Config/MeridianDanTianConfig.xml", {{3, {{"maxair", "100"}}}});
    writeTable("Config/LsDataConfig.xml", {{2, {{"data1", "10"}}}});
  }

  // Gems 103x6..103x9 of level 3 and a few more; props 22000 + effect of every kind, the pills
  // 20003, 20011, 20012, 20020 (daily), 24001 (attribute) and 22022 (qi, 5 a pill).
  static Table propsTable() {
    Table t;
    auto gem = [&t](int id, int level, int next, int material, int need, int money, int luckFull) {
      t[id] = {{"name", "宝石" + std::to_string(id)}, {"icon", std::to_string(id)}, {"description", "宝石说明"},
               {"effect", "2"}, {"level", std::to_string(level)}, {"number1", std::to_string(next)},
               {"number2", std::to_string(material)}, {"neednum", std::to_string(need)},
               {"needmoney", std::to_string(money)}, {"number4", std::to_string(luckFull)}};
    };
    gem(10306, 3, 10316, 10306, 3, 5000, 10);
    gem(10307, 3, 0, 0, 0, 0, 0);
    gem(10308, 3, 0, 0, 0, 0, 0);
    gem(10309, 3, 0, 0, 0, 0, 0);
    gem(10316, 4, 0, 0, 0, 0, 0);
    gem(10301, 1, 0, 0, 0, 0, 0);
    gem(10352, 5, 0, 0, 0, 0, 0);
    gem(10342, 4, 0, 0, 0, 0, 0);
    gem(10332, 3, 0, 0, 0, 0, 0);
    gem(10333, 3, 0, 0, 0, 0, 0);
    gem(10326, 3, 10336, 21300, 3, 5000, 10);
    gem(10336, 4, 0, 0, 0, 0, 0);
    t[21300] = {{"name", "宝石精华"}, {"icon", "21300"}, {"effect", "1"}};
    auto plain = [&t](int id, int effect, Row extra = {}) {
      Row row = {{"name", "物品" + std::to_string(id)}, {"icon", std::to_string(id)}, {"description", "说明" + std::to_string(id)},
                 {"effect", std::to_string(effect)}};
      for (auto& [k, v] : extra) row[k] = v;
      t[id] = row;
    };
    plain(21100, 1);
    plain(21102, 1);
    plain(21200, 20);
    plain(21201, 14, {{"use", "1"}});
    for (int effect : {5, 7, 8, 10, 13, 14, 15, 16, 17, 18, 19, 23, 26, 27, 29, 77}) plain(22000 + effect, effect);
    plain(22009, 9, {{"resolve", "碎片"}});
    plain(22004, 4, {{"skillid", "201000"}, {"resolve", "碎片"}});
    plain(22104, 4, {{"skillid", "202000"}});
    plain(22109, 9, {{"resolve", "x"}});
    plain(22020, 20, {{"number1", "4"}});
    plain(22022, 22, {{"number1", "5"}});
    plain(21118, 12);
    plain(21122, 16);
    plain(21123, 16);
    for (int pill : {20003, 20011, 20012, 20020}) plain(pill, 3);
    plain(24001, 24, {{"number1", "6"}});
    return t;
  }

  void writeTable(const std::string& name, const Table& table) const {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, row] : table) {
      text += "  <key>" + std::to_string(key) + "</key>\n  <dict>";
      for (const auto& [column, value] : row) text += "<key>" + column + "</key><string>" + value + "</string>";
      text += "</dict>\n";
    }
    text += "</dict>\n</plist>\n";
    // Tables ship scrambled, and the stores read them so.
    testing_support::writeFixtureFile(m_dir.file(name), platform::scrambleTable(text, platform::getTableScrambleKey()));
  }

  // Changes the player the base set up in place: a new player record would ask the link for
  // the backpack and the kung fu again, in among the requests a case captures.
  static void givePlayer(const Player& p) {
    PlayerInfo* player = PlayerManager::getCurrentPlayer();
    ASSERT_NE(player, nullptr);
    player->values[0] = p.silver;
    player->values[1] = p.gold;
    player->vipLevel = static_cast<int8_t>(p.vip);
    player->hasGang = static_cast<int8_t>(p.hasGang);
    player->itemUses.clear();
    for (const auto& [item, left] : p.uses) {
      auto use = std::make_unique<PropUseNum>();
      use->itemId = item;
      use->useCount = left;
      player->itemUses.push_back(std::move(use));
    }
    for (const auto& [id, value] : p.attributes) PlayerManager::setAttribute(id, value);
  }

  // A process-wide table's column, built in place.
  static void setColumn(platform::Dictionary*& table, const std::string& key, const std::string& column, const std::string& value) {
    if (table == nullptr) {
      table = platform::Dictionary::create();
      table->retain();
    }
    platform::Dictionary* entry = table->dictionaryForKey(key);
    if (entry == nullptr) {
      entry = platform::Dictionary::create();
      table->setObject(entry, key);
    }
    entry->setObject(platform::String::create(value), column);
  }
  static void setVipMedicine(int vip, int medicine) {
    setColumn(GlobalData::getInstance()->m_VipConfig, std::to_string(vip), "medicine", std::to_string(medicine));
  }

  // Stacks arrive one by one, as the server adds them.
  static void giveStack(int64_t id, int configId, int32_t count, int8_t luck = 0) {
    auto message = std::make_unique<ResItemInfoMessage>();
    message->op = 1;
    message->item = inventory_test::item(id, configId, count);
    message->item->luck = luck;
    deliver(std::move(message));
  }
  static void deliverCode(int32_t code) {
    auto message = std::make_unique<ResMsgCodeMessage>();
    message->code = code;
    deliver(std::move(message));
  }

  static MessageUI* dialog() { return testing_support::UiHarness::findPopup<MessageUI>(); }
  // Types into the dialog's number box, emptied first.
  bool typeNumber(const std::string& text) {
    MessageUI* shown = dialog();
    if (shown == nullptr || shown->getEditBox() == nullptr) return false;
    shown->getEditBox()->setText("");
    return ui.widgets().typeInto(shown->getEditBox(), text);
  }
  // Presses a button of the dialog on top and lets it close.
  bool pressDialog(int tag) {
    MessageUI* shown = dialog();
    if (shown == nullptr) return false;
    const bool pressed = ui.pressButton(shown, tag);
    ui.settle();
    return pressed;
  }

  static std::vector<std::string> effects() {
    std::vector<std::string> files;
    for (const auto& call : platform::AudioPlayer::getInstance()->calls()) {
      if (call.name == "playEffect") files.push_back(call.file);
    }
    return files;
  }

 private:
  testing_support::TempDir m_dir;
  testing_support::ScopedFileRoots m_roots;
};

}  // namespace props_screens_test
