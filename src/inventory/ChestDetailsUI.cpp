/*
 * Lays out the chest popup once in init, then keeps two counts in step with the props the player
 * holds. The kind picks one entry of kKinds, which supplies the prop ids, pictures and messages.
 * An open sends the chest's stack id and puts that stack and the key's in m_Unrecorded, which
 * blocks a further open. The handlers registered in onEnter recount through refresh and strike
 * stacks off as their records arrive, before or after the success. An open that is not answered
 * with success, or a time limit after one that is, empties the list instead.
 */
#include "inventory/ChestDetailsUI.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "core/Tool.h"
#include "hub/model/ActivityManager.h"
#include "inventory/model/PropsManager.h"
#include "net/SocketThread.h"
#include "platform/data/Dictionary.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/BackpackMessages.h"
#include "protocol/ChatMessages.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SceneBase.h"
#include "uikit/CaptionButton.h"
#include "uikit/SceneChange.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"
#include "uikit/WaitProgress.h"

using namespace platform;

namespace {

const Color4B kPale(237, 210, 173, 255);
const Color4B kGreen(8, 143, 25, 255);
const Color4B kWhite(255, 255, 255, 255);
const Color4B kName(77, 27, 12, 255);
const Color4B kOutline(23, 57, 125, 255);
constexpr float kStripWidth = 330.0f;
constexpr float kRewardWidth = 120.0f;
constexpr float kFade = 0.15f;
// The deletions of held props (not equipment, not tokens).
constexpr int8_t kPropsKind = 2;
// How long after an open's success its records may still come.
constexpr float kRecordsSeconds = 3.0f;

// What differs between the two chests: the prop ids of chest and key, their pictures, the key of
// the row ActivityManager::getChestData returns, and the notices for a missing chest or key.
struct KindData {
  int chest, key;
  const char* chestPicture;
  const char* namePicture;
  const char* keyPicture;
  int tableKey;
  const char* noChest;
  const char* noKey;
};
// The order matters: kindData takes index 0 for gold and 1 for silver.
const KindData kKinds[] = {
    {21122, 21124, "12125.png", "goldChestName.png", "12127.png", 3, "背包内没有金宝箱", "没有足够的金钥匙"},
    {21123, 21125, "12126.png", "silverChestName.png", "12128.png", 4, "背包内没有银宝箱", "没有足够的银钥匙"},
};

// A kind other than SILVER gets the gold entry, so the index stays inside the table.
const KindData& kindData(int kind) { return kKinds[kind == ChestDetailsUI::SILVER ? 1 : 0]; }

// Accepts a field only when all of it is a decimal number, and leaves `out` unchanged on failure.
// "12x" is refused because strtol stops before the end.
bool readInt(const std::string& text, int& out) {
  if (text.empty()) return false;
  // strtol does not clear errno on success, so a stale ERANGE would make a good number look out of
  // range.
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // ERANGE catches what overflows long. The int bounds matter where long is wider: 3000000000 fits
  // a 64-bit long but would not survive the cast.
  if (end == text.c_str() || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

ChestDetailsUI* ChestDetailsUI::create(int kind) { return platform::createWithInit<ChestDetailsUI>(kind); }

Node* ChestDetailsUI::getBackground() {
  return NodeTool::createCentredPopupBoard("imgPopupBoard2.png");
}

Node* ChestDetailsUI::getTitle() { return Sprite::createWithSpriteFrameName("heavenChest.png"); }

int ChestDetailsUI::chestProp() const { return kindData(m_Kind).chest; }
int ChestDetailsUI::keyProp() const { return kindData(m_Kind).key; }

// Keeps the order of the text and skips bad pieces without giving up the rest:
// "-1,500;21124;21122,2" yields {-1, 500} and {21122, 2}, as the middle piece has a single field.
std::vector<ChestDetailsUI::Reward> ChestDetailsUI::parseAward(const std::string& award) {
  std::vector<Reward> rewards;
  if (award.empty()) return rewards;
  for (const std::string& piece : Tool::splistStr(award, ";")) {
    const std::vector<std::string> fields = Tool::splistStr(piece, ",");
    Reward reward;
    if (fields.size() == 2 && readInt(fields[0], reward.id) && readInt(fields[1], reward.count)) rewards.push_back(reward);
  }
  return rewards;
}

bool ChestDetailsUI::init(int kind) {
  if (!PopUI::init()) return false;
  // An unknown kind is stored as GOLD, so getKind agrees with the entry kindData picks.
  m_Kind = kind == SILVER ? SILVER : GOLD;
  // The popup adds its own close button below, whose CLOSE_TAG leads through onBtnTouch to
  // closeLayer.
  m_CloseButtonCloses = false;
  const KindData& data = kindData(m_Kind);
  const Size size = getSize();
  // Content is laid out from the board's bottom-left corner.
  Node* board = NodeTool::addNode(size, Vec2(0, 0), Vec2(0, 0), nullptr);
  addChild(board, true);
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  if (ControlButton* close = createControlButton("imgBtnClose1.png", nullptr, nullptr, this, handler, Size(80, 80), true, CLOSE_TAG, 1, 1)) {
    close->setPosition(Vec2(size.width - 17.0f, size.height - 19.0f));
    board->addChild(close);
  }
  const Size frameSize(598, 690);
  Node* frame = NodeTool::addScale9Sprite("imgBg31.png", Rect(20, 20, 1, 1), frameSize, Vec2(0.5f, 0.0f), Vec2(size.width / 2.0f, 50), board);
  // When the picture is missing a plain node of the same size and place stands in, so the children
  // still have a parent with the coordinates they are laid out in. The upper panel, the reward box
  // and the reward cells do the same.
  if (frame == nullptr) frame = NodeTool::addNode(frameSize, Vec2(0.5f, 0.0f), Vec2(size.width / 2.0f, 50), board);
  Node* upper = NodeTool::addScale9Sprite("imgBg45.png", Rect(25, 25, 1, 1), Size(584, 230), Vec2(0.5f, 1.0f), Vec2(frameSize.width / 2.0f, 678), frame);
  if (upper == nullptr) upper = NodeTool::addNode(Size(584, 230), Vec2(0.5f, 1.0f), Vec2(frameSize.width / 2.0f, 678), frame);
  if (Sprite* chest = NodeTool::addSprite(data.chestPicture, Vec2(0.5f, 0.5f), Vec2(96, 170), upper)) chest->setScale(1.5f);
  NodeTool::addSprite(data.namePicture, Vec2(0.5f, 0.5f), Vec2(96, 94), upper);
  NodeTool::addSprite("imgMarketCelltiao.png", Vec2(0.5f, 0.5f), Vec2(96, 40), upper);
  NodeTool::addLabel(NodeTool::kSystemFont, "每次消耗", kGreen, 24, Vec2(0.5f, 0.5f), Vec2(75, 40), upper);
  NodeTool::addLabel(NodeTool::kSystemFont, "1", kWhite, 24, Vec2(0.5f, 0.5f), Vec2(135, 40), upper);
  if (Sprite* head = NodeTool::addSprite("createactor_head.png", Vec2(0.5f, 0.5f), Vec2(174, 40), upper)) head->setScale(0.3f);
  if (Sprite* key = NodeTool::addSprite(data.keyPicture, Vec2(0.5f, 0.5f), Vec2(174, 40), upper)) key->setScale(0.75f);

  Node* box = NodeTool::addScale9Sprite("imgBg30.png", Rect(30, 30, 1, 1), Size(344, 162), Vec2(0.5f, 0.0f), Vec2(380, 20), upper);
  if (box == nullptr) box = NodeTool::addNode(Size(344, 162), Vec2(0.5f, 0.0f), Vec2(380, 20), upper);
  NodeTool::addLabel(NodeTool::kSystemFont, "随机获得以下一种奖励", kPale, 26, Vec2(0.5f, 0.5f), Vec2(172, 183), box);
  Dictionary* row = ActivityManager::getChestData(data.tableKey);
  m_Rewards = parseAward(configText(row, "award"));
  if (ScrollView* scroll = ScrollView::create(Size(kStripWidth, 120))) {
    scroll->setDirection(ScrollView::Direction::HORIZONTAL);
    scroll->setPosition(Vec2(7, 10));
    box->addChild(scroll);
    m_Strip = scroll->getContainer();
    // The content is at least as wide as the strip: two rewards need 240 and get 330, five need
    // 600 and can be scrolled.
    scroll->setContainerSize(Size(std::max(kStripWidth, kRewardWidth * static_cast<float>(m_Rewards.size())), 120));
    for (size_t i = 0; i < m_Rewards.size(); ++i) {
      const Reward& reward = m_Rewards[i];
      // Cell centres stand 120 apart from 48 on: 48, 168, 288.
      const float x = kRewardWidth * static_cast<float>(i) + 48.0f;
      std::string picture, name;
      float pictureScale = 1.0f;
      // The two negative ids stand for currencies and have fixed pictures and names; other ids are
      // looked up as props.
      if (reward.id == SILVER_REWARD) {
        picture = "13116.png";
        name = "银两";
      } else if (reward.id == GOLD_REWARD) {
        picture = "imgMainSceneGoldIngot.png";
        name = "元宝";
      } else {
        Dictionary* prop = PropsManager::getBaseData(reward.id);
        picture = configText(prop, "icon") + ".png";
        name = configText(prop, "name");
        pictureScale = 0.9f;
      }
      Sprite* cell = NodeTool::addSprite("imgGoodBg4.png", Vec2(0.5f, 0.5f), Vec2(x, 74), m_Strip);
      Node* holder = cell != nullptr ? static_cast<Node*>(cell) : NodeTool::addNode(Size(116, 116), Vec2(0.5f, 0.5f), Vec2(x, 74), m_Strip);
      holder->setScale(0.75f);
      // The content size is the unscaled one, which is right here: icon and count are children of
      // the holder and shrink with its 0.75.
      const Size cellSize = holder->getContentSize();
      if (Sprite* icon = NodeTool::addSprite(picture, Vec2(0.5f, 0.5f), Vec2(cellSize.width / 2.0f, cellSize.height / 2.0f), holder)) {
        icon->setScale(pictureScale);
      }
      NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(reward.count), kWhite, 18, Vec2(1, 0), Vec2(cellSize.width - 9.0f, 7.5f), holder);
      NodeTool::addLabel(NodeTool::kSystemFont, name, kName, 20, Vec2(0.5f, 0.5f), Vec2(x, 13), m_Strip);
    }
  }

  // The two rows differ in height, picture, caption and tag. `count` points at the member that
  // receives the row's label, so refresh can rewrite the text later.
  const struct {
    float y;
    const char* picture;
    const char* caption;
    int tag;
    Label** count;
  } rows[] = {{390, data.keyPicture, "购买钥匙", BUY_TAG, &m_KeyLabel}, {275, data.chestPicture, "打开宝箱", OPEN_TAG, &m_ChestLabel}};
  for (const auto& r : rows) {
    if (r.tag == BUY_TAG) {
      if (Sprite* itemFrame = NodeTool::addSprite("imgEquipBg1.png", Vec2(0.5f, 0.5f), Vec2(72, r.y), frame)) itemFrame->setScale(0.75f);
      if (Sprite* key = NodeTool::addSprite(r.picture, Vec2(0.5f, 0.5f), Vec2(72, r.y), frame)) key->setScale(0.75f);
    } else {
      NodeTool::addSprite(r.picture, Vec2(0.5f, 0.5f), Vec2(72, r.y), frame);
    }
    *r.count = NodeTool::addLabel(NodeTool::kSystemFont, "当前剩余：0", kPale, 24, Vec2(0, 0.5f), Vec2(135, r.y), frame);
    if (ControlButton* button = createCaptionButton("btnBackgroundBlue.png", r.caption, 32, Size(189, 70), kOutline, r.tag, this, handler)) {
      button->setPosition(Vec2(466, r.y));
      frame->addChild(button);
    }
  }
  if (Label* description = NodeTool::addLabel(NodeTool::kSystemFont, configText(row, "description"), kPale, 22, Vec2(0.5f, 1.0f),
                                              Vec2(frameSize.width / 2.0f, 155), frame)) {
    description->setDimensions(540, 210);
    description->setAlignment(TextHAlignment::LEFT, TextVAlignment::TOP);
  }
  // This has to follow the rows, since refresh writes into the labels they create.
  refresh();
  return true;
}

void ChestDetailsUI::refresh() {
  // Starting from zero makes a stack that has been used up show 0 instead of its last count, and
  // drops its id.
  m_Keys = 0;
  m_Chests = 0;
  m_ChestId = 0;
  m_KeyId = 0;
  for (const ItemInfo* held : PropsManager::getItemInfos(nullptr)) {
    if (held == nullptr) continue;
    if (held->configId == keyProp()) {
      m_Keys = held->count;
      m_KeyId = held->id;
    }
    if (held->configId == chestProp()) {
      m_Chests = held->count;
      m_ChestId = held->id;
    }
  }
  if (m_KeyLabel != nullptr) m_KeyLabel->setString("当前剩余：" + std::to_string(m_Keys));
  if (m_ChestLabel != nullptr) m_ChestLabel->setString("当前剩余：" + std::to_string(m_Chests));
}

void ChestDetailsUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* node = dynamic_cast<Node*>(sender);
  // Once closing has begun a late touch does nothing, so no request or scene change starts from a
  // popup on its way out.
  if (node == nullptr || m_Closing) return;
  SoundHelper::playBtnEffect();
  switch (node->getTag()) {
    case CLOSE_TAG: closeLayer(); return;
    case BUY_TAG:
      // Without a market scene the touch has no further effect.
      if (SceneBase* market = Switchboard::get().shop.marketScene(1)) SceneChange::crossFade(kFade).to(market, "ChestDetailsUI");
      return;
    case OPEN_TAG: {
      const KindData& data = kindData(m_Kind);
      // The last open's records still come: the counts are not yet known.
      if (!m_Unrecorded.empty()) return;
      // The chest is checked before the key, so a player with neither is told about the chest.
      if (m_Chests <= 0) {
        MessageTip::Show(data.noChest, MessageTip::NOTICE_COLOR, 1.0f);
      } else if (m_Keys > 0) {
        auto request = std::make_unique<ReqUseGoodsMessage>();
        // The request names the held stack, not the chest's config id; refresh stored it together
        // with the count just checked.
        request->itemId = m_ChestId;
        // An open that ended without its success code brings no records to wait for, so the list
        // is emptied and the button works again.
        const auto done = [this](PendingRequest::Outcome outcome, Message*) {
          if (outcome != PendingRequest::Outcome::Answered) m_Unrecorded.clear();
        };
        // The wait begins only if the request went out. Otherwise the button would be held by
        // stacks no record will name.
        if (m_Open.send(std::move(request), AwaitedAnswer().success(OPENED_CODE), done)) {
          m_Opened = false;
          m_Unrecorded = {m_ChestId, m_KeyId};
        }
      } else {
        MessageTip::Show(data.noKey, MessageTip::NOTICE_COLOR, 1.0f);
      }
      return;
    }
    default: return;
  }
}

void ChestDetailsUI::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(ResSucceedMessage::_ID, [this](Message* message) {
    auto* done = dynamic_cast<ResSucceedMessage*>(message);
    if (done == nullptr) return;
    // Other actions report success through the same message, so the code tells whether it belongs
    // to an open.
    if (done->tag != OPENED_CODE) return;
    // From here on each record recounts. The refresh below covers records that came before the
    // success.
    m_Opened = true;
    refresh();
    // Records that never come (or name another stack of keys) do not hold the button for good.
    if (!m_Unrecorded.empty()) scheduleOnce([this](float) { m_Unrecorded.clear(); }, kRecordsSeconds, "chestRecords");
  }, uniqueKey("onOpenChestSuccess")));
  // The chest's and key's records can follow the success: they recount it then.
  registerMsgHandle(MessageHandle(ResItemInfoMessage::_ID, [this](Message* message) {
    auto* record = dynamic_cast<ResItemInfoMessage*>(message);
    // The stack is struck off even before the success has arrived; only the recount depends on
    // m_Opened.
    if (record != nullptr && record->item) recorded(record->item->id);
    if (m_Opened) refresh();
  }, uniqueKey("onOpenChestItem")));
  registerMsgHandle(MessageHandle(ResDelGoodsMessage::_ID, [this](Message* message) {
    auto* gone = dynamic_cast<ResDelGoodsMessage*>(message);
    // Deletions of other kinds are passed over, so an equal id among them cannot strike off a
    // chest or key stack.
    if (gone != nullptr && gone->kind == kPropsKind) {
      for (int64_t id : gone->ids) recorded(id);
    }
    if (m_Opened) refresh();
  }, uniqueKey("onOpenChestGone")));
}

// An id that is not awaited leaves the list as it is, so records of unrelated items are harmless
// here. The open button is free again once both stacks are struck off.
void ChestDetailsUI::recorded(int64_t stackId) {
  m_Unrecorded.erase(std::remove(m_Unrecorded.begin(), m_Unrecorded.end(), stackId), m_Unrecorded.end());
}

// The flag is set before the base class runs, so a second call returns at once and the base close
// is entered a single time.
void ChestDetailsUI::closeLayer() {
  if (m_Closing) return;
  m_Closing = true;
  PopUI::closeLayer();
}
