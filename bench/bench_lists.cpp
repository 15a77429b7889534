// The list screens with 10, 100, 1,000 and 10,000 rows: the mailbox, the friend list, the power
// ranking and the market's special-offer page (and, at 10 and 10,000 entries, the hub's activity
// strip, the backpack's two grids, a contest opponent's profile and a snapshot), each driven as a player would on the test harness
// (manual clock, placeholder frames, the dispatcher delivering the server's list); and 10 or 2,000
// pieces of equipment arriving one message each (BM_EquipmentArrivingOneByOne).
//
// Each iteration opens the screen, lets the list arrive, lets it arrive again (a reload, as when a
// claimed mail or a renewed offer refreshes it) and scrolls one page; every frame is timed on its
// own, with the work that arrived in it. Counters, in milliseconds:
//   open_ms    the longest frame from the press that opens the screen to the list on screen
//   reload_ms  the frame in which the same list arrives again
//   scroll_ms  the frame that scrolls one page
//   longest_ms the longest of them (also the iteration time)
// A screen that sizes and fills its rows by index costs the same at 10 and at 10,000 rows.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/model/ExchangeManager.h"
#include "battle/model/MartialManager.h"
#include "battle/RankUI.h"
#include "character/model/PlayerManager.h"
#include "character/model/TitleManager.h"
#include "core/ConfigRecords.h"
#include "core/GlobalData.h"
#include "guild/model/GangManager.h"
#include "hub/model/ActivityManager.h"
#include "inventory/model/EquipManager.h"
#include "inventory/model/PropsManager.h"
#include "net/MessageHandleManager.h"
#include "platform/base/Log.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/TableView.h"
#include "protocol/ActivityMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/FriendMessages.h"
#include "protocol/PlayerMessages.h"
#include "protocol/RankMessages.h"
#include "character/PersonViewUI.h"
#include "hub/ActivitiesUI.h"
#include "inventory/BackpackEquipUI.h"
#include "inventory/BackpackGoodsUI.h"
#include "inventory/BackpackScene.h"
#include "platform/render/SnapshotRenderer.h"
#include "protocol/BackpackMessages.h"
#include "shop/ActityShopPage.h"
#include "shop/model/MarketManger.h"
#include "shop/MarketScene.h"
#include "social/model/FriendsManager.h"
#include "social/model/MailManager.h"
#include "social/MailboxUI.h"
#include "social/MyFirendUI.h"
#include "social/model/TeamManager.h"
#include "support/UiHarness.h"
#include "uikit/PopUI.h"

namespace {

using Clock = std::chrono::steady_clock;

// The harness of the screen tests, as a rig the benchmark sets up and tears down itself.
class ListRig : public testing_support::UiTest {
 public:
  void TestBody() override {}
  testing_support::UiHarness& harness() { return ui; }

  void start() {
    SetUp();
    PlayerManager::init();
    PropsManager::init();
    EquipManager::init();
    MailManager::init();
    FriendsManager::init();
    TitleManager::init();
    TeamManager::init();
    GangManager::init();
    MartialManager::init();
    ExchangeManager::init();
    ExchangeManager::showMessageBox = nullptr;
    MarketManger::init();
    ActivityManager::init();
    GlobalData::getInstance();
    ResPlayerInfoMessage info;
    info.player = std::make_unique<PlayerInfo>();
    info.player->playerId = 7001;
    info.player->level = 40;
    info.player->name = "本人";
    info.player->stage = -1;
    PlayerManager::updatePlayerData(&info);
    auto& offer = GlobalData::getInstance()->m_ActivityShopGoods;
    offer.clear();
    for (int id = 501; id <= 506; ++id) {
      auto entry = std::make_unique<ActivityShopInfo>();
      entry->id = id;
      entry->activity_id = ActityShopPage::ACTIVITY;
      entry->name = "礼包" + std::to_string(id);
      entry->icon = id;
      offer.push_back(std::move(entry));
    }
  }

  void stop() {
    if (platform::Scene* scene = platform::Director::getInstance()->getRunningScene()) {
      std::vector<PopUI*> popups;
      for (platform::Node* child : scene->getChildren()) {
        if (auto* popup = dynamic_cast<PopUI*>(child)) popups.push_back(popup);
      }
      for (PopUI* popup : popups) popup->closeLayer();
    }
    engine.advance(0.3);
    switchScene();
    engine.advance(0.3);
    GlobalData::getInstance()->m_ActivityShopGoods.clear();
    ActivityManager::Release();
    MarketManger::Release();
    ExchangeManager::Release();
    MartialManager::Release();
    GangManager::Release();
    TeamManager::Release();
    TitleManager::Release();
    FriendsManager::Release();
    MailManager::Release();
    EquipManager::Release();
    PropsManager::Release();
    PlayerManager::Release();
    GlobalData::destroyInstance();
    TearDown();
  }

  // One frame with `work` done in it (a press, an arrival), in milliseconds.
  double frame(const std::function<void()>& work = nullptr) {
    const auto begin = Clock::now();
    if (work) work();
    engine.frame();
    return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
  }
  // The longest of the frames of `seconds`.
  double frames(double seconds) {
    double longest = 0.0;
    for (double t = 0.0; t < seconds; t += 1.0 / 60.0) longest = std::max(longest, frame());
    return longest;
  }

  static void arrive(std::unique_ptr<Message> message) { MessageHandleManager::getInstance()->recv(std::move(message)); }
};

// One kind of list: how to open it, the server's list of n rows, and the view that scrolls.
struct ListScreen {
  std::function<void(ListRig&)> open;
  std::function<std::unique_ptr<Message>(int rows)> list;
  std::function<platform::ScrollView*()> view;
};

// Scrolls the view one page on: up a vertical list whose first rows are at the top, left along a
// horizontal one.
void scrollPage(platform::ScrollView* view) {
  if (view == nullptr) return;
  const platform::Vec2 offset = view->getContentOffset();
  if (view->getDirection() == platform::ScrollView::Direction::HORIZONTAL) {
    view->setContentOffset(platform::Vec2(offset.x - view->getViewSize().width, offset.y));
  } else {
    view->setContentOffset(platform::Vec2(offset.x, offset.y + view->getViewSize().height));
  }
}

void runList(benchmark::State& state, const ListScreen& screen) {
  const int rows = static_cast<int>(state.range(0));
  platform::setLogSink([](const std::string&) {});
  double open = 0.0;
  double reload = 0.0;
  double scroll = 0.0;
  for (auto _ : state) {
    ListRig rig;
    rig.start();
    // The lists are made before their frames: the link decodes them on its own thread.
    std::unique_ptr<Message> first = screen.list(rows);
    std::unique_ptr<Message> again = screen.list(rows);
    double openFrames = rig.frame([&] { screen.open(rig); });
    openFrames = std::max(openFrames, rig.frame([&] { ListRig::arrive(std::move(first)); }));
    openFrames = std::max(openFrames, rig.frames(0.3));
    const double reloadFrame = rig.frame([&] { ListRig::arrive(std::move(again)); });
    const double scrollFrame = rig.frame([&] { scrollPage(screen.view()); });
    const double longest = std::max({openFrames, reloadFrame, scrollFrame});
    state.SetIterationTime(longest / 1000.0);
    open = std::max(open, openFrames);
    reload = std::max(reload, reloadFrame);
    scroll = std::max(scroll, scrollFrame);
    rig.stop();
  }
  platform::setLogSink(nullptr);
  state.counters["rows"] = rows;
  state.counters["open_ms"] = open;
  state.counters["reload_ms"] = reload;
  state.counters["scroll_ms"] = scroll;
  state.counters["longest_ms"] = std::max({open, reload, scroll});
}

MailboxUI* g_mailbox = nullptr;
MyFirendUI* g_friends = nullptr;
RankUI* g_ranking = nullptr;
MarketScene* g_market = nullptr;

void BM_Mailbox(benchmark::State& state) {
  runList(state, {[](ListRig&) {
                    g_mailbox = MailboxUI::create();
                    g_mailbox->show();
                  },
                  [](int rows) {
                    auto message = std::make_unique<ResMailsMessage>();
                    for (int i = 0; i < rows; ++i) {
                      auto mail = std::make_unique<MailBean>();
                      mail->mailId = 1 + i;
                      mail->senderId = i % 2;
                      mail->title = "邮件" + std::to_string(i);
                      mail->content = "正文";
                      mail->sortText = "2026-12-" + std::to_string(10 + i % 20);
                      if (i % 3 == 0) {
                        auto goods = std::make_unique<GoodsBean>();
                        goods->kind = 1;
                        goods->count = 100;
                        mail->goods.push_back(std::move(goods));
                      }
                      message->mails.push_back(std::move(mail));
                    }
                    return message;
                  },
                  [] { return g_mailbox != nullptr ? g_mailbox->getTable() : nullptr; }});
}

void BM_FriendList(benchmark::State& state) {
  runList(state, {[](ListRig&) {
                    g_friends = MyFirendUI::create();
                    g_friends->show();
                  },
                  [](int rows) {
                    auto message = std::make_unique<ResFriendsListMessage>();
                    for (int i = 0; i < rows; ++i) {
                      auto buddy = std::make_unique<MyFriendBean>();
                      buddy->playerId = 100 + i;
                      buddy->name = "好友" + std::to_string(i);
                      buddy->level = 30;
                      buddy->actorType = 1;
                      buddy->online = static_cast<int8_t>(i % 2);
                      message->friends.push_back(std::move(buddy));
                    }
                    return message;
                  },
                  [] { return g_friends != nullptr ? g_friends->getTable() : nullptr; }});
}

void BM_Ranking(benchmark::State& state) {
  runList(state, {[](ListRig& rig) { g_ranking = rig.harness().open(RankUI::create(RankUI::TAB_POWER)); },
                  [](int rows) {
                    auto message = std::make_unique<ResRankingInfosMessage>();
                    for (int i = 0; i < rows; ++i) {
                      auto ranked = std::make_unique<RankInfo>();
                      ranked->playerId = 100 + i;
                      ranked->rank = static_cast<int8_t>(1 + i % 100);
                      ranked->vipLevel = 3;
                      ranked->name = "高手" + std::to_string(i);
                      ranked->rankValue = 100000 - i;
                      ranked->actorType = 2;
                      message->powerRanks.push_back(std::move(ranked));
                    }
                    return message;
                  },
                  [] { return g_ranking != nullptr ? g_ranking->getTable() : nullptr; }});
}

void BM_MarketSpecialOffer(benchmark::State& state) {
  runList(state, {[](ListRig&) {
                    g_market = MarketScene::create(4);
                    platform::Director::getInstance()->replaceScene(g_market);
                  },
                  [](int rows) {
                    auto message = std::make_unique<ResActivityGoodsMessage>();
                    for (int i = 0; i < rows; ++i) {
                      auto goods = std::make_unique<ActivityGoods>();
                      goods->goodsId = 501 + i % 6;
                      goods->remaining = i;
                      goods->price = 5 + i;
                      message->goods.push_back(std::move(goods));
                    }
                    return message;
                  },
                  [] {
                    ActityShopPage* page = g_market != nullptr ? g_market->getSpecialOfferLayer() : nullptr;
                    return page != nullptr ? page->getScrollView() : nullptr;
                  }});
}

// The screens a hostile server can hand 10,000 entries where they show a handful, the same way;
// BM_SnapshotOfSpecialOffer draws one picture of the special-offer page (snapshot_ms).
ActivitiesUI* g_activities = nullptr;
BackpackScene* g_backpack = nullptr;

void BM_ActivityStrip(benchmark::State& state) {
  runList(state, {[](ListRig&) {
                    g_activities = ActivitiesUI::create(1, 50000);
                    g_activities->show();
                  },
                  [](int rows) {
                    auto message = std::make_unique<ResAllActivityMessage>();
                    message->version = 2;
                    for (int i = 0; i < rows; ++i) {
                      auto activity = std::make_unique<Activity>();
                      activity->id = 50000 + i;
                      activity->page = 1;
                      activity->name = "活动" + std::to_string(i);
                      activity->title = "标题";
                      message->activities.push_back(std::move(activity));
                    }
                    return message;
                  },
                  [] { return g_activities != nullptr ? g_activities->getStrip() : nullptr; }});
}

std::unique_ptr<Message> backpackOf(int rows, bool equipment) {
  auto message = std::make_unique<ResBackpackItemMessage>();
  message->capacity = rows;
  for (int i = 0; i < rows; ++i) {
    if (equipment) {
      auto piece = std::make_unique<EquipInfo>();
      piece->id = 1000 + i;
      piece->configId = 2001 + i % 9;
      message->equips.push_back(std::move(piece));
    } else {
      auto item = std::make_unique<ItemInfo>();
      item->id = 1000 + i;
      item->configId = 22005 + i % 50;
      item->count = 1 + i;
      message->items.push_back(std::move(item));
    }
  }
  return message;
}

void openBackpack(bool goods) {
  g_backpack = BackpackScene::create(goods, 0);
  platform::Director::getInstance()->replaceScene(g_backpack);
}

void BM_BackpackGoods(benchmark::State& state) {
  runList(state, {[](ListRig&) { openBackpack(true); }, [](int rows) { return backpackOf(rows, false); },
                  [] { return g_backpack != nullptr && g_backpack->getGoodsTab() != nullptr ? g_backpack->getGoodsTab()->getScrollView() : nullptr; }});
}

void BM_BackpackEquipment(benchmark::State& state) {
  runList(state, {[](ListRig&) { openBackpack(false); }, [](int rows) { return backpackOf(rows, true); },
                  [] { return g_backpack != nullptr && g_backpack->getEquipTab() != nullptr ? g_backpack->getEquipTab()->getScrollView() : nullptr; }});
}

// Another player's profile from the contest scene, with `rows` attributes (and the same again on
// the reload: a second answer replaces the first).
void BM_ContestProfile(benchmark::State& state) {
  auto profile = [](int rows) {
    auto message = std::make_unique<ResOtherPlayerMessage>();
    message->player = std::make_unique<OtherPlayerInfo>();
    message->player->playerId = 9001;
    message->player->name = "对手";
    message->player->level = 40;
    for (int i = 0; i < rows; ++i) {
      auto attribute = std::make_unique<PlayerAttbute>();
      attribute->attrId = static_cast<int16_t>(1 + i % 40);
      attribute->value = i;
      message->attributes.push_back(std::move(attribute));
    }
    return message;
  };
  const int rows = static_cast<int>(state.range(0));
  runList(state, {[profile, rows](ListRig&) {
                    auto message = profile(rows);
                    if (PersonViewUI* view = PersonViewUI::create(message.get())) view->show();
                  },
                  [profile](int n) { return profile(n); }, [] { return nullptr; }});
}

void BM_SnapshotOfSpecialOffer(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  platform::setLogSink([](const std::string&) {});
  double longest = 0.0;
  for (auto _ : state) {
    ListRig rig;
    rig.start();
    rig.frame([] {
      g_market = MarketScene::create(4);
      platform::Director::getInstance()->replaceScene(g_market);
    });
    rig.frame([rows] {
      auto message = std::make_unique<ResActivityGoodsMessage>();
      for (int i = 0; i < rows; ++i) {
        auto goods = std::make_unique<ActivityGoods>();
        goods->goodsId = 501 + i % 6;
        goods->remaining = i;
        goods->price = 5 + i;
        message->goods.push_back(std::move(goods));
      }
      ListRig::arrive(std::move(message));
    });
    rig.frames(0.5);
    platform::SnapshotRenderer renderer;
    const auto begin = Clock::now();
    benchmark::DoNotOptimize(renderer.renderRunningScene());
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    state.SetIterationTime(ms / 1000.0);
    longest = std::max(longest, ms);
    rig.stop();
  }
  platform::setLogSink(nullptr);
  state.counters["rows"] = rows;
  state.counters["snapshot_ms"] = longest;
}

// Pieces of equipment arriving one message at a time (a hostile server's 2,000 single adds), each
// recounting the upgrade hint: arrival_ms is the whole run, per_piece_us one piece's share.
void BM_EquipmentArrivingOneByOne(benchmark::State& state) {
  const int pieces = static_cast<int>(state.range(0));
  platform::setLogSink([](const std::string&) {});
  double total = 0.0;
  for (auto _ : state) {
    ListRig rig;
    rig.start();
    std::vector<std::unique_ptr<Message>> messages;
    for (int i = 0; i < pieces; ++i) {
      auto up = std::make_unique<ResUpEquiMessage>();
      up->op = 1;
      up->equip = std::make_unique<EquipInfo>();
      up->equip->id = 1000 + i;
      up->equip->configId = 2001 + i % 9;
      up->equip->score = i;
      messages.push_back(std::move(up));
    }
    const auto begin = Clock::now();
    for (auto& message : messages) ListRig::arrive(std::move(message));
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    state.SetIterationTime(ms / 1000.0);
    total = ms;
    rig.stop();
  }
  platform::setLogSink(nullptr);
  state.counters["arrival_ms"] = total;
  state.counters["per_piece_us"] = total * 1000.0 / pieces;
}

void rowCounts(benchmark::internal::Benchmark* bench) {
  for (int rows : {10, 100, 1000, 10000}) bench->Arg(rows);
  bench->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}

BENCHMARK(BM_Mailbox)->Apply(rowCounts);
BENCHMARK(BM_FriendList)->Apply(rowCounts);
BENCHMARK(BM_Ranking)->Apply(rowCounts);
BENCHMARK(BM_MarketSpecialOffer)->Apply(rowCounts);

void tenAndTenThousand(benchmark::internal::Benchmark* bench) {
  bench->Arg(10)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}
BENCHMARK(BM_ActivityStrip)->Apply(tenAndTenThousand);
BENCHMARK(BM_BackpackGoods)->Apply(tenAndTenThousand);
BENCHMARK(BM_BackpackEquipment)->Apply(tenAndTenThousand);
BENCHMARK(BM_ContestProfile)->Apply(tenAndTenThousand);
BENCHMARK(BM_SnapshotOfSpecialOffer)->Apply(tenAndTenThousand);
BENCHMARK(BM_EquipmentArrivingOneByOne)->Arg(10)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
