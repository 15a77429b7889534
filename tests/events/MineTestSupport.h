#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SummitTestSupport.h"
#include "character/AttributeId.h"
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

  // Every text under the running scene.
  static std::vector<std::string> sceneTexts() {
    return testing_support::UiHarness::texts(platform::Director::getInstance()->getRunningScene());
  }
};

}  // namespace mine_test
