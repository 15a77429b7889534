/*
 * Offers up to five difficulties for one boss and declares the battle for the one chosen. addDic
 * works out a challenge key for each difficulty, getBossBox draws a box from that key's table row,
 * and onBtnTouch rebuilds the same key from the button's tag through challengeKey. The two ways of
 * forming the key must agree, or a button would declare a different challenge from the one its box
 * describes. After a declaration this popup and its parent both close, and the answer is handled
 * on the scene.
 */
#include "guild/MingmenLvSelectUI.h"

#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "guild/GangScreens.h"
#include "guild/MingmenSelectUI.h"
#include "inventory/model/PropsManager.h"
#include "platform/base/Log.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/ChatMessages.h"
#include "protocol/GangMessages.h"
#include "uikit/NodeTool.h"
#include "uikit/PendingRequest.h"
#include "uikit/SceneBase.h"

using namespace platform;

namespace {

// Both tables are indexed by difficulty, easiest first, in the same order as the keys in m_Keys.
const char* const kLevels[MingmenLvSelectUI::LEVELS] = {"简单", "普通", "困难", "极难", "噩梦"};
const char* const kRates[MingmenLvSelectUI::LEVELS] = {"很低", "低", "普通", "高", "必掉"};
const Color4B kDark(90, 0, 0, 255);
const Color4B kGreen(23, 98, 0, 255);

}  // namespace

MingmenLvSelectUI* MingmenLvSelectUI::create(MingmenSelectUI* parent, int boss) {
  return platform::createWithInit<MingmenLvSelectUI>(parent, boss);
}

Node* MingmenLvSelectUI::getBackground() { return centredBoard("imgPopupBoard1.png"); }
Node* MingmenLvSelectUI::getTitle() { return Sprite::createWithSpriteFrameName("txtXZND.png"); }

// Undoes the numbering of the buttons: tag 101 gives the boss itself and each further tag adds 10.
// For boss 7, tag 103 gives 1030 + 7 - 1010 = 27, the key addDic forms for n = 2.
int MingmenLvSelectUI::challengeKey(int tag, int boss) { return tag * 10 + boss - 1010; }

// Adds one entry for each difficulty, blank where the table has no such row, so that position n -
// 1 stays difficulty n. It appends without clearing, so it is meant to run once per popup.
void MingmenLvSelectUI::addDic(int boss) {
  for (int n = 0; n < LEVELS; ++n) {
    const int key = boss + 10 * n;
    const bool present = configRow(GlobalData::getInstance()->m_MmChallengeConfig, key) != nullptr;
    m_Keys.push_back(present ? std::to_string(key) : std::string());
  }
}

bool MingmenLvSelectUI::init(MingmenSelectUI* parent, int boss) {
  m_Parent = parent;
  m_Boss = boss;
  // Has to come before the boxes are built, as getBossBox reads m_Keys with at(), which throws
  // when the entry is not there.
  addDic(boss);
  if (!PopUI::init()) return false;
  m_Content = gang_screens::addContent(this);
  if (m_Content == nullptr) return false;
  const Size size = getSize();
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  gang_screens::addCornerCloseButton(m_Content, size, CLOSE_TAG, this, handler);
  NodeTool::addScale9Sprite("imgBg33.png", Rect(20, 20, 1, 1), Size(612, 866), Vec2(0.5f, 1.0f), Vec2(337, size.height - 96), m_Content);
  Node* inner = Node::create();
  ScrollView* view = ScrollView::create(Size(size.width, 840), inner);
  if (view == nullptr) return false;
  view->setDirection(ScrollView::Direction::VERTICAL);
  view->setPosition(Vec2(0, 473 - 420));
  view->setContainerSize(Size(size.width, 945));
  // The content is 945 high, five boxes at 189 each, in a view of 840. The offset of -105 opens
  // the list at its top, on the easiest difficulty.
  view->setContentOffset(Vec2(0, 840 - 945));
  m_Content->addChild(view);
  for (int n = 1; n <= LEVELS; ++n) {
    Node* box = getBossBox(n);
    if (box == nullptr) continue;
    // The place depends on n alone, from 860 for the first box down to 104 for the fifth, so a
    // missing difficulty leaves a gap and the others do not move up.
    box->setPosition(Vec2(size.width / 2.0f, 1049 - 189.0f * static_cast<float>(n)));
    inner->addChild(box);
  }
  return true;
}

Node* MingmenLvSelectUI::getBossBox(int n) {
  const std::string& key = m_Keys.at(static_cast<size_t>(n - 1));
  const Dictionary* row = key.empty() ? nullptr : configRow(GlobalData::getInstance()->m_MmChallengeConfig, configKeyInt(key));
  if (row == nullptr) return nullptr;  // a missing difficulty shows no box
  Scale9Sprite* box = Scale9Sprite::createWithSpriteFrameName("imgBg24.png", Rect(23, 23, 20, 7));
  if (box == nullptr) return nullptr;
  box->setContentSize(Size(580, 176));
  const Vec2 left(0.0f, 0.5f);
  gang_screens::addLabel(NodeTool::kTitleFont, std::string("难度:") + kLevels[n - 1], Color4B(255, 255, 255, 255), 24, left, Vec2(20, 144), box,
                         Color4B(0, 0, 0, 255), 3);
  NodeTool::addLabel(NodeTool::kTitleFont, "消耗:" + configText(row, "flag") + "个战旗", kDark, 24, left, Vec2(182, 144), box);
  NodeTool::addLabel(NodeTool::kTitleFont, "掉落概率:", kGreen, 24, left, Vec2(370, 144), box);
  NodeTool::addLabel(NodeTool::kTitleFont, kRates[n - 1], Color4B(41, 0, 249, 255), 24, left, Vec2(506, 144), box);
  NodeTool::addLabel(NodeTool::kTitleFont, "掉落:", kGreen, 24, left, Vec2(20, 106), box);
  for (int b = 1; b <= 2; ++b) {
    // The two drops stand at x 160 and 298, and their prop ids come from the columns "book1" and
    // "book2".
    const float x = 138.0f * static_cast<float>(b) + 22.0f;
    if (Sprite* frame = NodeTool::addSprite("imgEquipBg1.png", Vec2(0.5f, 0.5f), Vec2(x, 77), box)) {
      frame->setScale(0.69f);
      const Size fs = frame->getContentSize();
      NodeTool::addSprite("10010.png", Vec2(0.5f, 0.5f), Vec2(fs.width / 2.0f, fs.height / 2.0f), frame);
    }
    const int book = configInt(row, ("book" + std::to_string(b)).c_str());
    NodeTool::addLabel(NodeTool::kTitleFont, configText(PropsManager::getBaseData(book), "name"), kDark, 18, Vec2(0.5f, 0.5f), Vec2(x, 22), box);
  }
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  // The tag carries the difficulty, counted from 1, and is all that onBtnTouch has to find the
  // challenge.
  gang_screens::addBlueButton(box, "宣 战", Size(123, 52), Vec2(502, 68), DECLARE_TAG + n, 32, this, handler);
  return box;
}

void MingmenLvSelectUI::onBtnTouch(Ref* sender, Control::EventType) {
  const int tag = gang_screens::pressedTag(sender);
  if (tag == CLOSE_TAG) {
    closeLayer();
    return;
  }
  if (tag < DECLARE_TAG) return;
  const int key = challengeKey(tag, m_Boss);
  platform::log("lv_x  %d", key);
  auto request = std::make_unique<ReqDeclareFightMessage>();
  request->challengeId = key;
  // Both popups close now: the answer is heard once, on the scene.
  PendingRequest declaration;
  declaration.setSpinner(false);
  // The callback captures nothing from this popup, because it may run after the popup is gone. It
  // passes on only an Answered outcome.
  declaration.send(std::move(request), AwaitedAnswer().success(DECLARED_CODE), {},
                   SceneBase::lastingOnScene([](SceneBase&, PendingRequest::Outcome outcome, Message* answer) {
                     if (outcome == PendingRequest::Outcome::Answered) gang_screens::answerDeclared(answer, DECLARED_CODE);
                   }));
  m_ClosedByAction = true;
  closeLayer();
  // The parent is closed only while it still hangs in a node tree; one already removed is left
  // alone.
  if (m_Parent != nullptr && m_Parent->getParent() != nullptr) m_Parent->closeLayer();
}
