/*
 * Lets the player pick amounts of four materials and sends them as one donation. init reads names,
 * gains and held counts once into arrays that share the index of kMaterials; the plus and minus
 * buttons change m_Chosen, and refresh redraws the labels from those arrays. The confirm button
 * builds the request out of the non-zero amounts, and the popup closes when the awaited success
 * code arrives.
 */
#include "guild/GangDonateMaterialUI.h"

#include "core/ConfigTable.h"
#include "guild/GangScreens.h"
#include "inventory/model/PropsManager.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/BackpackMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/GangMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"

using namespace platform;

GangDonateMaterialUI* GangDonateMaterialUI::create(int mode) {
  // The sheet has to be loaded before createWithInit, because init already makes sprites from
  // frame names.
  if (mode == 1) SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Images/Images35.plist", "Images/Images35.pvr.ccz");
  return platform::createWithInit<GangDonateMaterialUI>(mode);
}

Node* GangDonateMaterialUI::getBackground() { return centredBoard("imgPopupBoard2.png"); }
Node* GangDonateMaterialUI::getTitle() { return Sprite::createWithSpriteFrameName("gangMaterialTitle.png"); }

bool GangDonateMaterialUI::init(int mode) {
  m_Mode = mode;
  if (!PopUI::init()) return false;
  gang_screens::showCloseButton(this);
  if (m_CloseButton != nullptr) m_CloseButton->setTag(CLOSE_TAG);
  m_Content = gang_screens::addContent(this);
  if (m_Content == nullptr) return false;
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  for (int i = 0; i < MATERIALS; ++i) {
    const int id = kMaterials[static_cast<size_t>(i)];
    const Dictionary* row = PropsManager::getBaseData(id);
    m_Names[i] = configText(row, "name");
    m_Gain[i] = configInt(row, "number1");
    // The count comes from the one entry returned for this id; no entry means 0 held, and the plus
    // button then has no effect.
    const ItemInfo* stack = PropsManager::getItemInfo([id](const ItemInfo* item) { return item != nullptr && item->configId == id; });
    m_Held[i] = stack != nullptr ? stack->count : 0;
    const float y = 600 - 110.0f * static_cast<float>(i);
    NodeTool::addLabel(NodeTool::kTitleFont, m_Names[i], Color4B(86, 0, 0, 255), 26, Vec2(0.0f, 0.5f), Vec2(60, y + 18), m_Content);
    m_HeldLabels[i] = NodeTool::addLabel(NodeTool::kTitleFont, "", Color4B(234, 89, 87, 255), 19, Vec2(0.0f, 0.5f), Vec2(60, y - 18), m_Content);
    // The row index is folded into the tag: the third material's minus button has tag 32, from
    // which onBtnTouch gets index 2 back.
    gang_screens::addButton(m_Content, "", "imgBg38.png", Size(62, 62), Vec2(330, y), MINUS_TAG + i, 20, this, handler);
    NodeTool::addScale9Sprite("imgHookBox03.png", Rect(25, 20, 1, 1), Size(118, 48), Vec2(0.5f, 0.5f), Vec2(440, y), m_Content);
    m_ChosenLabels[i] = NodeTool::addLabel(NodeTool::kTitleFont, "0", Color4B(255, 255, 255, 255), 30, Vec2(0.5f, 0.5f), Vec2(440, y), m_Content);
    gang_screens::addButton(m_Content, "", "imgHeartMethodPlus.png", Size(62, 62), Vec2(550, y), PLUS_TAG + i, 20, this, handler);
  }
  m_Total = NodeTool::addLabel(NodeTool::kTitleFont, "可获得帮贡：0", Color4B(86, 0, 0, 255), 26, Vec2(0.5f, 0.5f), Vec2(335, 170), m_Content);
  const struct {
    const char* title;
    int tag;
    float x;
  } buttons[] = {{"确  认", DONATE_TAG, 220}, {"取  消", CANCEL_TAG, 450}};
  for (const auto& b : buttons) {
    gang_screens::addBlueButton(m_Content, b.title, Size(148, 53), Vec2(b.x, 70), b.tag, 30, this, handler);
  }
  refresh();
  return true;
}

// The held label shows what would be left. With 10 held, 3 chosen and a gain of 5 per unit, the
// row reads 7 and 3 and adds 15 to the total.
void GangDonateMaterialUI::refresh() {
  int64_t total = 0;
  for (size_t i = 0; i < MATERIALS; ++i) {
    if (m_HeldLabels[i] != nullptr) m_HeldLabels[i]->setString("拥有: " + std::to_string(m_Held[i] - m_Chosen[i]));
    if (m_ChosenLabels[i] != nullptr) m_ChosenLabels[i]->setString(std::to_string(m_Chosen[i]));
    // Widened before multiplying, since the product of two 32-bit values may not fit in 32 bits.
    total += static_cast<int64_t>(m_Gain[i]) * m_Chosen[i];
  }
  if (m_Total != nullptr) m_Total->setString("可获得帮贡：" + std::to_string(total));
}

void GangDonateMaterialUI::onBtnTouch(Ref* sender, Control::EventType) {
  const int tag = gang_screens::pressedTag(sender);
  if (tag == CLOSE_TAG || tag == CANCEL_TAG) {
    closeLayer();
  } else if (tag >= PLUS_TAG && tag < PLUS_TAG + MATERIALS) {
    const size_t i = static_cast<size_t>(tag - PLUS_TAG);
    // Together with the check in the minus branch this keeps m_Chosen between 0 and m_Held: with 3
    // held, 2 becomes 3 and a further press leaves 3.
    m_Chosen[i] = m_Chosen[i] < m_Held[i] ? m_Chosen[i] + 1 : m_Held[i];
    refresh();
  } else if (tag >= MINUS_TAG && tag < MINUS_TAG + MATERIALS) {
    const size_t i = static_cast<size_t>(tag - MINUS_TAG);
    if (m_Chosen[i] > 0) --m_Chosen[i];
    refresh();
  } else if (tag == DONATE_TAG) {
    auto request = std::make_unique<ReqDonorItemMessage>();
    for (size_t i = 0; i < MATERIALS; ++i) {
      // Untouched materials stay out of the request, so an empty item list below means that
      // nothing was chosen.
      if (m_Chosen[i] <= 0) continue;
      auto item = std::make_unique<DonorItem>();
      item->itemId = kMaterials[i];
      item->count = m_Chosen[i];
      request->items.push_back(std::move(item));
    }
    if (request->items.empty()) {
      MessageTip::ShowNotice("捐献数量不能为0");
    } else {
      m_Donate.send(std::move(request), AwaitedAnswer().success(DONATED_CODE), [this](PendingRequest::Outcome outcome, Message*) {
        // On another outcome the popup stays open with the chosen amounts as they were.
        if (outcome != PendingRequest::Outcome::Answered) return;
        MessageTip::ShowNotice("捐献建材成功！");
        // Set before closeLayer, so that the flag already holds while the popup closes.
        m_ClosedByAction = true;
        closeLayer();
      });
    }
  }
}
