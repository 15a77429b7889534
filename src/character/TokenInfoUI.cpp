/*
 * Shows one token in a popup with two modes: details, with its dragon souls, aptitudes and action
 * buttons, and inject, where a dragon prop is picked from a scrolling grid and put into the token.
 * Both modes are instances of the same class, and the details popup opens the inject one on top of
 * itself. The mode is fixed in init, build lays out the nodes for it, and refresh fills them from
 * whatever getToken returns. Presses in onBtnTouch send requests, and onSucceed reacts to the
 * reply codes by closing or redrawing. Popups opened from here report back through
 * m_CloseCallback.
 */
#include "character/TokenInfoUI.h"

#include "character/model/PlayerManager.h"
#include "character/TokenInfoRefineryUI.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "inventory/model/PropsManager.h"
#include "inventory/model/TokenManager.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/ChatMessages.h"
#include "protocol/TokenMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/MessageUI.h"
#include "uikit/NodeTool.h"
#include "uikit/SceneBase.h"
#include "uikit/SceneChange.h"
#include "uikit/SoundHelper.h"
#include "uikit/SpecialUse.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace {

// Checks the worn token before the store, so a token keeps resolving by its id after being put on
// or taken off. The result is borrowed and may be null once the token has gone.
const TokenInfo* ownToken(int64_t id) {
  const TokenInfo* worn = TokenManager::WeardToken.get();
  if (worn != nullptr && worn->id == id) return worn;
  return TokenManager::getTokenInfo(id, true);
}

// Slot keys by tag order 210, 220, ... 270.
const int kKeyOfIndex[] = {0, 6, 1, 5, 2, 4, 3};
// Inverse of kKeyOfIndex: key 1 has tag 230, whose index (230 - 210) / 10 = 2 leads back to key 1.
// Change the two arrays together, or a tap will open the wrong soul.
const int kTagOfKey[] = {210, 230, 250, 270, 260, 240, 220};
// Offsets from the panel centre, indexed by slot key. Key 0 is at the top and the keys run
// clockwise, so key 2 is on the right and key 5 on the left.
const Vec2 kDetailOffsets[] = {Vec2(0, 258), Vec2(160, 170), Vec2(203, 20), Vec2(92, -95),
                               Vec2(-92, -95), Vec2(-203, 20), Vec2(-160, 170)};
const Vec2 kInjectOffsets[] = {Vec2(0, 212), Vec2(160, 123), Vec2(203, -46), Vec2(91, -194),
                               Vec2(-91, -194), Vec2(-203, -46), Vec2(-160, 123)};
const char* const kAptitudeTexts[] = {"悟性: %d", "根骨: %d", "胆识: %d", "福缘: %d"};  // kinds 38 to 41
// Child tags inside a box. refresh and clearSelection find the picture and the name again through
// them, so no extra pointers are kept.
constexpr int kPictureChild = 100;
constexpr int kNameChild = 200;
constexpr int kSelectedPicture = 1000;
// Equal to kSelectedPicture without a clash, because this one tags children of the grid and the
// other a child of the selected box.
constexpr int kCellTag = 1000;
const Color4B kWhite(255, 255, 255, 255);
const char* const kReenableKey = "TokenInfoReenable";

std::string iconOf(int32_t propId) { return std::to_string(configInt(PropsManager::getBaseData(propId), "icon")) + ".png"; }

ControlButton* captionButton(const char* frame, const std::string& caption, int size, const Color4B& outline, const Size& box,
                             int tag, Ref* target, Control::Handler handler) {
  return createCaptionButton(frame, caption, size, box, outline, tag, target, std::move(handler));
}

}  // namespace

// Tags run in steps of ten and the division rounds down, so 220 and 225 both give index 1 and thus
// key 6. The test against 210 is needed on its own: 205 would give -5 / 10 = 0 and pass for the
// first slot.
int TokenInfoUI::slotKeyOfTag(int tag) {
  const int index = (tag - 210) / 10;
  if (tag < 210 || index < 0 || index >= SLOTS) return -1;
  return kKeyOfIndex[index];
}

// Returns 0 for a key out of range, a value that slotKeyOfTag never accepts as a slot.
int TokenInfoUI::slotTag(int key) { return key >= 0 && key < SLOTS ? kTagOfKey[key] : 0; }

// Builds the hint about what an injection will do; nothing is rolled here. With some slots filled,
// the chance of a new soul is 100 / (souls + 1) in whole numbers and the rest is the chance of
// overwriting: 2 souls give 33 and 67, 5 give 16 and 84. The text has no percentage to work out
// when there are no souls or when all slots are full.
std::string TokenInfoUI::chanceText(size_t souls) {
  if (souls == 0) return "当前100%的几率产生新龙魂";
  if (souls >= SLOTS) return "当前100%的几率会覆盖已有龙魂";
  const int p = 100 / (static_cast<int>(souls) + 1);
  char text[128];
  GlobalData::mySprintf(text, "当前%d%%的几率产生新龙魂\n%d%%的几率会覆盖已有龙魂", p, 100 - p);
  return text;
}

TokenInfoUI* TokenInfoUI::create(int64_t tokenId, bool inBackpack, int mode) {
  return createWithInit<TokenInfoUI>(tokenId, inBackpack, mode);
}

TokenInfoUI* TokenInfoUI::createForOther(const TokenInfo* token) { return createWithInit<TokenInfoUI>(token); }

// Shows a token handed in by the caller. The clone makes the popup independent of that record's
// lifetime, and from then on getToken returns the clone, not a record from the store.
bool TokenInfoUI::init(const TokenInfo* token) {
  if (token == nullptr) return false;
  m_Token = token->clone();
  m_TokenId = token->id;
  m_Mode = MODE_DETAILS;
  return PopUI::init() && build();
}

// Shows one of the player's own tokens by id, failing early if the id is unknown. Any mode other
// than MODE_INJECT counts as details. The mode is set before PopUI::init and build because the
// size and background depend on it.
bool TokenInfoUI::init(int64_t tokenId, bool inBackpack, int mode) {
  if (ownToken(tokenId) == nullptr) return false;
  m_TokenId = tokenId;
  m_InBackpack = inBackpack;
  m_Mode = mode == MODE_INJECT ? MODE_INJECT : MODE_DETAILS;
  return PopUI::init() && build();
}

// A cloned token wins; otherwise the record is looked up on each call, so changes in the store
// show at the next refresh and a token that has gone gives null.
const TokenInfo* TokenInfoUI::getToken() const { return m_Token != nullptr ? m_Token.get() : ownToken(m_TokenId); }

Size TokenInfoUI::getSize() { return m_Mode == MODE_INJECT ? Size(690.0f, 960.0f) : Size(670.0f, 960.0f); }

Node* TokenInfoUI::getBackground() {
  return centredBoard(m_Mode == MODE_INJECT ? "imgPopupBoard1.png" : "imgPopupBoard2.png");
}

Label* TokenInfoUI::getAptitudeLabel(int kind) const { return kind >= 38 && kind <= 41 ? m_Aptitudes[kind - 38] : nullptr; }

// Makes a framed button with an optional picture and a name label under it, used for the slots and
// for the selected prop. It may return null, so callers keep the pointer and test it before use.
ControlButton* TokenInfoUI::addBox(const Vec2& position, const std::string& picture, int tag, const std::string& text, float scale,
                                   Node* parent) {
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  ControlButton* box = createControlButton("imgEquipBg1.png", nullptr, nullptr, this, handler, Size(116, 116), false, tag, 1.0f, 1.0f);
  if (box == nullptr) return nullptr;
  box->setScale(scale);
  box->setPosition(position);
  // Starts disabled and is enabled only if a picture is given. The selected box is created without
  // one, so it shows the choice but does not react to taps.
  box->setEnabled(false);
  if (parent != nullptr) parent->addChild(box);
  const Size size = box->getContentSize();
  if (!picture.empty()) {
    if (Sprite* sprite = NodeTool::addSprite(picture, Vec2(0.5f, 0.5f), Vec2(size.width / 2, size.height / 2), box)) {
      sprite->setTag(kPictureChild);
    }
    box->setEnabled(true);
  }
  int fontSize = 22;
  Color4B colour(0, 0, 0, 255);
  // Distance from the lower edge of the box to the top of the name; the label is anchored at its
  // top and placed at a negative height, so it hangs below the frame.
  float below = 15;
  if (m_Mode == MODE_INJECT) {
    fontSize = tag == SELECTED_TAG ? 24 : 18;
    colour = Color4B(237, 210, 173, 255);
    if (tag == SELECTED_TAG) below = 20;
  }
  if (Label* label = NodeTool::addLabel(NodeTool::kSystemFont, text, colour, fontSize, Vec2(0.5f, 1), Vec2(size.width / 2, -below), box)) {
    label->setTag(kNameChild);
  }
  return box;
}

// Creates the nodes for the current mode once; later changes go through refresh and
// refreshDragonProps. Most nodes may fail to be created, and then their part is skipped or placed
// on a parent further up. Only a failed root makes build return false.
bool TokenInfoUI::build() {
  // Loads the sheet before any sprite is created. onExit drops its texture under the same path, so
  // the two names must match.
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Images/Images27.plist", "Images/Images27.pvr.ccz");
  const float width = getSize().width;
  const float height = getSize().height;
  m_Root = NodeTool::addNode(getSize(), Vec2(0, 0), Vec2(0, 0), nullptr);
  if (m_Root == nullptr) return false;
  addChild(m_Root, true);
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  const Vec2 mid(0.5f, 0.5f);
  if (Sprite* plate = NodeTool::addSprite("activityTitleBg.png", mid, Vec2(width / 2, height - 50), m_Root)) {
    const Size size = plate->getContentSize();
    NodeTool::addSprite(m_Mode == MODE_INJECT ? "zhurulonghunTitle.png" : "lingpaiTitle.png", mid,
                        Vec2(size.width / 2, size.height / 2 + 20), plate);
  }
  if (ControlButton* close = createControlButton("imgBtnClose.png", nullptr, nullptr, this, handler, Size(57, 55), true, CLOSE_TAG, 1, 1)) {
    close->setPosition(Vec2(width - 37, height - 42));
    m_Root->addChild(close);
  }
  if (ControlButton* help = createControlButton("imgBtnHelper1.png", nullptr, nullptr, this, handler, Size(57, 55), true, HELP_TAG, 1, 1)) {
    help->setPosition(Vec2(27, height - 42));
    m_Root->addChild(help);
  }
  const Color4B blueOutline(23, 57, 125, 255);
  const Color4B redOutline(122, 23, 101, 255);
  const TokenInfo* token = getToken();
  if (m_Mode == MODE_DETAILS) {
    // Resolving is offered only for a token opened from the backpack; onBtnTouch tests the same
    // condition again before asking.
    if (m_InBackpack) {
      if (ControlButton* resolve = captionButton("btnBackgroundBlue.png", "分 解", 24, blueOutline, Size(124, 56), RESOLVE_TAG, this, handler)) {
        resolve->setPosition(Vec2(width / 2 - 225, height - 105));
        m_Root->addChild(resolve);
      }
    }
    if (ControlButton* shop = captionButton("btnBackgroundRed.png", "龙魂宝店", 24, redOutline, Size(124, 56), SHOP_TAG, this, handler)) {
      shop->setPosition(Vec2(width / 2 + 225, height - 105));
      m_Root->addChild(shop);
    }
    Scale9Sprite* frame = NodeTool::addScale9Sprite("redTextBack.png", Rect(45, 45, 1, 1), Size(590, height - 285), Vec2(0.5f, 0),
                                                    Vec2(width / 2, 142), m_Root);
    Node* panel = nullptr;
    if (frame != nullptr) {
      panel = NodeTool::addScale9Sprite("imgBg34.png", Rect(43, 40, 1, 1), Size(560, height - 305), mid,
                                        Vec2(295, (height - 285) / 2), frame);
    }
    if (panel == nullptr) panel = m_Root;
    const Size p = panel->getContentSize();
    if (Sprite* flow = NodeTool::addSprite("tokenFlow.png", mid, Vec2(p.width / 2, 380), panel)) flow->setOpacity(100);
    if (Sprite* ring = NodeTool::addSprite("rlClBg.png", mid, Vec2(p.width / 2, 380), panel)) {
      ring->setScale(1.2f);
      const Size r = ring->getContentSize();
      if (Sprite* box = NodeTool::addSprite("imgEquipBg1.png", mid, Vec2(r.width / 2, r.height / 2), ring)) {
        const Size b = box->getContentSize();
        NodeTool::addSprite(token != nullptr ? iconOf(token->configId) : "", mid, Vec2(b.width / 2, b.height / 2), box);
      }
    }
    const Vec2 centre(p.width / 2, p.height / 2);
    // The position in m_Slots is the slot key, and refresh uses that same number as the index into
    // dragonSouls.
    for (int key = 0; key < SLOTS; ++key) {
      m_Slots[key] = addBox(centre + kDetailOffsets[key], "tokenFeng.png", slotTag(key), "", 0.85f, panel);
    }
    if (Scale9Sprite* aptitudes = NodeTool::addScale9Sprite("imgBg43.png", Rect(30, 30, 1, 1), Size(534, 144), Vec2(0.5f, 0),
                                                            Vec2(p.width / 2, 15), panel)) {
      const Color4B brown(76, 27, 18, 255);
      NodeTool::addLabel(NodeTool::kTitleFont, "提高武学资质", brown, 26, Vec2(0, 0.5f), Vec2(12, 113), aptitudes);
      // Clockwise from the upper left: kind 38 upper left, 39 upper right, 40 lower right, 41
      // lower left.
      const Vec2 at[] = {Vec2(58, 71), Vec2(297, 71), Vec2(297, 29), Vec2(58, 29)};  // kinds 38 to 41
      for (int i = 0; i < 4; ++i) {
        char text[32];
        GlobalData::mySprintf(text, kAptitudeTexts[i], 0);
        m_Aptitudes[i] = NodeTool::addLabel(NodeTool::kSystemFont, text, brown, 26, Vec2(0, 0.5f), at[i], aptitudes);
      }
    }
    if (!isForeign()) {
      const struct {
        const char* title;
        float dx;
        int tag;
      } buttons[] = {{"卸  载", -210, WEAR_TAG}, {"注入龙魂", 0, OPEN_INJECT_TAG}, {"提  炼", 210, REFINE_TAG}};
      for (const auto& b : buttons) {
        if (ControlButton* button = captionButton("btnBackgroundBlue.png", b.title, 32, blueOutline, Size(189, 70), b.tag, this, handler)) {
          button->setPosition(Vec2(width / 2 + b.dx, 83));
          m_Root->addChild(button);
          // Kept because its caption depends on m_InBackpack, which refresh turns into the text
          // for putting on or taking off.
          if (b.tag == WEAR_TAG) m_WearButton = button;
        }
      }
    }
  } else {
    Scale9Sprite* frame = NodeTool::addScale9Sprite("imgBg51.png", Rect(40, 35, 1, 1), Size(618, 664), Vec2(0.5f, 0),
                                                    Vec2(width / 2, height - 755), m_Root);
    // The coloured layer covers the upper 545 of the frame's 664, leaving a strip of 119 at the
    // bottom for the chance text and the cost.
    Node* layer = frame != nullptr ? NodeTool::addLayerColor(Color4B(99, 64, 44, 255), 618, 545, Vec2(0, 664 - 545), frame) : nullptr;
    if (layer == nullptr) layer = m_Root;
    const Size l = layer->getContentSize();
    if (ControlButton* shop = captionButton("btnBackgroundRed.png", "龙魂宝店", 24, redOutline, Size(124, 56), SHOP_TAG, this, handler)) {
      shop->setPosition(Vec2(l.width - 85, l.height - 45));
      layer->addChild(shop);
    }
    const Vec2 centre(l.width / 2, l.height / 2);
    NodeTool::addSprite("xiulianBg.png", mid, centre, layer);
    for (int key = 0; key < SLOTS; ++key) {
      m_Slots[key] = addBox(centre + kInjectOffsets[key], "tokenLong.png", slotTag(key), "", 0.85f, layer);
    }
    m_SelectedBox = addBox(centre, "", SELECTED_TAG, "", 1.2f, layer);
    Node* text = frame != nullptr ? static_cast<Node*>(frame) : m_Root;
    m_Chance = NodeTool::addLabel(NodeTool::kTitleFont, "", Color4B(219, 26, 26, 255), 22, Vec2(0, 0.5f), Vec2(23, 80), text);
    if (m_Chance != nullptr) {
      // A fixed area lets the chance text take one or two lines and stay centred vertically in the
      // strip.
      m_Chance->setDimensions(330, 100);
      m_Chance->setAlignment(TextHAlignment::LEFT, TextVAlignment::CENTER);
    }
    const Color4B green(23, 135, 41, 255);
    Label* cost = NodeTool::addLabel(NodeTool::kTitleFont, "消耗", green, 22, Vec2(0, 0.5f), Vec2(23, 30), text);
    // x moves on by the real width of each piece, so the ingot and the amount follow the caption
    // whatever the font measures. If a piece was not created, the next one closes up.
    float x = 23 + (cost != nullptr ? cost->getContentSize().width : 0);
    if (Sprite* silver = NodeTool::addSprite("imgMainSceneSilverIngot.png", Vec2(0, 0.5f), Vec2(x, 30), text)) {
      x += silver->getContentSize().width;
    }
    // The amount is fixed text, while the check on a press uses INJECT_SILVER; a new price has to
    // be entered in both.
    NodeTool::addLabel(NodeTool::kSystemFont, "×30000", green, 22, Vec2(0, 0.5f), Vec2(x, 30), text);
    if (!isForeign()) {
      if (ControlButton* inject = captionButton("btnBackgroundBlue.png", "注入", 30, blueOutline, Size(124, 56), INJECT_TAG, this, handler)) {
        inject->setPosition(Vec2(width / 2 + 220, 67));
        m_Root->addChild(inject);
      }
    }
    // With the height of 960 this is 150, the height of one grid row. The brown panel is 170 high
    // and the view starts at 10, which leaves an even margin above and below.
    const float visible = height - 810;
    if (Scale9Sprite* back = NodeTool::addScale9Sprite("imgMeridianBrownBg.png", Rect(37, 30, 1, 1), Size(618, height - 790),
                                                       Vec2(0.5f, 0), Vec2(width / 2, 0 + 20), m_Root)) {
      m_Scroll = ScrollView::create(Size(618, visible));
      if (m_Scroll != nullptr) {
        m_Scroll->setName("sclViewGems");
        m_Scroll->setDirection(ScrollView::Direction::VERTICAL);
        m_Scroll->setPosition(Vec2(0, 10));
        back->addChild(m_Scroll);
        m_Grid = m_Scroll->getContainer();
      }
    }
    refreshDragonProps();
  }
  refresh();
  return true;
}

// Copies the token into the existing nodes and can be called at any time after build. It does not
// touch the prop grid, which refreshDragonProps rebuilds.
void TokenInfoUI::refresh() {
  const TokenInfo* token = getToken();
  if (token == nullptr) {
    // The token has gone (resolved, or the store was reset).
    closeLayerOnce(m_Closing);
    return;
  }
  const size_t souls = token->dragonSouls.size();
  for (int key = 0; key < SLOTS; ++key) {
    ControlButton* slot = m_Slots[key];
    if (slot == nullptr) continue;
    auto* picture = dynamic_cast<Sprite*>(slot->getChildByTag(kPictureChild));
    auto* name = dynamic_cast<Label*>(slot->getChildByTag(kNameChild));
    // Souls fill the slots from key 0 without gaps: three souls occupy keys 0 to 2 and the other
    // slots go back to the placeholder picture, hidden name and disabled state.
    if (static_cast<size_t>(key) < souls) {
      const int32_t soul = token->dragonSouls[key];
      slot->setEnabled(true);
      if (picture != nullptr) picture->setSpriteFrame(iconOf(soul));
      if (name != nullptr) {
        name->setString(configText(PropsManager::getBaseData(soul), "name"));
        name->setVisible(true);
      }
    } else {
      if (picture != nullptr) picture->setSpriteFrame(std::string(m_Mode == MODE_INJECT ? "tokenLong.png" : "tokenFeng.png"));
      if (name != nullptr) name->setVisible(false);
      slot->setEnabled(false);
    }
  }
  // Inject mode has no aptitude labels or wear button, so the work ends with the chance text,
  // which depends on the number of souls.
  if (m_Mode == MODE_INJECT) {
    if (m_Chance != nullptr) m_Chance->setString(chanceText(souls));
    return;
  }
  char text[32];
  for (const auto& aptitude : token->aptitudes) {
    if (!aptitude) continue;
    // Gives null for a kind outside 38 to 41, which also protects the index into kAptitudeTexts
    // below.
    Label* label = getAptitudeLabel(aptitude->type);
    if (label == nullptr) continue;
    GlobalData::mySprintf(text, kAptitudeTexts[aptitude->type - 38], aptitude->value);
    label->setString(text);
  }
  if (m_WearButton != nullptr) m_WearButton->setTitleForState(m_InBackpack ? "穿  戴" : "卸  载", Control::State::NORMAL);
}

// Rebuilds the grid from the props whose table row has effect 9. It is run after each successful
// injection, as the counts may have changed. m_GridProps is rebuilt along with the cells, because
// a cell's tag is only an index into it.
void TokenInfoUI::refreshDragonProps() {
  if (m_Grid == nullptr || m_Scroll == nullptr) return;
  m_Grid->removeAllChildren();
  m_GridProps.clear();
  const std::vector<ItemInfo*> items =
      PropsManager::getItemInfos([](const ItemInfo* item) { return configInt(PropsManager::getBaseData(item->configId), "effect") == 9; });
  const float visible = m_Scroll->getViewSize().height;
  // Rounds up to full rows of four: 9 items give (9 + 3) / 4 = 3 rows and a height of 450. The
  // container is never lower than the view, so an empty or short list still lines up at the top.
  const size_t rows = (items.size() + 3) / 4;
  const float h = std::max(static_cast<float>(rows) * 150.0f, visible);
  m_Scroll->setContainerSize(Size(618, h));
  // Heights count from the bottom, so the list is shifted down to show its first row: 150 - 450 =
  // -300 for three rows, and 0 when everything fits.
  m_Scroll->setContentOffset(Vec2(0, visible - h));
  for (size_t i = 0; i < items.size(); ++i) {
    const ItemInfo* item = items[i];
    Dictionary* row = PropsManager::getBaseData(item->configId);
    // Added before the cell is created, so the index matches the tag even if a cell is skipped.
    m_GridProps.push_back(item->configId);
    // Columns are 155 apart and rows 150, counted from the top. In a grid 450 high, item 5 lands
    // in column 1, row 1, at x = 228 and y = 450 - 215 = 235.
    Sprite* cell = NodeTool::addSprite("imgGoodBg4.png", Vec2(0.5f, 0.5f),
                                       Vec2(static_cast<float>(i % 4) * 155 + 73, h - (static_cast<float>(i / 4) * 150 + 65)), m_Grid);
    if (cell == nullptr) continue;
    cell->setTag(kCellTag + static_cast<int>(i));
    const Size c = cell->getContentSize();
    NodeTool::addSprite(configText(row, "icon") + ".png", Vec2(0.5f, 0.5f), Vec2(c.width / 2, c.height / 2), cell);
    NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(item->count), kWhite, 18, Vec2(1, 0), Vec2(107, 8), cell);
    NodeTool::addLabel(NodeTool::kSystemFont, configText(row, "name"), kWhite, 18, Vec2(0.5f, 0.5f), Vec2(c.width / 2, -10), cell);
  }
}

// Sets the choice back to 0, which INJECT_TAG reads as nothing selected. The picture is removed,
// but the name label is only emptied because the next selection uses it again.
void TokenInfoUI::clearSelection() {
  m_SelectedProp = 0;
  if (m_SelectedBox == nullptr) return;
  if (Node* old = m_SelectedBox->getChildByTag(kSelectedPicture)) old->removeFromParent();
  if (auto* name = dynamic_cast<Label*>(m_SelectedBox->getChildByTag(kNameChild))) name->setString("");
}

// Turns the end of a touch into a selection. m_TouchMove holds the net shift since the touch
// began, so a scroll of TAP_TRAVEL or more is not taken for a tap.
void TokenInfoUI::selectAt(const Vec2& location) {
  if (m_TouchMove.length() >= TAP_TRAVEL || !isVisible() || m_Grid == nullptr) return;
  // The cells' bounding boxes are in the grid's coordinates, so converting the point also accounts
  // for the current scroll position.
  const Vec2 inGrid = m_Grid->convertToNodeSpace(location);
  const Size grid = m_Grid->getContentSize();
  if (inGrid.x < 0 || inGrid.y < 0 || inGrid.x > grid.width || inGrid.y > grid.height) return;
  for (Node* child : m_Grid->getChildren()) {
    auto* cell = dynamic_cast<Sprite*>(child);
    if (cell == nullptr || cell->getOpacity() <= 200 || !cell->getBoundingBox().containsPoint(inGrid)) continue;
    const int index = cell->getTag() - kCellTag;
    if (index < 0 || static_cast<size_t>(index) >= m_GridProps.size()) return;
    cell->runAction(Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.2f, 1.0f)));
    // Removes the previous picture so that pictures do not pile up in the box. It also zeroes
    // m_SelectedProp, so the new value has to be set after it.
    clearSelection();
    m_SelectedProp = m_GridProps[index];
    Dictionary* row = PropsManager::getBaseData(m_SelectedProp);
    if (m_SelectedBox != nullptr) {
      const Size b = m_SelectedBox->getContentSize();
      if (Sprite* picture = NodeTool::addSprite(configText(row, "icon") + ".png", Vec2(0.5f, 0.5f), Vec2(b.width / 2, b.height / 2),
                                                m_SelectedBox)) {
        picture->setTag(kSelectedPicture);
        picture->setScale(1.2f);
      }
      if (auto* name = dynamic_cast<Label*>(m_SelectedBox->getChildByTag(kNameChild))) name->setString(configText(row, "name"));
    }
    return;
  }
}

// Blocks the button for half a second against double taps. The held reference keeps the button
// valid for the timer even if the popup closes first, and the tag keeps the timers of different
// buttons apart.
void TokenInfoUI::reenableLater(ControlButton* button) {
  button->setEnabled(false);
  RefPtr<ControlButton> held(button);
  scheduleOnce([held](float) { held->setEnabled(true); }, 0.5f, kReenableKey + std::to_string(button->getTag()));
}

// Handles all buttons of both modes by tag, with soul slots after the switch. Close is dealt with
// before the token is tested, so the popup can be closed when the token has gone; any other press
// then ends in refresh.
void TokenInfoUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  const int tag = button->getTag();
  reenableLater(button);
  SoundHelper::playBtnEffect();
  const TokenInfo* token = getToken();
  if (tag == CLOSE_TAG) {
    closeLayer();
    return;
  }
  if (token == nullptr) {
    refresh();
    return;
  }
  const int64_t id = m_TokenId;
  // Callbacks given to other popups may run after this one is destroyed. They test this pointer
  // before using this.
  std::weak_ptr<char> alive = m_Alive;
  switch (tag) {
    case HELP_TAG:
      Switchboard::get().hub.openHelp(m_Mode == MODE_INJECT ? 12 : 10);
      return;
    case RESOLVE_TAG: {
      if (m_Mode != MODE_DETAILS || !m_InBackpack || isForeign()) return;
      // Asks first and sends only on OK. The callback captures just the id, so it does not depend
      // on this popup or on the token pointer still being there.
      MessageUI* confirm = MessageUI::Show(configText(PropsManager::getBaseData(token->configId), "description"), "分解",
                                           MESSAGEUI_OK_CANCEL, [id](int code, int) {
                                             if (code != 1) return;  // OK
                                             auto request = std::make_unique<ReqResolvePropMessage>();
                                             request->itemId = id;
                                             SocketThread::getInstance()->sendOrDestroy(std::move(request));
                                           });
      if (confirm != nullptr) confirm->replaceOK("分解")->replaceCancle("取消");
      return;
    }
    case REFINE_TAG: {
      if (isForeign()) return;
      TokenInfoRefineryUI* refine = TokenInfoRefineryUI::create(id);
      if (refine == nullptr) return;
      refine->show();
      // Redraws after the refining popup reports a change, since the aptitudes shown here are
      // otherwise not updated by it.
      refine->m_CloseCallback = [this, alive](bool changed) {
        if (changed && !alive.expired()) refresh();
      };
      return;
    }
    case WEAR_TAG: {
      if (isForeign()) return;
      if (m_InBackpack) {
        auto request = std::make_unique<ReqWearTokenMessage>();
        request->tokenId = id;
        SocketThread::getInstance()->sendOrDestroy(std::move(request));
      } else {
        auto request = std::make_unique<ReqDischargeTokenMessage>();
        request->tokenId = id;
        SocketThread::getInstance()->sendOrDestroy(std::move(request));
      }
      return;
    }
    // Opens a second instance in inject mode over this one. When it reports a change, this popup
    // marks itself changed too, so the news is passed on to whoever opened it.
    case OPEN_INJECT_TAG: {
      if (isForeign()) return;
      TokenInfoUI* inject = TokenInfoUI::create(id, m_InBackpack, MODE_INJECT);
      if (inject == nullptr) return;
      inject->show();
      inject->m_CloseCallback = [this, alive](bool changed) {
        if (!changed || alive.expired()) return;
        m_ClosedByAction = true;
        refresh();
      };
      return;
    }
    case INJECT_TAG: {
      if (isForeign()) return;
      // The prop is tested before the silver, and without a current player the silver counts as 0.
      // Nothing is deducted here; the display changes when success code 42 arrives.
      if (m_SelectedProp == 0) {
        MessageTip::ShowNotice("请选择龙魂道具");
        return;
      }
      PlayerInfo* player = PlayerManager::getCurrentPlayer();
      if ((player != nullptr ? player->values[0] : 0) < INJECT_SILVER) {
        MessageTip::ShowNotice("银两不足");
        return;
      }
      auto request = std::make_unique<ReqInjectDragonMessage>();
      request->tokenId = id;
      request->dragonPropId = m_SelectedProp;
      SocketThread::getInstance()->sendOrDestroy(std::move(request));
      return;
    }
    case SHOP_TAG:
      if (SceneBase* market = Switchboard::get().shop.marketScene(3)) SceneChange::fade(0.15f).to(market, "TokenInfoUI");
      return;
    default: break;
  }
  const int key = slotKeyOfTag(tag);
  // Tags that belong to no slot give key -1 and stop here. So does a slot beyond the token's
  // souls, which would otherwise read past the end of dragonSouls.
  if (tag < 201 || tag > 499 || key < 0 || static_cast<size_t>(key) >= token->dragonSouls.size()) return;
  if (Node* old = getChildByName("colorLay")) old->removeFromParent();
  const int32_t soul = token->dragonSouls[key];
  Dictionary* row = PropsManager::getBaseData(soul);
  const std::string name = configText(row, "name");
  const std::string description = configText(row, "description");
  const Rect board = getBoundBox();
  if (LayerColor* layer = SpecialUse::getInstance()->getColorLayer(Size(300, 200), Vec2(board.getMidX(), board.getMidY()), soul,
                                                                   name.c_str(), description.c_str())) {
    addChild(layer, 10);
  }
}

// Each mode acts only on its own codes and logs the rest. A details popup that receives 42
// therefore does not redraw at that point; it does so through the callback when the inject popup
// closes. Codes 39 and 99 mark the popup as changed and close it, while 41 confirms that the token
// was put on and closes it.
void TokenInfoUI::onSucceed(int32_t code) {
  if (m_Mode == MODE_DETAILS && (code == 39 || code == 99)) {
    m_ClosedByAction = true;
    closeLayerOnce(m_Closing);
  } else if (m_Mode == MODE_DETAILS && code == 41) {
    MessageTip::Show("装备令牌成功", MessageTip::NOTICE_COLOR, 1.0f);
    closeLayerOnce(m_Closing);
  } else if (m_Mode == MODE_INJECT && code == 42) {
    m_ClosedByAction = true;
    // The prop just used may have run out, so the choice is dropped before the slots and the grid
    // are drawn again.
    clearSelection();
    refresh();
    refreshDragonProps();
  } else {
    platform::log("unknow success tag:%d,TokenInfoUI", code);
  }
}

// Registers the reply handlers and, in inject mode, the touch listener for the grid. The key names
// differ by mode because a details and an inject popup can be open together.
void TokenInfoUI::onEnter() {
  PopUI::onEnter();
  const bool details = m_Mode == MODE_DETAILS;
  registerMsgHandle(MessageHandle(
      ResSucceedMessage::_ID, [this](Message* message) { onSucceed(static_cast<ResSucceedMessage*>(message)->tag); },
      uniqueKey(details ? "opLPsuccess" : "longhunSuccess")));
  registerMsgHandle(MessageHandle(
      ResFailureMessage::_ID,
      [this](Message*) {
        // Inject mode stays silent on failure, so only the details popup shows the notice.
        if (m_Mode == MODE_DETAILS) MessageTip::Show("操作失败", MessageTip::NOTICE_COLOR, 1.0f);
      },
      uniqueKey(details ? "opLPfailed" : "longhunFailed")));
  if (m_Mode == MODE_INJECT && m_Grid != nullptr) {
    m_Listener = EventListenerTouchOneByOne::create();
    // Touches are not swallowed, so the scroll view can still receive the same drag and move the
    // list.
    m_Listener->setSwallowTouches(false);
    // Accepts only touches that start inside the visible view, and resets the travel for each new
    // touch. Returning false means that no move or end event follows, so cells scrolled out of
    // view are not picked from outside.
    m_Listener->onTouchBegan = [this](Touch* touch, Event*) {
      m_TouchMove = Vec2(0, 0);
      if (m_Scroll == nullptr) return false;
      const Vec2 at = m_Scroll->convertToNodeSpace(touch->getLocation());
      const Size view = m_Scroll->getViewSize();
      return at.x >= 0 && at.y >= 0 && at.x <= view.width && at.y <= view.height;
    };
    m_Listener->onTouchMoved = [this](Touch* touch, Event*) { m_TouchMove = m_TouchMove + touch->getDelta(); };
    m_Listener->onTouchEnded = [this](Touch* touch, Event*) { selectAt(touch->getLocation()); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_Listener, m_Grid);
  }
}

// Undoes onEnter: the listener and the handlers capture this and must not outlive the popup's time
// on stage. Clearing m_Listener keeps a later exit from removing it twice.
void TokenInfoUI::onExit() {
  if (m_Listener != nullptr) {
    getEventDispatcher()->removeEventListener(m_Listener);
    m_Listener = nullptr;
  }
  removeOwnHandles();
  // Drops the cache's entry for the sheet loaded in build, so its memory can be freed once no
  // sprite uses it.
  TextureCache::getInstance()->removeTextureForKey("Images/Images27.pvr.ccz");
  PopUI::onExit();
}
