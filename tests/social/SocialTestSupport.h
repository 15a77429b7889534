#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "character/model/PlayerManager.h"
#include "net/MessageHandleManager.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/TableView.h"
#include "protocol/PlayerMessages.h"
#include "support/DialogHarness.h"
#include "support/NodeFinder.h"
#include "support/UiHarness.h"

namespace social_test {

inline bool has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Every request of class M that reached the peer so far, in order, decoded.
template <typename M>
std::vector<std::unique_ptr<M>> sentOf(testing_support::CapturedLink& link) {
  link.flush();
  std::vector<std::unique_ptr<M>> out;
  const auto frames = link.peer().frames();
  for (size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].id != M::_ID) continue;
    if (auto message = link.request<M>(i)) out.push_back(std::move(message));
  }
  return out;
}

// The texts of each row on screen, top row first; buttons by their captions in brackets.
inline std::vector<std::vector<std::string>> rows(platform::TableView* table, bool bottomUp) {
  std::vector<platform::TableViewCell*> cells = table->getCellsUsed();
  std::sort(cells.begin(), cells.end(),
            [bottomUp](auto* a, auto* b) { return bottomUp ? a->getIdx() > b->getIdx() : a->getIdx() < b->getIdx(); });
  std::vector<std::vector<std::string>> out;
  for (auto* cell : cells) {
    std::vector<std::string> texts = testing_support::UiHarness::texts(cell);
    for (auto* button : testing_support::findAllByType<platform::ControlButton>(cell)) {
      texts.push_back("[" + button->getCurrentTitle() + "]");
    }
    out.push_back(texts);
  }
  return out;
}

// A dialog test with the player store up and a logged-in player; messages go through the
// dispatcher as the server's would, stores first.
class SocialTest : public testing_support::DialogTest {
 protected:
  static constexpr int64_t kOwnId = 7001;

  void SetUp() override {
    DialogTest::SetUp();
    PlayerManager::init();
    login(40);
  }
  void TearDown() override {
    closeEverything();
    PlayerManager::Release();
    DialogTest::TearDown();
  }

  static void login(int level) {
    ResPlayerInfoMessage info;
    info.player = std::make_unique<PlayerInfo>();
    info.player->playerId = kOwnId;
    info.player->level = level;
    info.player->name = "本人";
    info.player->values[5] = 2;
    info.player->stage = -1;  // no battle loop in these tests
    PlayerManager::updatePlayerData(&info);
  }
  void serverSends(std::unique_ptr<Message> message) {
    MessageHandleManager::getInstance()->recv(std::move(message));
    engine.frame();
  }
  bool press(platform::Node* root, int tag) {
    if (!ui.pressButton(root, tag)) return false;
    engine.frame();
    return true;
  }
  bool pressTitled(platform::Node* root, const std::string& caption) {
    if (!ui.pressButtonTitled(root, caption)) return false;
    engine.frame();
    return true;
  }
  void closeEverything() {
    for (PopUI* popup : popups<PopUI>()) popup->closeLayer();
    engine.advance(0.3);
  }

  testing_support::UiHarness ui{engine};
};

}  // namespace social_test
