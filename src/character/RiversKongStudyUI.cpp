/*
 * Builds the study popup in one pass and then works from what that pass stored. init reads the
 * kung-fu's row, compares the needed aptitudes with the player's, looks for the manual and for a
 * learned record, and keeps the results as members that onBtnTouch tests without looking them up
 * again. Studying sends a request and closes the popup when a kung-fu record message comes back;
 * decomposing asks for confirmation, then sends and closes without waiting for an answer. The two
 * sprite sheets that init loads are dropped from the texture cache in onExit.
 */
#include "character/RiversKongStudyUI.h"

#include <sstream>
#include <vector>

#include "character/KongfuUpgradeUI.h"
#include "character/model/PlayerManager.h"
#include "character/model/SkillManager.h"
#include "inventory/model/PropsManager.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/data/Dictionary.h"
#include "platform/device/MobClickCpp.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "protocol/BackpackMessages.h"
#include "protocol/KungfuMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/MessageTip.h"
#include "uikit/MessageUI.h"
#include "uikit/NodeTool.h"
#include "uikit/SceneBase.h"
#include "uikit/SceneChange.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"

using namespace platform;
using platform::umeng::MobClickCpp;

namespace {

const Color4B kBlue(41, 63, 223, 255);
const Color4B kBrown(129, 80, 53, 255);
const Color4B kGreen(47, 133, 33, 255);
const Color4B kRed(194, 26, 26, 255);

// A missing row and a missing column both read as an empty string, so init needs no null check on
// m_Detail before reading from it.
std::string column(Dictionary* row, const char* name) {
  const String* value = row != nullptr ? row->valueForKey(name) : nullptr;
  return value != nullptr ? value->getString() : std::string();
}
int columnInt(Dictionary* row, const char* name) { return String(column(row, name), String::Kind::String).intValue(); }

// Splits a comma-separated column: "10,0,25" gives {10, 0, 25}. An empty list gives an empty
// vector, because getline fails at once.
std::vector<int> numbers(const std::string& list) {
  std::vector<int> out;
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) out.push_back(String(item, String::Kind::String).intValue());
  return out;
}

}  // namespace

// The index ties three things together: the i-th number of "study_ask", m_Differences[i] and the
// name here. The attribute numbers can't be derived from the index, since 41 comes before 40.
const std::array<RiversKongStudyUI::Aptitude, 4> RiversKongStudyUI::kAptitudes = {
    {{"悟性", 38}, {"根骨", 39}, {"福缘", 41}, {"胆识", 40}}};

// Differences are what the player has less what is needed, so only negative ones are shortages and
// their sign is flipped for display. {-5, 0, 3, -12} lists "5点悟性，12点胆识" between the opening words
// and the advice.
std::string RiversKongStudyUI::shortageText(const std::array<int64_t, 4>& differences) {
  std::string missing;
  for (size_t i = 0; i < differences.size(); ++i) {
    if (differences[i] >= 0) continue;
    if (!missing.empty()) missing += "，";
    missing += std::to_string(-differences[i]) + "点" + kAptitudes[i].name;
  }
  // The empty result doubles as the "requirements met" signal: init sets m_Satisfied from it.
  if (missing.empty()) return missing;
  return "注意：当前缺少" + missing +
         "!武学资质可以通过在[交易市场]购买丹药并使用，或在[比武切磋兑换]中购买令牌并装备。";
}

RiversKongStudyUI* RiversKongStudyUI::create(int kungfuId, bool decomposable, int64_t itemId) {
  return createWithInit<RiversKongStudyUI>(kungfuId, decomposable, itemId);
}

Node* RiversKongStudyUI::getBackground() { return centredBoard("imgPopupBoard2.png"); }

Node* RiversKongStudyUI::getTitle() { return Sprite::createWithSpriteFrameName("witchKongfuTitle.png"); }

bool RiversKongStudyUI::init(int kungfuId, bool decomposable, int64_t itemId) {
  // The sheets go in before any widget is built, because the sprites of this popup are looked up
  // by frame name.
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Images/Images26.plist", "Images/Images26.pvr.ccz");
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Images/Images21.plist", "Images/Images21.pvr.ccz");
  if (!PopUI::init()) return false;
  m_KungfuId = kungfuId;
  m_Decomposable = decomposable;
  m_ItemId = itemId;
  m_Detail = SkillManager::getBaseData(kungfuId);
  showCloseButton(CLOSE_BUTTON_TAG, CLOSE_BUTTON_OUTSIDE);
  const float width = getSize().width;
  Node* inner = nullptr;
  if (Scale9Sprite* frame = NodeTool::addScale9Sprite("redTextBack.png", Rect(45, 45, 1, 1), Size(590, 730), Vec2(0.5f, 0),
                                                      Vec2(width / 2.0f, 140), nullptr)) {
    addChild(frame, true);
    inner = NodeTool::addScale9Sprite("imgBg34.png", Rect(40, 40, 1, 1), Size(550, 684), Vec2(0.5f, 0.5f), Vec2(295, 365), frame);
  }
  // If either frame could not be made, the labels go straight onto the popup. w is read after this
  // choice, so centring and wrapping follow whichever parent was taken.
  if (inner == nullptr) inner = this;
  const float w = inner->getContentSize().width;

  NodeTool::addLabel(NodeTool::kTitleFont, column(m_Detail, "name"), Color4B(77, 19, 17, 255), 36, Vec2(0.5f, 0.5f),
                     Vec2(w / 2.0f, 640), inner);
  NodeTool::addLabel(NodeTool::kTitleFont, "简介：", kBlue, 28, Vec2(0, 0.5f), Vec2(20, 580), inner);
  if (Label* intro = NodeTool::addLabel(NodeTool::kSystemFont, column(m_Detail, "introduction"), kBrown, 22, Vec2(0, 1),
                                        Vec2(50, 544), inner)) {
    intro->setDimensions(w - 80, 80);
    intro->setAlignment(TextHAlignment::LEFT, TextVAlignment::TOP);
  }

  NodeTool::addLabel(NodeTool::kTitleFont, "学习条件：", kBlue, 28, Vec2(0, 0.5f), Vec2(20, 430), inner);
  const std::vector<int> asks = numbers(column(m_Detail, "study_ask"));
  // Distances below the heading, indexed by the lines already shown and not by aptitude, so
  // skipped aptitudes leave no gap. With "0,30,0,20", 根骨 sits at 430 - 45 = 385 and 胆识 at 430 - 82
  // = 348.
  const float below[] = {45, 82, 119, 156};
  size_t shown = 0;
  for (size_t i = 0; i < kAptitudes.size(); ++i) {
    const int need = i < asks.size() ? asks[i] : 0;
    // A need of zero, or one absent from a short list, gets no line. Its difference keeps the
    // initial 0, which shortageText counts as met.
    if (need == 0) continue;
    const int64_t have = PlayerManager::getAttribute(kAptitudes[i].attribute);
    m_Differences[i] = have - need;
    const std::string text = std::string(kAptitudes[i].name) + "：" + std::to_string(have) + "/" + std::to_string(need);
    NodeTool::addLabel(NodeTool::kSystemFont, text, m_Differences[i] >= 0 ? kGreen : kRed, 24, Vec2(0, 0.5f),
                       Vec2(50, 430 - below[shown]), inner);
    ++shown;
  }

  NodeTool::addLabel(NodeTool::kTitleFont, "学习消耗：", kBlue, 28, Vec2(0, 0.5f), Vec2(20, 214), inner);
  const int manualId = columnInt(m_Detail, "consume_prop");
  // Id 0 means that the row names no manual. m_HasManual then stays false, and study() can't be
  // reached from the button.
  m_HasManual = manualId != 0 && PropsManager::getItemInfoByType(manualId) != nullptr;

  const std::string shortage = shortageText(m_Differences);
  m_Satisfied = shortage.empty();
  std::string status = shortage;
  // When the aptitudes suffice but the manual is missing, the status stays empty and the cost line
  // below tells what is lacking.
  if (m_Satisfied && m_HasManual) status = "条件满足，可以学习!";
  m_StatusLabel = NodeTool::addLabel(NodeTool::kSystemFont, status, m_Satisfied ? kGreen : kRed, 22, Vec2(0, 1), Vec2(50, 130), inner);
  if (m_StatusLabel != nullptr) m_StatusLabel->setDimensions(470, 130);

  if (Dictionary* manual = PropsManager::getBaseData(manualId)) {
    const std::string name = column(manual, "name");
    std::string cost;
    if (m_HasManual) {
      cost = name + "×1";
    } else {
      // The category decides which source of the manual is named. A category outside 2 to 4 leaves
      // the text empty.
      switch (columnInt(m_Detail, "category")) {
        case 2: cost = "缺少《" + name + "》,在[比武切磋]中用声望值兑换。"; break;
        case 3: cost = "缺少《" + name + "》,参加[名门挑战]或在[琅嬛福地]抽奖获得。"; break;
        case 4: cost = "缺少《" + name + "》,参加[名门挑战]获得。"; break;
        default: break;
      }
    }
    m_CostLabel = NodeTool::addLabel(NodeTool::kSystemFont, cost, m_HasManual ? kGreen : kRed, 22, Vec2(0, 1), Vec2(50, 195), inner);
    if (m_CostLabel != nullptr) m_CostLabel->setDimensions(460, 80);
  }

  // Ids are compared without their last two digits, so a learned record 1203 counts for the
  // kung-fu 1201: both give 12. The record found need not have the id this popup was opened with.
  const int family = kungfuId / 100;
  if (KungfuInfo* learned = SkillManager::getKungFuInfo([family](const KungfuInfo* info) { return info->kungfuId / 100 == family; })) {
    m_LearnedId = learned->kungfuId;
  }

  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  // The three buttons are centred 190 apart and each is 188 wide, which leaves 2 between
  // neighbours. A wider button needs a wider step.
  const float centre = getBoundBox().getMidX();
  const float y = getBoundBox().getMinY() + 90;
  if (ControlButton* first = createBlueCaptionButton(m_LearnedId != 0 ? "修 炼" : "学 习", 32, Size(188, 70), STUDY_TAG, this, handler)) {
    first->setPosition(Vec2(centre + 190, y));
    addChild(first);
  }
  if (ControlButton* detail = createBlueCaptionButton("详 情", 32, Size(188, 70), DETAIL_TAG, this, handler)) {
    detail->setPosition(Vec2(centre - 190, y));
    addChild(detail);
  }
  if (ControlButton* resolve = createBlueCaptionButton("分 解", 32, Size(188, 70), RESOLVE_TAG, this, handler)) {
    resolve->setPosition(Vec2(centre, y));
    // The button is created in either case and only hidden when the manual can't be decomposed.
    resolve->setVisible(m_Decomposable);
    addChild(resolve);
  }
  return true;
}

void RiversKongStudyUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  switch (button->getTag()) {
    case STUDY_TAG:
      // The learned test comes first, so a learned kung-fu leads to practice whatever the
      // aptitudes or the manual say. Otherwise both flags from init must hold, and they are not
      // recomputed while the popup is open.
      if (m_LearnedId != 0) {
        // Learned already: the manual goes to practice.
        if (SceneBase* smelt = Switchboard::get().inventory.smeltScene(2, 0, m_ItemId)) SceneChange::cut().to(smelt, "RiversKongStudyUI");
      } else if (m_Satisfied && m_HasManual) {
        study();
      } else {
        MessageTip::Show("条件不足，无法学习", MessageTip::NOTICE_COLOR, 1.0f);
      }
      return;
    case DETAIL_TAG: {
      // The details popup takes a record, and an unlearned kung-fu has none, so one is filled in
      // here with the id and no proficiency.
      KungfuInfo record;
      record.kungfuId = m_KungfuId;
      record.proficiency = 0;
      if (KongfuUpgradeUI* detail = KongfuUpgradeUI::create(&record, KongfuUpgradeUI::MODE_DETAIL)) detail->show();
      return;
    }
    case RESOLVE_TAG: {
      const int64_t itemId = m_ItemId;
      // The confirmation can outlive this popup, so its callback holds a counted reference instead
      // of a bare this. The parent test then keeps it from closing a popup that has already been
      // removed; the request is sent either way once the answer is code 1.
      RefPtr<RiversKongStudyUI> self(this);
      MessageUI* confirm = MessageUI::Show("分解后将获得道具碎片,你确定要分解吗？", "", MESSAGEUI_OK_CANCEL,
                                           [self, itemId](int code, int) {
                                             if (code != 1) return;
                                             auto request = std::make_unique<ReqResolvePropMessage>();
                                             request->itemId = itemId;
                                             SocketThread::getInstance()->sendOrDestroy(std::move(request));
                                             if (self->getParent() != nullptr) self->closeLayer();
                                           });
      if (confirm != nullptr) {
        confirm->replaceOK("分解");
        confirm->replaceCancle("取消");
      }
      return;
    }
    default: return;
  }
}

void RiversKongStudyUI::study() {
  // The handler is registered before the request goes out, so the answer can't arrive unheard.
  // m_ClosedByAction is set before closeLayer so that anything run by the closing already sees it.
  registerMsgHandle(MessageHandle(
      ResUpKungfuInfoMessage::_ID,
      [this](Message*) {
        m_ClosedByAction = true;
        closeLayer();
      },
      uniqueKey("studyRiverKong"), true));
  const std::string name = column(m_Detail, "name");
  platform::log("jneng  %s", name.c_str());
  // This counts attempts and not completed studies, since it runs before the server has answered.
  MobClickCpp::use(name, 1, 0);
  auto request = std::make_unique<ReqStudyKungfuMessage>();
  request->kungfuId = m_KungfuId;
  SocketThread::getInstance()->sendOrDestroy(std::move(request));
}

void RiversKongStudyUI::onEnter() { PopUI::onEnter(); }

// These keys must stay the same as the texture names given to addSpriteFramesWithFile in init, or
// the sheets remain in the cache.
void RiversKongStudyUI::onExit() {
  PopUI::onExit();
  TextureCache::getInstance()->removeTextureForKey("Images/Images21.pvr.ccz");
  TextureCache::getInstance()->removeTextureForKey("Images/Images26.pvr.ccz");
}
