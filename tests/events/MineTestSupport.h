#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SummitTestSupport.h"
#include "core/AttributeId.h"
#include "core/ConfigRecords.h"

namespace mine_test {

using summit_test::sentOf;

// The mines' screens around a plain test scene: the summit fixture's player of level 40 and
// stores, with the demon-king table of the seven kings.
class MineTest : public summit_test::SummitTest {
 protected:
  void SetUp() override {
    SummitTest::SetUp();
    auto& kings = GlobalData::getInstance()->m_MineBossInfos;
    kings.clear();
    for (int id = 1; id <= 7; ++id) {
      auto king = std::make_unique<MineBossInfo>();
      king->id = id;
      king->name = "妖王" + std::to_string(id);
      king->description = "妖力" + std::to_string(id);
      kings[id] = std::move(king);
    }
  }

  static void setAttr(short id, int64_t value) { PlayerManager::setAttribute(id, value); }

  // Two ores and the raw stones in the props table, and the chapter their recipes name.
  void setOreTables() {
    writeConfig("PropsConfig.xml",
                summit_test::plist({{"22013", {{"name", "黑铁矿石"}, {"icon", "13111"}, {"effect", "13"}, {"number1", "5"}, {"number2", "10000"},
                                               {"number4", "1003"}, {"neednum", "30"}}},
                                    {"22015", {{"name", "玄铁矿石"}, {"icon", "13114"}, {"effect", "13"}, {"number1", "8"}, {"number2", "20000"},
                                               {"number4", "1005"}, {"neednum", "45"}}},
                                    {"21107", {{"name", "原石"}, {"icon", "10109"}, {"effect", "0"}}}}));
    PropsManager::Release();
    PropsManager::init();
    auto map = std::make_unique<WorldMapInfo>();
    map->team = 1003;
    map->scean = "白影山庄";
    GlobalData::getInstance()->m_WorldMapInfos[1003] = std::move(map);
  }

  // Adds (op 1) or removes (op 2) a backpack stack.
  static void item(int8_t op, int64_t id, int32_t configId, int32_t count) {
    auto message = std::make_unique<ResItemInfoMessage>();
    message->op = op;
    message->item = std::make_unique<ItemInfo>();
    message->item->id = id;
    message->item->configId = configId;
    message->item->count = count;
    deliver(std::move(message));
  }

  static void setBestStage(int32_t card) {
    if (PlayerInfo* player = PlayerManager::getCurrentPlayer()) player->bestStage = card;
  }

  // Every text under the running scene.
  static std::vector<std::string> sceneTexts() {
    return testing_support::UiHarness::texts(platform::Director::getInstance()->getRunningScene());
  }
};

}  // namespace mine_test
