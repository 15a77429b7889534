/*
 * Builds the world that the summit, mine and art tests run in: managers, player, config files,
 * tables and a captured link in place of a server. Input reaches the game as messages through
 * deliver or as direct writes to global tables, and requests are read back from the link with
 * sentOf. Managers and tables are global, so TearDown has to undo what SetUp made before the next
 * test. A fixture derived from this one runs this SetUp before adding its own data.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "events/model/BrightSummitManager.h"
#include "inventory/model/EquipManager.h"
#include "inventory/model/PropsManager.h"
#include "net/MessageHandleManager.h"
#include "platform/data/Dictionary.h"
#include "platform/data/TableScrambler.h"
#include "protocol/ChatMessages.h"
#include "protocol/BackpackMessages.h"
#include "protocol/PlayerMessages.h"
#include "protocol/SummitMessages.h"
#include "support/DialogHarness.h"
#include "support/ScopedFileRoots.h"
#include "support/TempDir.h"
#include "support/UiHarness.h"
#include "uikit/WaitProgress.h"

namespace summit_test {

// Turns a summit level number, counted from 1, into the id that keys the level table and goes into
// messages: level(12) is kSummitLevelIdBase + 12.
constexpr int32_t level(int number) { return kSummitLevelIdBase + number; }
constexpr int64_t kPlayerId = 7001;

// Every request of class M that reached the peer so far, in order, decoded.
template <typename M>
std::vector<std::unique_ptr<M>> sentOf(testing_support::CapturedLink& link) {
  // Requests still waiting in the link must reach the peer before its frames are copied.
  link.flush();
  std::vector<std::unique_ptr<M>> out;
  const auto frames = link.peer().frames();
  // Decoding goes by position among the frames of all classes, so the loop needs the index i and
  // not just the frame.
  for (size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].id != M::_ID) continue;
    // A frame with the right id that does not decode is left out, so the result's size counts
    // decoded requests.
    if (auto message = link.request<M>(i)) out.push_back(std::move(message));
  }
  return out;
}

// Columns are stored as strings, numbers too, so callers use std::to_string. setObject takes the
// value before the key.
inline platform::Dictionary* row(std::initializer_list<std::pair<const char*, std::string>> columns) {
  platform::Dictionary* made = platform::Dictionary::create();
  for (const auto& c : columns) made->setObject(platform::String::create(c.second), c.first);
  return made;
}

// A plist table text of rows of text columns.
inline std::string plist(const std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>& rows) {
  // Keys and values go in as they are, without escaping, so they must not contain characters such
  // as & or <.
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>";
  for (const auto& r : rows) {
    text += "<key>" + r.first + "</key><dict>";
    for (const auto& c : r.second) text += "<key>" + c.first + "</key><string>" + c.second + "</string>";
    text += "</dict>";
  }
  return text + "</dict></plist>";
}

// The summit's stores, tables and a captured link around a plain test scene: a player of
// level 40, a level table of `kLevels` summit levels (every 10th a boss, every 12th a chest),
// the art table and the config files the screens read.
class SummitTest : public testing_support::UiTest {
 protected:
  static constexpr int kLevels = 300;

  // The managers start before setPlayer, which writes through PlayerManager. The config file is
  // written before the file roots point at the temporary folder, so it is there once the folder is
  // searched.
  void SetUp() override {
    UiTest::SetUp();
    PlayerManager::init();
    PropsManager::init();
    EquipManager::init();
    BrightSummitManager::init();
    setPlayer(40);
    // Row 4 repeats kLevels so that the config agrees with the level table built below.
    writeConfig("LsDataConfig.xml", plist({{"4", {{"data1", std::to_string(kLevels)}}},
                                           {"5", {{"data1", "10;20;30;40"}}},
                                           {"7", {{"data1", "遗忘后秘籍消失。"}}}}));
    m_roots = std::make_unique<testing_support::ScopedFileRoots>(std::vector<std::string>{m_dir.path()});
    setLevelTable(kLevels);
    setArtTable({{101, "天罡阵"}, {205, "八卦阵"}, {40201, "七星阵"}});
  }

  // The scene is switched first, so that open screens go while the managers and the link still
  // exist. The art table and its keys are static and outlive the fixture, so they are cleared by
  // hand.
  void TearDown() override {
    switchScene();
    m_link.reset();
    m_roots.reset();
    BrightSummitManager::ShushuConfig = nullptr;
    BrightSummitManager::m_ShushuKeys.clear();
    BrightSummitManager::Release();
    EquipManager::Release();
    PropsManager::Release();
    PlayerManager::Release();
    GlobalData::destroyInstance();
    UiTest::TearDown();
  }

  // Made on the first call and reused after it, so a test decides when capture begins: requests
  // sent before that call are not in it.
  testing_support::CapturedLink& link() {
    if (m_link == nullptr) m_link = std::make_unique<testing_support::CapturedLink>();
    return *m_link;
  }

  // The text is scrambled with the table key before it is written, the form in which the game
  // keeps its config tables.
  void writeConfig(const std::string& name, const std::string& plain) {
    testing_support::writeFixtureFile(m_dir.file("/Config/" + name), platform::scrambleTable(plain, platform::getTableScrambleKey()));
  }

  // Goes through updatePlayerData as a server message would, so a later call sets another level
  // for the same player id.
  static void setPlayer(int lv) {
    ResPlayerInfoMessage message;
    message.player = std::make_unique<PlayerInfo>();
    message.player->playerId = kPlayerId;
    message.player->level = lv;
    message.player->name = "峰顶客";
    message.player->stage = -1;
    PlayerManager::updatePlayerData(&message);
  }

  static void setLevelTable(int count) {
    GlobalData* data = GlobalData::getInstance();
    // The global pointer holds its table by reference count: the former one is released and the
    // new one retained, so a test can call this again with another count.
    if (data->m_GameCopyConfig != nullptr) data->m_GameCopyConfig->release();
    data->m_GameCopyConfig = platform::Dictionary::create();
    data->m_GameCopyConfig->retain();
    for (int n = 1; n <= count; ++n) {
      // 12 is tested before 10, so a level divisible by both gets type 5: 60 gives 5, 50 gives 4
      // and 7 gives 3.
      const int type = n % 12 == 0 ? 5 : (n % 10 == 0 ? 4 : 3);
      data->m_GameCopyConfig->setObject(row({{"type", std::to_string(type)},
                                             {"scean", "光明顶第" + std::to_string(n) + "层"},
                                             {"explain", "山风凛冽"},
                                             {"describtion", "元宝×10|银两×100"}}),
                                        std::to_string(level(n)));
    }
  }
  // Changes the row in place, so the table must exist already; a number outside it is ignored.
  static void setLevelType(int number, int type) {
    platform::Dictionary* r = GlobalData::getInstance()->m_GameCopyConfig->dictionaryForKey(std::to_string(level(number)));
    if (r != nullptr) r->setObject(platform::String::create(std::to_string(type)), "type");
  }

  static void setArtTable(const std::vector<std::pair<int, std::string>>& arts, const std::string& effectDes = "%s+%d") {
    platform::Dictionary* table = platform::Dictionary::create();
    // The keys are rebuilt along with the table, in the order given, so that both list the same
    // arts.
    BrightSummitManager::m_ShushuKeys.clear();
    for (const auto& art : arts) {
      table->setObject(row({{"name", art.second}, {"icon", "shushu" + std::to_string(art.first)}, {"effect_des", effectDes},
                            {"effect_list", art.second + "之力"}, {"description", art.second + "的阵图"}}),
                       std::to_string(art.first));
      BrightSummitManager::m_ShushuKeys.push_back(art.first);
    }
    BrightSummitManager::ShushuConfig = table;
  }

  // Takes ownership of the message. Tests check the effect straight after the call, without
  // running a frame.
  static void deliver(std::unique_ptr<Message> message) { MessageHandleManager::getInstance()->recv(std::move(message)); }
  // The server's refusal of the request waiting (a result code).
  static bool spinnerShown() {
    // Without a WaitProgress instance nothing can be shown, so the answer is false.
    WaitProgress* spinner = WaitProgress::getInstance();
    return spinner != nullptr && spinner->getState() != WaitProgress::WPNormal;
  }
  static void deliverCode(int32_t code) {
    auto message = std::make_unique<ResMsgCodeMessage>();
    message->code = code;
    deliver(std::move(message));
  }

  void customs(int passed, std::vector<int32_t> free = {}, std::vector<int32_t> chests = {}) {
    auto message = std::make_unique<ResCustomsInfoMessage>();
    // With no level passed a plain 0 is sent, since level(0) would give the base id. The two lists
    // go out unchanged; unlike passed, they are not turned into ids here.
    message->maxLevelId = passed == 0 ? 0 : level(passed);
    message->freeLevels = std::move(free);
    message->openedChests = std::move(chests);
    deliver(std::move(message));
    // One frame lets open screens take up the new state before the test looks at them.
    engine.frame();
  }

  // The item id is fixed, so a second call addresses the same stack.
  static void holdTokens(int32_t count) {
    auto message = std::make_unique<ResItemInfoMessage>();
    message->op = 1;
    message->item = std::make_unique<ItemInfo>();
    message->item->id = 880001;
    message->item->configId = 21142;
    message->item->count = count;
    deliver(std::move(message));
  }

  // Matches a whole text, not a part of one.
  static bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }

  // Declared before the roots that point at it, so the folder outlives them on destruction.
  testing_support::TempDir m_dir;
  std::unique_ptr<testing_support::ScopedFileRoots> m_roots;
  std::unique_ptr<testing_support::CapturedLink> m_link;
};

}  // namespace summit_test
