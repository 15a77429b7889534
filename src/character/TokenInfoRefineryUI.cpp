/*
 * Builds and drives a popup that spends gold or silver to try to raise one of four aptitudes on a
 * token. init lays out fixed captions and keeps pointers to the labels and luck bar that change,
 * and refresh then fills those from the token record. A press goes through onBtnTouch, which
 * checks the refines left and the player's money and sends a request without changing any local
 * data. The screen moves on only when the success message registered in onEnter arrives and calls
 * refresh again. onExit removes the message handlers, so replies are handled only while the popup
 * is on stage.
 */
#include "character/TokenInfoRefineryUI.h"

#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "inventory/model/PropsManager.h"
#include "inventory/model/TokenManager.h"
#include "net/SocketThread.h"
#include "platform/engine/ActionInterval.h"
#include "platform/labels/Label.h"
#include "platform/nodes/ProgressTimer.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/ChatMessages.h"
#include "protocol/TokenMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/CustomButton.h"
#include "uikit/Line.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

// Compares the worn token first and falls back to the token store, so one id works whether the
// token is equipped or not. The pointer is borrowed from its holder: use it within the current
// call and look it up again later, as the record behind it can be replaced.
const TokenInfo* ownToken(int64_t id) {
  const TokenInfo* worn = TokenManager::WeardToken.get();
  if (worn != nullptr && worn->id == id) return worn;
  return TokenManager::getTokenInfo(id, true);
}

// Indexed by kind - 38, so the order here must follow the kind numbers, not the order of the rows
// on screen.
const char* const kAptitudeTexts[] = {"悟 性: %d", "根 骨: %d", "胆 识: %d", "福 缘: %d"};  // kinds 38 to 41
const char* const kReenableKey = "TokenRefineReenable";

}  // namespace

// Works in float so that small steps of luck still move the bar: 30 of 120 gives 30 * 100 / 120 =
// 25. The check on max also prevents a division by zero.
float TokenInfoRefineryUI::luckPercent(int luck, int max) {
  if (max <= 0) return 0.0f;
  return static_cast<float>(luck) * 100.0f / static_cast<float>(max);
}

TokenInfoRefineryUI* TokenInfoRefineryUI::create(int64_t tokenId) { return createWithInit<TokenInfoRefineryUI>(tokenId); }

const TokenInfo* TokenInfoRefineryUI::getToken() const { return ownToken(m_TokenId); }

Node* TokenInfoRefineryUI::getBackground() { return centredBoard("imgPopupBoard1.png"); }

Node* TokenInfoRefineryUI::getTitle() { return Sprite::createWithSpriteFrameName("lingpaitilianTitle.png"); }

// Looks the token up before PopUI::init, so an unknown id fails before anything is built. The
// panel, labels, bar and buttons may each fail to be created without failing init, which is why
// refresh tests every pointer it uses.
bool TokenInfoRefineryUI::init(int64_t tokenId) {
  const TokenInfo* token = ownToken(tokenId);
  if (token == nullptr) return false;
  m_TokenId = tokenId;
  if (!PopUI::init()) return false;
  const float width = getSize().width;
  const float height = getSize().height;
  Node* root = NodeTool::addNode(getSize(), Vec2(0, 0), Vec2(0, 0), nullptr);
  if (root == nullptr) return false;
  addChild(root, true);
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  const Vec2 mid(0.5f, 0.5f);
  if (ControlButton* close = createControlButton("imgBtnClose1.png", nullptr, nullptr, this, handler, Size(80, 80), true, CLOSE_TAG, 1, 1)) {
    close->setPosition(Vec2(width - 19, height - 17));
    root->addChild(close);
  }
  Scale9Sprite* frame =
      NodeTool::addScale9Sprite("imgBg31.png", Rect(20, 20, 1, 1), Size(593, 536), Vec2(0.5f, 0), Vec2(width / 2, 64), root);
  Node* panel = frame != nullptr ? NodeTool::addScale9Sprite("imgBg34.png", Rect(40, 40, 1, 1), Size(566, 506), mid, Vec2(296.5f, 268), frame)
                                 : nullptr;
  // Without the framed panel the rows go straight onto the root, at the same coordinates.
  if (panel == nullptr) panel = root;
  if (Sprite* ring = NodeTool::addSprite("rlClBg.png", mid, Vec2(111, 404), panel)) {
    const Size r = ring->getContentSize();
    if (Sprite* box = NodeTool::addSprite("imgEquipBg4.png", mid, Vec2(r.width / 2, r.height / 2), ring)) {
      const Size b = box->getContentSize();
      NodeTool::addSprite(std::to_string(configInt(PropsManager::getBaseData(token->configId), "icon")) + ".png", mid,
                          Vec2(b.width / 2, b.height / 2), box);
    }
  }
  const Color4B brown(94, 58, 33, 255);
  // The prices in this caption are plain text, while onBtnTouch charges by GOLD_COST and
  // SILVER_COST. A price change has to be made in both places; 4W stands for 40000.
  NodeTool::addLabel(NodeTool::kSystemFont, token->configId == GOLD_TOKEN ? "提炼消耗：40元宝" : "提炼消耗：4W银两", brown, 22,
                     Vec2(0, 0), Vec2(33, 281), panel);
  NodeTool::addLabel(NodeTool::kSystemFont, "提炼成功资质+1", brown, 22, Vec2(0, 0), Vec2(33, 251), panel);
  NodeTool::addLabel(NodeTool::kSystemFont, "失败增加幸运值", brown, 22, Vec2(0, 0), Vec2(33, 221), panel);
  // Pairs each row's height with its kind. The two lower rows are swapped against the numbers:
  // kind 41 sits at 311 and kind 40 below it at 237.
  const struct {
    float y;
    int kind;
  } rows[] = {{459, 38}, {385, 39}, {311, 41}, {237, 40}};
  for (const auto& row : rows) {
    char text[32];
    GlobalData::mySprintf(text, kAptitudeTexts[row.kind - 38], 0);
    m_Aptitudes[row.kind - 38] =
        NodeTool::addLabel(NodeTool::kSystemFont, text, Color4B(54, 45, 222, 255), 28, Vec2(0, 0.5f), Vec2(274, row.y), panel);
    // The kind travels in the button tag: kind 39 becomes 200 + 39 = 239, and onBtnTouch subtracts
    // REFINE_TAG to get it back.
    ControlButton* button = createBlueCaptionButton("提 炼", 26, Size(124, 56), REFINE_TAG + row.kind, this, handler);
    if (button == nullptr) continue;
    button->setPosition(Vec2(482, row.y));
    panel->addChild(button);
  }
  if (Line* line = Line::create(Color4B(208, 156, 99, 255), 540, 1, LINE_DASHED, 10, 10)) {
    line->setPosition(Vec2(panel->getContentSize().width / 2, 190));
    panel->addChild(line);
  }
  if (Scale9Sprite* box = NodeTool::addScale9Sprite("imgBg43.png", Rect(30, 30, 1, 1), Size(535, 120), Vec2(0.5f, 0),
                                                    Vec2(panel->getContentSize().width / 2, 60), panel)) {
    NodeTool::addLabel(NodeTool::kSystemFont, "幸运值：", brown, 24, Vec2(0, 0.5f), Vec2(19, 87), box);
    // Anchored at its right edge, so longer numbers grow to the left and stay inside the box.
    m_Luck = NodeTool::addLabel(NodeTool::kSystemFont, "0/0", brown, 24, Vec2(1, 0.5f), Vec2(535 - 19, 87), box);
    const Vec2 barAt(panel->getContentSize().width / 2, 87);
    NodeTool::addScale9Sprite("expDollatNei.png", Rect(30, 14, 1, 1), Size(295, 28), mid, barAt, box);
    m_Bar = NodeTool::createFillBar("expDollatBarLine.png");
    if (m_Bar != nullptr) {
      m_Bar->setPosition(barAt);
      box->addChild(m_Bar);
    }
    NodeTool::addLabel(NodeTool::kSystemFont, "幸运值满100%成功", Color4B(203, 23, 23, 255), 22, Vec2(0, 0.5f), Vec2(19, 35), box);
    m_Left = NodeTool::addLabel(NodeTool::kSystemFont, "", brown, 24, Vec2(1, 0.5f), Vec2(549 - 30, 33), box);
  }
  // Must come after the labels and bar exist, since it replaces the zero placeholders with the
  // token's real values.
  refresh();
  return true;
}

void TokenInfoRefineryUI::refresh() {
  const TokenInfo* token = getToken();
  if (token == nullptr) {
    closeLayerOnce(m_Closing);
    return;
  }
  char text[48];
  for (const auto& aptitude : token->aptitudes) {
    // Kinds outside 38 to 41 have no label, and type - 38 would then index outside the
    // four-element array.
    if (!aptitude || aptitude->type < 38 || aptitude->type > 41) continue;
    if (Label* label = m_Aptitudes[aptitude->type - 38]) {
      GlobalData::mySprintf(text, kAptitudeTexts[aptitude->type - 38], aptitude->value);
      label->setString(text);
    }
  }
  // The table row is picked by how many refines are used up: with 10 left it reads row 1, with 3
  // left row 8, and with none left row 11. If that yields no positive maximum, luckPercent leaves
  // the bar empty.
  const int max = configInt(TokenManager::getBaseByLevel(11 - token->refinesLeft), "maxvalue");
  if (m_Bar != nullptr) {
    // Stops a fill that is still running; otherwise two ProgressTo actions would pull the bar
    // towards different values when replies come quickly.
    m_Bar->stopAllActions();
    m_Bar->runAction(ProgressTo::create(0.5f, luckPercent(token->luck, max)));
  }
  if (m_Luck != nullptr) {
    GlobalData::mySprintf(text, "%d/%d", token->luck, max);
    m_Luck->setString(text);
  }
  if (m_Left != nullptr) {
    GlobalData::mySprintf(text, "剩余次数:%d次", token->refinesLeft);
    m_Left->setString(text);
  }
}

// Shared by the close button and the four refine buttons. Each press disables its button for half
// a second, which keeps a double tap from sending two requests.
void TokenInfoRefineryUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  const int tag = button->getTag();
  button->setEnabled(false);
  // The RefPtr keeps the button alive until the timer fires, even if it has left the scene by
  // then. The tag in the key gives each button its own timer.
  RefPtr<ControlButton> held(button);
  scheduleOnce([held](float) { held->setEnabled(true); }, 0.5f, kReenableKey + std::to_string(tag));
  SoundHelper::playBtnEffect();
  if (tag == CLOSE_TAG) {
    closeLayer();
    return;
  }
  if (tag < REFINE_TAG + 38 || tag > REFINE_TAG + 41) return;
  const TokenInfo* token = getToken();
  if (token == nullptr) {
    refresh();
    return;
  }
  if (token->refinesLeft <= 0) {
    MessageTip::ShowNotice("已经达到提炼次数上限");
    return;
  }
  // Without a current player both balances count as zero, so the press ends in the notice about
  // too little money.
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const int64_t silver = player != nullptr ? player->values[0] : 0;
  const int64_t gold = player != nullptr ? player->values[1] : 0;
  // A GOLD_TOKEN is paid for in gold and every other token in silver. Having exactly the price is
  // enough: 40 gold passes the test.
  if (token->configId == GOLD_TOKEN) {
    if (gold < GOLD_COST) {
      MessageTip::ShowNotice("元宝不足");
      return;
    }
  } else if (silver < SILVER_COST) {
    MessageTip::ShowNotice("银两不足");
    return;
  }
  auto request = std::make_unique<ReqExtractMessage>();
  request->tokenId = m_TokenId;
  request->aptitude = static_cast<int8_t>(tag - REFINE_TAG);
  SocketThread::getInstance()->sendOrDestroy(std::move(request));
}

// Success code 40 is the one this popup acts on; other codes are left alone. Setting
// m_ClosedByAction makes isChanged true, and refresh reads the new values from the store.
void TokenInfoRefineryUI::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(
      ResSucceedMessage::_ID,
      [this](Message* message) {
        if (static_cast<ResSucceedMessage*>(message)->tag != 40) return;
        m_ClosedByAction = true;
        refresh();
      },
      uniqueKey("opTRFsuccess")));
  registerMsgHandle(MessageHandle(
      ResFailureMessage::_ID, [](Message*) { MessageTip::Show("操作失败", MessageTip::NOTICE_COLOR, 1.0f); }, uniqueKey("opTRFfail")));
}

// The handlers capture this, so they are removed before the popup leaves the stage.
void TokenInfoRefineryUI::onExit() {
  removeOwnHandles();
  PopUI::onExit();
}
