/*
 * Opens the kung-fu tab of the exchange popup and checks its layout, its prices and its counts.
 * The tests set the fragment holdings, press boxes or call the page's own exchange, and compare
 * the exchange ids found on the captured link with the expected ones. Those ids accumulate over a
 * test, so a refused exchange shows as an unchanged list. A success message makes the open page
 * rewrite its counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ShopTestSupport.h"
#include "platform/labels/Label.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/ActivityMessages.h"
#include "protocol/ChatMessages.h"
#include "shop/PatchExchangeUI.h"
#include "shop/PatchExchangeWugongUI.h"

namespace {

using shop_test::ShopTest;
using testing_support::CapturedLink;

class PatchExchangeWugongUITest : public ShopTest {
 protected:
  // The caller picks the object id, and adding the same id again replaces its count: 25 followed
  // by 5 is shown as 5.
  static void hold(int64_t objectId, int32_t configId, int32_t count) {
    ItemInfo item;
    item.id = objectId;
    item.configId = configId;
    item.count = count;
    PropsManager::add(&item);
  }
  PatchExchangeWugongUI* openPage() {
    auto* popup = ui.open(PatchExchangeUI::create(0));
    // Gives null both when no popup opens and when the tab holds another page type, so callers
    // assert on it before use.
    return popup != nullptr ? dynamic_cast<PatchExchangeWugongUI*>(popup->getPage()) : nullptr;
  }
  // Presses the exchange button of a box; the ids of the exchanges sent so far.
  std::vector<int32_t> press(PatchExchangeWugongUI* page, int32_t prop, CapturedLink& link) {
    platform::Node* box = page->getBox(prop);
    // EXPECT records the failure but does not leave the helper, hence the null test that follows.
    EXPECT_NE(box, nullptr) << prop;
    if (box != nullptr) ui.widgets().press(box->getChildByTag<platform::ControlButton*>(PatchExchangeWugongUI::EXCHANGE_TAG));
    link.flush();
    std::vector<int32_t> ids;
    // Other kinds of frame can share the link, so exchanges are picked out by message id. The
    // index given to request counts all frames, not just exchanges.
    for (size_t i = 0; i < link.peer().frames().size(); ++i) {
      if (link.peer().frames()[i].id == ReqQiFuDuiHuanMessage::_ID) ids.push_back(link.request<ReqQiFuDuiHuanMessage>(i)->exchangeId);
    }
    return ids;
  }
  static std::string text(PatchExchangeWugongUI* page, const char* name) {
    auto* label = dynamic_cast<platform::Label*>(page->getInner()->getChildByName(name));
    return label != nullptr ? label->getString() : "<none>";
  }
};

TEST_F(PatchExchangeWugongUITest, TheKungFuTabOffersSixteenFixedBooksAtTheirPlaces) {
  PatchExchangeWugongUI* page = openPage();
  ASSERT_NE(page, nullptr);
  const auto& sections = page->getSections();
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0].heading, "绝世武功");
  EXPECT_EQ(sections[1].heading, "绝世内功");
  // These are the first and last boxes of the four rows of four. Rows lie 260 apart inside a
  // section (1040 to 780, 435 to 175) and 345 apart between the sections.
  const struct {
    int32_t prop;
    float x, y;
  } places[] = {{20225, 90, 1040}, {20228, 570, 1040}, {20229, 90, 780}, {20232, 570, 780},
                {20233, 90, 435},  {20236, 570, 435},  {20237, 90, 175}, {20240, 570, 175}};
  for (const auto& p : places) {
    platform::Node* box = page->getBox(p.prop);
    ASSERT_NE(box, nullptr) << p.prop;
    EXPECT_EQ(box->getPositionX(), p.x) << p.prop;
    EXPECT_EQ(box->getPositionY(), p.y) << p.prop;
  }
  for (int32_t prop = 20225; prop <= 20240; ++prop) EXPECT_NE(page->getBox(prop), nullptr) << prop;
  // The ids next to both ends of the range must give null, which pins the offer to exactly 20225
  // to 20240.
  EXPECT_EQ(page->getBox(20224), nullptr);
  EXPECT_EQ(page->getBox(20241), nullptr);
}

TEST_F(PatchExchangeWugongUITest, EachSectionIsPaidInItsOwnFragmentsAtItsOwnPrice) {
  // Both holdings are one short of their price, 20 for the kung-fu books and 50 for the inner
  // arts.
  hold(9001, PatchExchangeWugongUI::KUNGFU_FRAGMENT, 19);
  hold(9002, PatchExchangeWugongUI::INNER_FRAGMENT, 49);
  CapturedLink link;
  ASSERT_TRUE(link.connected());
  PatchExchangeWugongUI* page = openPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(text(page, "juewu01"), "19");
  EXPECT_EQ(text(page, "juenei01"), "49");

  EXPECT_TRUE(press(page, 20225, link).empty());
  EXPECT_EQ(lastTip(), "材料不足,无法兑换");

  // 20 of 21116 buy a peerless kung-fu book, never an inner-art one.
  hold(9001, PatchExchangeWugongUI::KUNGFU_FRAGMENT, 60);
  // The 60 held would also cover the inner-art price of 50, so the refusals further down show that
  // the sections do not share fragments.
  EXPECT_EQ(press(page, 20232, link), std::vector<int32_t>{20232});
  // The inner node's parent is the scroll view. Offset (0, 0) lines up the bottoms of content and
  // view, which brings the boxes at heights 435 and 175 into sight.
  auto* view = dynamic_cast<platform::ScrollView*>(page->getInner()->getParent());
  ASSERT_NE(view, nullptr);
  view->setContentOffset(platform::Vec2(0, 0));  // the player scrolls down to the inner arts
  // Counted after the first refusal's tip, so the two refused presses below must account for
  // exactly two more.
  const size_t tips = testing_support::UiHarness::tipTexts().size();
  EXPECT_EQ(press(page, 20233, link), std::vector<int32_t>{20232});
  EXPECT_EQ(press(page, 20240, link), std::vector<int32_t>{20232});
  EXPECT_EQ(testing_support::UiHarness::tipTexts().size(), tips + 2);
  hold(9002, PatchExchangeWugongUI::INNER_FRAGMENT, 50);
  // Exactly 50 is enough. The list still starts with 20232 because it is rebuilt from all frames
  // sent so far.
  EXPECT_EQ(press(page, 20240, link), (std::vector<int32_t>{20232, 20240}));
}

TEST_F(PatchExchangeWugongUITest, ThePagesOwnOperationsBuildABoxAndExchange) {
  hold(9001, PatchExchangeWugongUI::KUNGFU_FRAGMENT, 20);
  CapturedLink link;
  ASSERT_TRUE(link.connected());
  PatchExchangeWugongUI* page = openPage();
  ASSERT_NE(page, nullptr);
  platform::Node* box = page->getItemBox(20226);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getTag(), 20226);
  EXPECT_NE(box->getChildByTag(PatchExchangeWugongUI::ICON_TAG), nullptr);
  // The box from getItemBox still needs a parent, so it is attached before its button is pressed.
  page->addChild(box);
  ui.widgets().press(box->getChildByTag<platform::ControlButton*>(PatchExchangeWugongUI::EXCHANGE_TAG));
  // No inner-art fragments are held, so the direct call must end in the tip and send nothing.
  page->exchangeProp(20240);
  EXPECT_EQ(lastTip(), "材料不足,无法兑换");
  // 20226 was already requested with these same 20 fragments. Sending does not reduce the local
  // holding, so this request goes out too.
  page->exchangeProp(20225);
  link.flush();
  std::vector<int32_t> ids;
  for (size_t i = 0; i < link.peer().frames().size(); ++i) {
    if (link.peer().frames()[i].id == ReqQiFuDuiHuanMessage::_ID) ids.push_back(link.request<ReqQiFuDuiHuanMessage>(i)->exchangeId);
  }
  EXPECT_EQ(ids, (std::vector<int32_t>{20226, 20225}));
}

TEST_F(PatchExchangeWugongUITest, ASuccessRewritesTheCountsAndKeepsTheClosingTextBehindThem) {
  hold(9001, PatchExchangeWugongUI::KUNGFU_FRAGMENT, 25);
  PatchExchangeWugongUI* page = openPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(text(page, "juenei01"), "0");
  // The first count shrinks from "25" to "5" and the second grows from "0" to "12345", so the
  // closing texts are checked moving both ways.
  hold(9001, PatchExchangeWugongUI::KUNGFU_FRAGMENT, 5);
  hold(9002, PatchExchangeWugongUI::INNER_FRAGMENT, 12345);
  deliver(std::make_unique<ResSucceedMessage>());
  EXPECT_EQ(text(page, "juewu01"), "5");
  EXPECT_EQ(text(page, "juenei01"), "12345");
  for (const auto& [count, close] : {std::pair{"juewu01", "juewu02"}, std::pair{"juenei01", "juenei02"}}) {
    auto* held = dynamic_cast<platform::Label*>(page->getInner()->getChildByName(count));
    platform::Node* after = page->getInner()->getChildByName(close);
    ASSERT_NE(held, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->getPositionX(), held->getPositionX() + held->getContentSize().width) << close;
  }
  // The price is part of the closing text, so a new count leaves it as it was.
  EXPECT_EQ(dynamic_cast<platform::Label*>(page->getInner()->getChildByName("juenei02"))->getString(), "/50)");
}

}  // namespace
