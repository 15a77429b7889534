/*
 * Draws a piece's gem holes above a scrolling grid of the player's gems and turns taps into inlay
 * or discharge requests. init builds the fixed nodes once, and refreshHole and refreshGems then
 * refill them from the stores. refreshHole also gathers the inlaid gem types, which refreshGems
 * uses for greying and tapAt for refusing, so it has to run first. Neither request changes the
 * screen itself: the redraw comes when one of the handlers registered in onEnter sees the success
 * message or the inlay code.
 */
#include "inventory/EquipInlayUI.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "uikit/CaptionButton.h"
#include "inventory/model/EquipManager.h"
#include "inventory/model/PropsManager.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/data/Dictionary.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/ChatMessages.h"
#include "protocol/EquipMessages.h"
#include "uikit/CornerCloseButton.h"
#include "uikit/CustomButton.h"
#include "uikit/EffectGreyScale.h"
#include "uikit/EffectSprite.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"
#include "uikit/SpecialUse.h"

using namespace platform;

namespace {

const Color4B kBrown(115, 55, 29, 255);
const Color4B kGreen(16, 101, 5, 255);
const Color4B kWhite(255, 255, 255, 255);
const Color4B kOutline(23, 57, 125, 255);
constexpr float kAreaWidth = 600.0f;
constexpr float kAreaHeight = 400.0f;
constexpr float kGridWidth = 590.0f;
constexpr float kGridView = 325.0f;
// Offsets from the middle of the area; init lowers each by another 20. Hole 0 thus lands at (300 -
// 213, 200 + 122 - 20) = (87, 302).
const Vec2 kHoleOffsets[EquipInlayUI::HOLES] = {Vec2(-213, 122), Vec2(213, 122), Vec2(-213, -78), Vec2(213, -78)};

// A gem's type is the last decimal digit of its config id, so ids 21 and 31 both have type 1 and
// exclude each other.
int gemType(int32_t configId) { return configId % 10; }


}  // namespace

EquipInlayUI* EquipInlayUI::create(const EquipInfo* piece) { return createWithInit<EquipInlayUI>(piece); }

Node* EquipInlayUI::getBackground() {
  Scale9Sprite* board = NodeTool::createCentredPopupBoard();
  if (board != nullptr) board->setContentSize(getSize());
  return board;
}

Node* EquipInlayUI::getTitle() { return Sprite::createWithSpriteFrameName("xiangqian_title.png"); }

const EquipInfo* EquipInlayUI::getPiece() const { return EquipManager::getEquipInfo(m_PieceId, -1); }

Node* EquipInlayUI::getHoleFrame(int hole) const { return hole >= 0 && hole < HOLES ? m_HoleFrames[hole] : nullptr; }

Node* EquipInlayUI::getGemCell(int index) const {
  return index >= 0 && static_cast<size_t>(index) < m_GemCells.size() ? m_GemCells[static_cast<size_t>(index)] : nullptr;
}

// Only the id of `piece` is kept; the pointer serves for drawing here, and later code asks the
// store again through getPiece. Null makes init fail before anything is built.
bool EquipInlayUI::init(const EquipInfo* piece) {
  if (piece == nullptr || !PopUI::init()) return false;
  m_PieceId = piece->id;
  m_CloseButtonCloses = false;
  const Size size = getSize();
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  // The corner button shares onBtnTouch with the discharge button, and its tag is what tells them
  // apart there.
  addCornerCloseButton(this, size, CLOSE_TAG, handler);
  Scale9Sprite* inner = NodeTool::addScale9Sprite("imgBg51.png", Rect(20, 20, 1, 1), Size(620, 880), Vec2(0.5f, 0), Vec2(size.width / 2.0f, 30), nullptr);
  if (inner != nullptr) addChild(inner, true);

  // The piece's area, with the four hole frames around its icon.
  const Vec2 areaCentre(size.width / 2.0f, size.height - 90.0f - kAreaHeight / 2.0f);
  Scale9Sprite* areaSprite = NodeTool::addScale9Sprite("xiulianBg.png", Rect(20, 20, 1, 1), Size(kAreaWidth, kAreaHeight), Vec2(0.5f, 0.5f), areaCentre, nullptr);
  // A plain node of the same size stands in when the sprite can't be made, so the children below
  // keep a parent and their positions.
  Node* area = areaSprite != nullptr ? static_cast<Node*>(areaSprite)
                                     : NodeTool::addNode(Size(kAreaWidth, kAreaHeight), Vec2(0.5f, 0.5f), areaCentre, nullptr);
  addChild(area, true);
  const Vec2 middle(kAreaWidth / 2.0f, kAreaHeight / 2.0f);
  // The const is cast away only for the drawing helpers below.
  auto* held = const_cast<EquipInfo*>(piece);
  Dictionary* row = EquipManager::getBaseData(piece->configId);
  NodeTool::addLabel(NodeTool::kTitleFont, std::to_string(configInt(row, "grade")) + "级" + configText(row, "name"), kBrown, 26, Vec2(0.5f, 0.5f),
                     Vec2(middle.x, kAreaHeight - 30.0f), area);
  NodeTool::getEquipBoxBg(held, middle, area);
  NodeTool::getEquipIcon(held, middle, area);
  SpecialUse::getInstance()->addEquipSpecial(area, held);
  for (int n = 0; n < HOLES; ++n) {
    const Vec2 at = middle + kHoleOffsets[n] + Vec2(0, -20);
    Sprite* frame = NodeTool::addSprite("imgEquipBg4.png", Vec2(0.5f, 0.5f), at, area);
    // The frame is the parent of the hole's labels and button, so a 116 x 116 node replaces a
    // failed sprite.
    m_HoleFrames[n] = frame != nullptr ? static_cast<Node*>(frame) : NodeTool::addNode(Size(116, 116), Vec2(0.5f, 0.5f), at, area);
    m_HoleFrames[n]->setTag(n * HOLE_TAG_STEP);
    const Size fs = m_HoleFrames[n]->getContentSize();
    // Both labels start empty and are found again by tag: refreshHole writes into them instead of
    // making new ones.
    if (Label* name = NodeTool::addLabel(NodeTool::kSystemFont, "", kBrown, 20, Vec2(0.5f, 0.5f), Vec2(fs.width / 2.0f, fs.height + 14.0f), m_HoleFrames[n])) {
      name->setTag(HOLE_NAME_TAG);
    }
    if (Label* text = NodeTool::addLabel(NodeTool::kSystemFont, "", kGreen, 18, Vec2(0.5f, 0.5f), Vec2(fs.width / 2.0f, -41.0f), m_HoleFrames[n])) {
      text->setTag(HOLE_TEXT_TAG);
    }
  }
  if (ControlButton* all = createCaptionButton("btnBackgroundBlue.png", "一键拆卸", 30, Size(189, 70), kOutline, DISCHARGE_ALL_TAG, this, handler)) {
    all->setPosition(Vec2(size.width / 2.0f, areaCentre.y - kAreaHeight / 2.0f - 45.0f));
    addChild(all, true);
  }

  const Vec2 gemsAt(size.width / 2.0f, 50.0f);
  Scale9Sprite* gemArea = NodeTool::addScale9Sprite("imgMeridianBrownBg.png", Rect(20, 20, 1, 1), Size(610, kGridView + 20.0f), Vec2(0.5f, 0), gemsAt, nullptr);
  Node* gems = gemArea != nullptr ? static_cast<Node*>(gemArea)
                                  : NodeTool::addNode(Size(610, kGridView + 20.0f), Vec2(0.5f, 0), gemsAt, nullptr);
  addChild(gems, true);
  m_Scroll = ScrollView::create(Size(kGridWidth, kGridView));
  if (m_Scroll != nullptr) {
    m_Scroll->setDirection(ScrollView::Direction::VERTICAL);
    m_Scroll->setPosition(Vec2(10, 10));
    gems->addChild(m_Scroll);
    m_Container = m_Scroll->getContainer();
  }
  // The holes go first: refreshGems greys cells by the types that refreshHole collects.
  refreshHole();
  refreshGems();
  return true;
}

// Redraws all four frames from the store's current piece. The type list is emptied before the
// lookup, so a vanished piece leaves no old types behind.
void EquipInlayUI::refreshHole() {
  m_InlaidTypes.clear();
  const EquipInfo* piece = getPiece();
  if (piece == nullptr) {
    // During init the popup has no parent yet, so a missing piece closes it only on a later
    // refresh.
    if (getParent() != nullptr) closeLayer();
    return;
  }
  // Adds one entry per filled hole, which lets tapAt use the list's size as the number of gems
  // set. Prop id 0 marks an empty hole.
  for (const auto& hole : piece->holes) {
    if (hole != nullptr && hole->gemPropId != 0) m_InlaidTypes.push_back(gemType(hole->gemPropId));
  }
  for (int n = 0; n < HOLES; ++n) {
    Node* frame = m_HoleFrames[n];
    if (frame == nullptr) continue;
    // The lock picture and the gem button share this tag, so one call clears whichever the last
    // refresh put here.
    frame->removeChildByTag(HOLE_BUTTON_TAG);
    auto* name = dynamic_cast<Label*>(frame->getChildByTag(HOLE_NAME_TAG));
    auto* text = dynamic_cast<Label*>(frame->getChildByTag(HOLE_TEXT_TAG));
    const Size fs = frame->getContentSize();
    const HoleInfo* hole = static_cast<size_t>(n) < piece->holes.size() ? piece->holes[static_cast<size_t>(n)].get() : nullptr;
    // Frames beyond the piece's hole list are locked: a piece with two holes shows locks on frames
    // 2 and 3.
    if (static_cast<size_t>(n) >= piece->holes.size()) {
      if (Sprite* lock = NodeTool::addSprite("imgEquipBgLock.png", Vec2(0.5f, 0.5f), Vec2(fs.width / 2.0f, fs.height / 2.0f), frame)) {
        lock->setTag(HOLE_BUTTON_TAG);
      }
      if (name != nullptr) name->setString("");
      if (text != nullptr) text->setString("");
      continue;
    }
    // An open hole without a gem shows the bare frame, with no button to tap.
    if (hole == nullptr || hole->gemPropId == 0) {
      if (name != nullptr) name->setString("");
      if (text != nullptr) text->setString("");
      continue;
    }
    Dictionary* row = PropsManager::getBaseData(hole->gemPropId);
    // Copied for the button's callback, which may run after the store has replaced the HoleInfo
    // that `hole` points to.
    const int32_t gem = hole->gemPropId;
    ControlButton* button = createControlButton(
        (configText(row, "icon") + ".png").c_str(), nullptr, nullptr, this,
        [this, gem](Ref*, Control::EventType) {
          SoundHelper::playInlayEffect();
          HoleInfo out;
          out.gemPropId = gem;
          reqInlayEquipDischarge(&out);
        },
        Size(0, 0), false, HOLE_BUTTON_TAG, 1.0f, 1.0f);
    if (button != nullptr) {
      button->setPosition(Vec2(fs.width / 2.0f, fs.height / 2.0f));
      frame->addChild(button);
    }
    if (name != nullptr) name->setString(configText(row, "name"));
    if (text != nullptr) text->setString(configText(row, "description"));
  }
}

bool EquipInlayUI::typeInlaid(int configId) const {
  return std::find(m_InlaidTypes.begin(), m_InlaidTypes.end(), gemType(configId)) != m_InlaidTypes.end();
}

// Rebuilds the whole grid. The cell list, the id list and the cell tags share one index, and tapAt
// depends on that to get from a cell to its stack.
void EquipInlayUI::refreshGems() {
  std::vector<ItemInfo*> gems = PropsManager::getItemInfos(
      [](const ItemInfo* item) { return configInt(PropsManager::getBaseData(item->configId), "effect") == GEM_EFFECT; });
  // Highest level first; the stable sort leaves gems of equal level in the order the store gave
  // them.
  std::stable_sort(gems.begin(), gems.end(), [](const ItemInfo* a, const ItemInfo* b) {
    return configInt(PropsManager::getBaseData(a->configId), "level") > configInt(PropsManager::getBaseData(b->configId), "level");
  });
  // The cells are detached while the list still points to them, and both lists are emptied even if
  // there is no scroll view to refill.
  for (Node* cell : m_GemCells) cell->removeFromParent();
  m_GemCells.clear();
  m_GemIds.clear();
  if (m_Scroll == nullptr || m_Container == nullptr) return;
  // Rounds up to whole rows: 5 gems give (5 + 3) / 4 = 2 rows and a height of 340. Up to 4 gems
  // give 170 or 0, which is raised to the view's 325.
  const size_t rows = (gems.size() + COLUMNS - 1) / COLUMNS;
  const float height = std::max(static_cast<float>(rows) * 170.0f, kGridView);
  m_Scroll->setContainerSize(Size(kGridWidth, height));
  // Each rebuild resets the offset, so the player's scroll position doesn't survive a refresh.
  m_Scroll->setContentOffset(m_Scroll->minContainerOffset());
  for (size_t i = 0; i < gems.size(); ++i) {
    const ItemInfo* gem = gems[i];
    m_GemIds.push_back(gem->id);
    // Rows are counted down from the container's top edge. With 5 gems, index 4 is column 0 of row
    // 1, at (72, 340 - 65 - 160) = (72, 115).
    const Vec2 at(72.0f + 147.0f * static_cast<float>(i % COLUMNS), height - 65.0f - 160.0f * static_cast<float>(i / COLUMNS));
    // Grey is only a hint to the player; tapAt tests the type again and does the refusing.
    const bool grey = typeInlaid(gem->configId);
    Sprite* frame = grey ? EffectSprite::createWithSpriteFrameName("imgGoodBg4.png") : Sprite::createWithSpriteFrameName("imgGoodBg4.png");
    Node* cell = frame;
    if (frame != nullptr) {
      frame->setPosition(at);
      m_Container->addChild(frame);
      // The cast holds because a grey cell is created as an EffectSprite above.
      if (grey) static_cast<EffectSprite*>(frame)->setEffect(EffectGreyScale::create());
    } else {
      cell = NodeTool::addNode(Size(116, 116), Vec2(0.5f, 0.5f), at, m_Container);
    }
    cell->setTag(GEM_TAG_BASE + static_cast<int>(i));
    cell->setName(grey ? "grey" : "");
    m_GemCells.push_back(cell);
    Dictionary* row = PropsManager::getBaseData(gem->configId);
    const Size cs = cell->getContentSize();
    NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(gem->count), kWhite, 18, Vec2(0.5f, 0.5f), Vec2(102, 6), cell);
    NodeTool::addLabel(NodeTool::kSystemFont, configText(row, "name"), kBrown, 20, Vec2(0.5f, 0.5f), Vec2(cs.width / 2.0f, -14.0f), cell);
    NodeTool::addLabel(NodeTool::kSystemFont, configText(row, "description"), kGreen, 18, Vec2(0.5f, 0.5f), Vec2(cs.width / 2.0f, -36.0f), cell);
    if (Sprite* icon = NodeTool::addSprite(configText(row, "icon") + ".png", Vec2(0.5f, 0.5f), Vec2(cs.width / 2.0f, cs.height / 2.0f), cell)) {
      icon->setTag(GEM_TAG_BASE + static_cast<int>(i));
    }
  }
}

void EquipInlayUI::refreshAll() {
  refreshHole();
  refreshGems();
}

// Takes the id of the gem stack, not its config id. No callback is passed to send, as the handlers
// from onEnter do the redraw.
void EquipInlayUI::reqInlayEquip(long long gemStackId) {
  auto request = std::make_unique<ReqInlayMessage>();
  request->equipId = m_PieceId;
  request->gemItemId = gemStackId;
  if (m_Change.send(std::move(request), AwaitedAnswer().answer(ResSucceedMessage::_ID).code(INLAID_CODE))) m_ClosedByAction = true;
}

// Names the gem by prop id rather than by hole number; of the HoleInfo only that field is read, so
// the caller may pass a temporary.
void EquipInlayUI::reqInlayEquipDischarge(const HoleInfo* hole) {
  auto request = std::make_unique<ReqInlayDischargeMessage>();
  request->equipId = m_PieceId;
  request->gemPropId = hole != nullptr ? hole->gemPropId : 0;
  if (m_Change.send(std::move(request), AwaitedAnswer().answer(ResSucceedMessage::_ID).code(INLAID_CODE))) m_ClosedByAction = true;
}

// The point is tested twice: in the scroll's space, so cells scrolled out of view can't be hit,
// and then in the container's space, where the cells' bounding boxes are. The first matching cell
// ends the search.
void EquipInlayUI::tapAt(const Vec2& world) {
  if (!isVisible() || m_Scroll == nullptr || m_Container == nullptr) return;
  const Vec2 inView = m_Scroll->convertToNodeSpace(world);
  const Size view = m_Scroll->getViewSize();
  if (!Rect(0, 0, view.width, view.height).containsPoint(inView)) return;
  log("onClicked");
  const Vec2 inContainer = m_Container->convertToNodeSpace(world);
  for (Node* cell : m_GemCells) {
    if (cell->getOpacity() <= 200 || !cell->getBoundingBox().containsPoint(inContainer)) continue;
    // A second tap during the bounce restarts it from normal size instead of running two scalings
    // at once.
    cell->stopAllActions();
    cell->setScale(1.0f);
    cell->runAction(Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.2f, 1.0f), nullptr));
    const size_t index = static_cast<size_t>(cell->getTag() - GEM_TAG_BASE);
    // A tag below GEM_TAG_BASE would wrap round to a huge unsigned index, so this one test covers
    // both ends.
    if (index >= m_GemIds.size()) return;
    const ItemInfo* gem = PropsManager::getItemInfo(m_GemIds[index]);
    const EquipInfo* piece = getPiece();
    // The stores have moved on since the grid was drawn. The return must follow at once, because
    // refreshAll rebuilds the list this loop is walking.
    if (gem == nullptr || piece == nullptr) {
      refreshAll();
      return;
    }
    if (typeInlaid(gem->configId)) {
      MessageTip::ShowNotice("同类型宝石不能镶嵌到一起");
      SoundHelper::playFailEffect();
      return;
    }
    // With three holes and two gems, 2 < 3 passes, and the search then needs a real hole with id
    // 0. Null entries count neither as filled nor as empty, hence the separate test.
    if (m_InlaidTypes.size() < piece->holes.size()) {
      const bool empty = std::any_of(piece->holes.begin(), piece->holes.end(), [](const auto& hole) { return hole != nullptr && hole->gemPropId == 0; });
      if (empty) {
        reqInlayEquip(gem->id);
      } else {
        MessageTip::ShowNotice("宝石孔不足,镶嵌失败");
      }
      return;
    }
    MessageTip::ShowNotice("宝石孔不足");
    return;
  }
}

void EquipInlayUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* node = dynamic_cast<Node*>(sender);
  if (node == nullptr) return;
  SoundHelper::playBtnEffect();
  if (node->getTag() == CLOSE_TAG) {
    closeLayer();
    return;
  }
  if (node->getTag() == DISCHARGE_ALL_TAG) {
    SoundHelper::playInlayEffect();
    // With no gem set there is nothing to take out, and no request is sent.
    if (!m_InlaidTypes.empty()) reqInlayEquipDischarge(nullptr);
  }
}

void EquipInlayUI::onEnter() {
  PopUI::onEnter();
  // Success can arrive as a message or as the inlay code; each has its own handler, and only the
  // code's plays the sound.
  registerMsgHandle(MessageHandle(ResSucceedMessage::_ID, [this](Message*) { refreshAll(); }, uniqueKey("InlayOpration")));
  registerMsgCodeHandle(MessageCodeHandle(INLAID_CODE, [this] {
    refreshAll();
    SoundHelper::playInlayEffect();
  }, uniqueKey("xiangqiansuccess")));
  m_GridTap.listen(this, m_Container, [] { return true; }, [this](const Vec2& world) { tapAt(world); });
}

void EquipInlayUI::onExit() {
  // Undoes the listen in onEnter, whose callback holds `this`.
  m_GridTap.stop(this);
  PopUI::onExit();
}
