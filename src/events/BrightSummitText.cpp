/*
 * Turns summit table rows, held items and reward amounts into values and display strings, and puts
 * titles and buttons on a popup's board. The functions keep no state of their own; they read the
 * shared config and inventory managers at the moment of the call. The widget helpers create a node
 * without a parent, place it from the popup's board size and then add it to the popup, so the
 * popup's board must be set up before they are called.
 */
#include "events/BrightSummitText.h"

#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "events/model/BrightSummitManager.h"
#include "inventory/model/EquipManager.h"
#include "inventory/model/PropsManager.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/Message.h"
#include "protocol/SummitMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/PopUI.h"

namespace summit {

platform::Dictionary* levelRow(int32_t levelId) { return configRow(GlobalData::getInstance()->m_GameCopyConfig, levelId); }

// The fallback 0 differs from the normal, boss and chest types (3, 4 and 5), so an unknown level
// matches none of them.
int levelType(int32_t levelId) {
  platform::Dictionary* row = levelRow(levelId);
  return row != nullptr ? configInt(row, "type") : 0;
}

int64_t flameTokens() {
  const ItemInfo* item = PropsManager::getItemInfoByType(kFlameTokenProp);
  return item != nullptr ? item->count : 0;
}

// The four amounts share one type, so swapped arguments compile unnoticed: the order is exp,
// zhenqi, gold, silver. For 100, 0, 0, 50 and no goods the result is "经验×100，银两×50"; with nothing
// to list it is empty, and the caller chooses what to show.
std::string rewardText(int32_t exp, int32_t zhenqi, int32_t gold, int32_t silver,
                       const std::vector<std::unique_ptr<GMDFightGoods>>& goods) {
  std::vector<std::string> pieces;
  if (exp > 0) pieces.push_back("经验×" + std::to_string(exp));
  if (zhenqi > 0) pieces.push_back("真气x" + std::to_string(zhenqi));
  if (gold > 0) pieces.push_back("元宝×" + std::to_string(gold));
  if (silver > 0) pieces.push_back("银两×" + std::to_string(silver));
  for (const auto& entry : goods) {
    if (entry == nullptr) continue;
    platform::Dictionary* row = PropsManager::getBaseData(entry->itemId);
    // The prop table is asked first, so an id present in both tables takes its name from there.
    if (row == nullptr) row = EquipManager::getBaseData(entry->itemId);
    if (row == nullptr) continue;
    pieces.push_back(configText(row, "name") + "x" + std::to_string(entry->count));
  }
  std::string text;
  // Joining after collecting keeps the separator strictly between pieces, whichever of them were
  // left out.
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) text += "，";
    text += pieces[i];
  }
  return text;
}

// Example: "%d%% %s" with the arguments text "A" and number 5, in that order, gives "5% A".
// Arguments left over once the pattern ends are ignored.
std::string fillEffectText(const std::string& pattern, const std::vector<EffectArg>& args) {
  // Each token takes the next argument of its own kind, so a text without "%s" still gets
  // its number.
  std::vector<const EffectArg*> texts;
  std::vector<const EffectArg*> numbers;
  // The two queues point into args and are used within this call only, which avoids copying the
  // texts.
  for (const EffectArg& arg : args) (arg.isNumber ? numbers : texts).push_back(&arg);
  size_t nextText = 0;
  size_t nextNumber = 0;
  std::string out;
  // Going byte by byte is fine for UTF-8 text, as the byte of "%" never occurs inside a multi-byte
  // character.
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // A "%" that ends the pattern has no kind after it and is copied like ordinary text.
    if (c != '%' || i + 1 >= pattern.size()) {
      out += c;
      continue;
    }
    const char kind = pattern[i + 1];
    // Consumes both characters, so "%%d" becomes "%d" and takes no number.
    if (kind == '%') {
      out += '%';
      ++i;
    } else if (kind == 's' && nextText < texts.size()) {
      out += texts[nextText++]->text;
      ++i;
    } else if (kind == 'd' && nextNumber < numbers.size()) {
      out += std::to_string(numbers[nextNumber++]->number);
      ++i;
    } else {
      // Just the "%" is written and i is not moved further; the next pass copies the following
      // character.
      out += c;  // the sequence stays as the table wrote it
    }
  }
  return out;
}

platform::Node* popupBoard(const char* frame, float width, float height) {
  return NodeTool::createPopupBoard(frame, platform::Size(width, height));
}

namespace {

// The returned plate already belongs to the popup. Callers use it as the parent of their picture
// or text and must expect null when the sprite could not be made.
platform::Sprite* addTitlePlate(PopUI* popup) {
  const platform::Size& board = popup->getBoardSize();
  platform::Sprite* plate = NodeTool::addSprite("activityTitleBg.png", platform::Vec2(0.5f, 0.5f),
                                                platform::Vec2(board.width / 2, board.height - 50), nullptr);
  if (plate != nullptr) popup->addChild(plate, true);
  return plate;
}

}  // namespace

void addPictureTitle(PopUI* popup, const char* picture, float rise) {
  platform::Sprite* plate = addTitlePlate(popup);
  if (plate == nullptr) return;
  const platform::Size size = plate->getContentSize();
  NodeTool::addSprite(picture, platform::Vec2(0.5f, 0.5f), platform::Vec2(size.width / 2, size.height / 2 + rise), plate);
}

void addTextTitle(PopUI* popup, const std::string& title) {
  platform::Sprite* plate = addTitlePlate(popup);
  if (plate == nullptr) return;
  const platform::Size size = plate->getContentSize();
  if (platform::Label* name = NodeTool::addLabel(NodeTool::kTitleFont, title, platform::Color4B(255, 250, 150, 255), 50,
                                                 platform::Vec2(0.5f, 0.5f), platform::Vec2(size.width / 2, size.height / 2 + 17), plate)) {
    name->enableOutline(platform::Color4B(84, 22, 0, 255), 2);
  }
}

platform::ControlButton* addCloseButton(PopUI* popup, int tag, const platform::Control::Handler& handler) {
  platform::ControlButton* close =
      createControlButton("imgBtnClose.png", nullptr, nullptr, popup, handler, platform::Size(57, 55), true, tag, 1, 1);
  if (close == nullptr) return nullptr;
  const platform::Size& board = popup->getBoardSize();
  close->setPosition(platform::Vec2(board.width - 37, board.height - 42));
  popup->addChild(close, true);
  return close;
}

platform::ControlButton* addBlueButton(PopUI* popup, const char* caption, int tag, const platform::Size& size,
                                       const platform::Vec2& anchor, const platform::Vec2& position,
                                       const platform::Control::Handler& handler) {
  // The null parent leaves the button unattached here; it is added to the popup below, after the
  // null check.
  platform::ControlButton* button = addLabelButton(captionLabel(caption, 30, platform::Color4B(0, 7, 106, 255), 2),
                                                   "btnBackgroundBlue.png", size, anchor, position, nullptr, tag, popup, handler);
  if (button == nullptr) return nullptr;
  popup->addChild(button, true);
  return button;
}


}  // namespace summit
