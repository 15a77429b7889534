/*
 * Turns a tap on a held prop into the dialog, popup or scene its table row asks for, and the
 * player's answer into a request to the server. run looks up the stack and its row and switches on
 * the effect; the pills and the remake stone have helpers of their own. Dialog callbacks run
 * later, so they carry ids and plain values. In the OK and cancel dialogs button 1 is OK, 0 is
 * cancel and 2 is the extra button, whatever label replaces theirs, and several effects put a real
 * action on button 0. No method here changes the stored stacks.
 */
#include "inventory/PropActions.h"

#include <memory>
#include <utility>

#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "inventory/ChestDetailsUI.h"
#include "inventory/model/EquipManager.h"
#include "inventory/GemUpgradeUI.h"
#include "inventory/model/PillUseLimits.h"
#include "inventory/model/PropsManager.h"
#include "inventory/SmeltScene.h"
#include "net/MessageReciver.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/data/Dictionary.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "protocol/BackpackMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/FriendMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/MessageUI.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"
#include "uikit/Switchboard.h"
#include "uikit/SceneChange.h"
#include "uikit/WaitProgress.h"

using namespace platform;

namespace {

const char* const kCountHint = "请输入使用数量：";
const char* const kSellHint = "请输入出售数量：";

std::string text(const Dictionary* row, const char* column) { return configText(row, column); }

// The dialog of a use that asks for a count: both buttons send, "使用" with option 1 after the
// dialog checked the number, "使用全部" with option 0 as typed.
void useWithCount(long long id, const Dictionary* row) {
  MessageUI* dialog = MessageUI::Show(
      text(row, "description"), "使用", MESSAGEUI_OK_CANCEL,
      [id](int button, int number) {
        // The button number doubles as the request's option, so swapping the two buttons would
        // also swap what is asked of the server. Other button values send nothing.
        if (button == 1 || button == 0) PropActions::useGoods(id, number, static_cast<int8_t>(button));
      },
      true, MESSAGEUI_CHECK_OK, kCountHint);
  if (dialog != nullptr) dialog->replaceOK("使用")->replaceCancle("使用全部");
}

}  // namespace

// True means only that the request went out, not that the server agreed. The held count stays as
// it is until PropsManager handles a message that changes it.
bool PropActions::useGoods(long long stackId, int32_t count, int8_t option, int8_t oneKey) {
  auto request = std::make_unique<ReqUseGoodsMessage>();
  request->itemId = stackId;
  request->count = count;
  request->option = option;
  request->oneKey = oneKey;
  // The request is handed over for good, sent or not; a negative result is the refusal.
  return SocketThread::getInstance()->sendOrDestroy(std::move(request)) >= 0;
}

bool PropActions::sellProp(long long stackId, int32_t count) {
  auto request = std::make_unique<ReqSalePropMessage>();
  request->itemId = stackId;
  request->count = count;
  return SocketThread::getInstance()->sendOrDestroy(std::move(request)) >= 0;
}

bool PropActions::sellPropWaiting(long long stackId, int32_t count) {
  // Its dialog has closed by now: the wait is the process's, one sale at a time.
  static PendingRequest* const sale = new PendingRequest();  // kept to the end of the process
  auto request = std::make_unique<ReqSalePropMessage>();
  request->itemId = stackId;
  request->count = count;
  // The PendingRequest is shared by the callers of this method, so an ore sale and a qi pill sale
  // wait in the same place.
  return sale->send(std::move(request), AwaitedAnswer().answer(ResSucceedMessage::_ID));
}

bool PropActions::resolveProp(long long stackId) {
  auto request = std::make_unique<ReqResolvePropMessage>();
  request->itemId = stackId;
  return SocketThread::getInstance()->sendOrDestroy(std::move(request)) >= 0;
}

void PropActions::showDescription(const Dictionary* row) { MessageUI::Show(text(row, "description"), "确认", MESSAGEUI_OK); }

void PropActions::confirmDecompose(long long stackId) {
  // This is the last question before the request, and the menus and pill dialogs that offer
  // decomposition come through here. Only OK sends; the stack id is all the callback needs.
  MessageUI* dialog = MessageUI::Show("分解后将获得道具碎片，你确定要分解吗？", "确定", MESSAGEUI_OK_CANCEL, [stackId](int button, int) {
    if (button == 1) resolveProp(stackId);
  });
  if (dialog != nullptr) dialog->replaceOK("分解")->replaceCancle("取消");
}

// Several vouchers can share a page: 21118 and 21119 both give 2. The -1 for an unlisted id is not
// a page, so a caller has to replace it before opening one; run uses 0.
int PropActions::voucherPage(int configId) {
  switch (configId) {
    case 21116:
    case 21117: return 0;
    case 21118:
    case 21119: return 2;
    case 21120: return 1;
    case 26200: return 3;
    default: return -1;
  }
}

// The stack and row pointers serve only while this call runs. A dialog can stay open while the
// stack is used up or the store is refilled, so the callbacks get the id and the numbers copied
// below.
void PropActions::run(long long stackId, const Page& page) {
  const ItemInfo* stack = PropsManager::getItemInfo(stackId);
  if (stack == nullptr) return;
  const int configId = stack->configId;
  const int32_t count = stack->count;
  Dictionary* row = PropsManager::getBaseData(configId);
  if (row == nullptr) return;
  // This test comes before the effect switch, so a row with "use" 1 shows its text even if its
  // effect names an action.
  if (configInt(row, "use") == 1) {
    log("prop can't be used");
    showDescription(row);
    return;
  }
  log("prop can be used");
  const long long id = stackId;
  MessageUI* dialog = nullptr;
  switch (configInt(row, "effect")) {
    case GEM:
      if (GemUpgradeUI* popup = GemUpgradeUI::create(stack)) {
        popup->show();
        auto refresh = page.refresh;
        // The callback is copied out of the page, which is only a reference here and may be gone
        // when the popup closes. This popup redraws the page at every close, whether or not
        // something changed; the rivers study redraws only after a change.
        popup->m_CloseCallback = [refresh](bool) {
          if (refresh) refresh();
        };
      }
      return;
    case DAILY_PILL:
      dailyPill(stackId, configId, row, page);
      return;
    case RIVERS_MANUAL:
      // A "resolve" text of at most one byte counts as having nothing to resolve into. The same
      // test decides below whether a DECOMPOSABLE prop gets its button.
      if (PopUI* study = Switchboard::get().character.openRiversStudy(configInt(row, "skillid"), text(row, "resolve").size() > 1, id)) {
        auto refresh = page.refresh;
        study->m_CloseCallback = [refresh](bool changed) {
          if (changed && refresh) refresh();
        };
      }
      return;
    case USE_COUNT:
    case USE_COUNT_B:
    case USE_COUNT_C:
      useWithCount(id, row);
      return;
    case HEART_METHOD:
      dialog = MessageUI::Show(text(row, "description"), "使用", MESSAGEUI_OK_CANCEL, [](int button, int) {
        if (button != 1) return;
        // The scene is built at the press, so a cancelled dialog creates none.
        SceneChange::fade(0.0f).to(Switchboard::get().character.kongfuScene(true, 2), "PropActions");
      });
      if (dialog != nullptr) dialog->replaceOK("使用")->replaceCancle("确定");
      return;
    case DECOMPOSABLE:
      if (text(row, "resolve").size() <= 1) {
        showDescription(row);
        return;
      }
      dialog = MessageUI::Show(text(row, "description"), "确定", MESSAGEUI_OK_CANCEL, [id](int button, int) {
        // OK does not decompose yet: it opens the confirmation, so the player is asked twice
        // before the request leaves.
        if (button == 1) confirmDecompose(id);
      });
      if (dialog != nullptr) dialog->replaceOK("分解")->replaceCancle("取消");
      return;
    // Both buttons act here: OK sells the number typed, and cancel, relabelled for forging, opens
    // the smelting scene on tab 1 with this stack's id.
    case SUIT_PIECE:
      dialog = MessageUI::Show(
          text(row, "description"), "套装", MESSAGEUI_OK_CANCEL,
          [id](int button, int number) {
            if (button == 1) sellProp(id, number);
            if (button != 0) return;
            // create may return null, and then the player simply stays on the current page.
            if (SmeltScene* smelt = SmeltScene::create()) {
              smelt->SetTabIndex(1);
              smelt->SetSuitID(id);
              SceneChange::fade(0.0f).to(smelt, "PropActions");
            }
          },
          true, MESSAGEUI_CHECK_OK, kSellHint);
      if (dialog != nullptr) dialog->replaceOK("卖出")->replaceCancle("锻造");
      return;
    case VOUCHER:
      MessageUI::Show(text(row, "description"), "兑换", MESSAGEUI_EXCHANGE, [configId](int button, int) {
        // In the exchange dialog it is button 0 that goes on to the exchange, not button 1 as in
        // most cases here.
        if (button != 0) return;
        const int wanted = voucherPage(configId);
        // Voucher 21120 opens page 1; an id that voucherPage does not list gives -1 and opens page
        // 0.
        Switchboard::get().shop.openPatchExchange(wanted >= 0 ? wanted : 0);
      });
      return;
    case ORE:
      dialog = MessageUI::Show(
          text(row, "description"), "矿石", MESSAGEUI_OK_CANCEL,
          [id](int button, int number) {
            if (button == 1) {
              // This sale waits for its answer, unlike the suit piece's plain sellProp. Button 0
              // sells nothing and takes the stack id to the mine scene.
              sellPropWaiting(id, number);
            } else if (button == 0) {
              SceneChange::fade(0.0f).to(Switchboard::get().events.mineScene(1, id), "PropActions");
            }
          },
          true, MESSAGEUI_CHECK_OK, kSellHint);
      if (dialog != nullptr) dialog->replaceOK("出售")->replaceCancle("合成");
      return;
    case PLAIN_USE:
    case PLAIN_USE_B:
      dialog = MessageUI::Show(text(row, "description"), "使用", MESSAGEUI_OK_CANCEL, [id](int button, int) {
        // The dialog asks for no number, so count goes out as 0 and option 1 marks the use.
        if (button == 1) useGoods(id, 0, 1);
      });
      if (dialog != nullptr) dialog->replaceOK("使用")->replaceCancle("取消");
      return;
    case CHEST:
      // Both sheets are loaded before the popup is created, and its close callback asks the
      // texture cache to drop their textures again.
      SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Images/Images40.plist", "Images/Images40.pvr.ccz");
      SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Images/Images41.plist", "Images/Images41.pvr.ccz");
      if (configId == GOLD_CHEST || configId == SILVER_CHEST) {
        ChestDetailsUI* chest = ChestDetailsUI::create(configId == GOLD_CHEST ? ChestDetailsUI::GOLD : ChestDetailsUI::SILVER);
        if (chest == nullptr) return;
        chest->show();
        chest->m_CloseCallback = [](bool) {
          TextureCache::getInstance()->removeTextureForKey("Images/Images40.pvr.ccz");
          TextureCache::getInstance()->removeTextureForKey("Images/Images41.pvr.ccz");
        };
      }
      return;
    case RENAME_CARD: {
      FriendPromptArgs rename(RENAME_MODE);
      // The prompt gets the stack id as its value, since no other argument tells it which card is
      // being used.
      rename.value = stackId;
      Switchboard::get().social.openPrompt(std::move(rename), nullptr);
      return;
    }
    case REMAKE_STONE:
      dialog = MessageUI::Show(text(row, "description"), "使用", MESSAGEUI_OK_CANCEL, [id](int button, int) {
        if (button != 1) return;
        // The row is looked up again: the dialog may outlive the table row handed in.
        const ItemInfo* held = PropsManager::getItemInfo(id);
        if (held != nullptr) remake(id, PropsManager::getBaseData(held->configId));
      });
      if (dialog != nullptr) dialog->replaceOK("改造")->replaceCancle("取消");
      return;
    case QI_PILL:
      qiPill(stackId, row);
      return;
    case LEARNABLE:
      dialog = MessageUI::Show(text(row, "description"), text(row, "name"), MESSAGEUI_OK_OTHER_CANCEL, [id](int button, int) {
        // Learning sends count 0 with option 0, and the extra button sells exactly one, because
        // this dialog asks for no number.
        if (button == 1) useGoods(id, 0, 0);
        if (button == 2) sellProp(id, 1);
      });
      if (dialog != nullptr) dialog->replaceOK("学习")->replaceCancle("取消")->replaceOther("出售");
      return;
    case ATTRIBUTE_PILL:
      attributePill(stackId, configId, row);
      return;
    case SELL_ONLY:
      dialog = MessageUI::Show(
          text(row, "description"), text(row, "name"), MESSAGEUI_OK_CANCEL,
          [id](int button, int number) {
            if (button == 1) sellProp(id, number);
          },
          true, MESSAGEUI_CHECK_OK, "请输入出售的数量：", count);
      if (dialog != nullptr) dialog->replaceOK("出售")->replaceCancle("取消");
      return;
    case USE_WITH_COUNT:
      dialog = MessageUI::Show(
          text(row, "description"), "使用", MESSAGEUI_OK_CANCEL,
          [id](int button, int number) {
            if (button == 1) useGoods(id, number, 0);
          },
          true, MESSAGEUI_CHECK_OK, kCountHint);
      if (dialog != nullptr) dialog->replaceOK("使用")->replaceCancle("取消");
      return;
    case GUILD_MATERIAL:
      dialog = MessageUI::Show(text(row, "description"), text(row, "name"), MESSAGEUI_OK_CANCEL, [](int button, int) {
        if (button != 1) return;
        // Membership is checked at the press, so the answer is the current one even if the dialog
        // stood open for a while. No current player is treated like no guild.
        const PlayerInfo* player = PlayerManager::getCurrentPlayer();
        if (player == nullptr || player->hasGang == 0) {
          MessageTip::ShowNotice("您还没有帮派！");
          return;
        }
        Switchboard::get().guild.openDonate(1);
      });
      if (dialog != nullptr) dialog->replaceOK("捐献")->replaceCancle("取消");
      return;
    case DESCRIPTION:
    // An effect number that has no case of its own ends here too, so a new kind of prop still
    // shows its text.
    default:
      showDescription(row);
      return;
  }
}

// Offers a daily pill for use or decomposition. Depending on the id, use either opens the pill
// popup at once or first sends a request and waits for the server's code.
void PropActions::dailyPill(long long stackId, int configId, const Dictionary* row, const Page& page) {
  // The uses come as two figures: shown goes into the text, while left decides at the press.
  const PillUseLimits::Uses uses = PillUseLimits::uses(PillUseLimits::DAILY_PILL, configId);
  const std::string body = text(row, "description") + "，此丹药还可服用" + std::to_string(uses.shown) + "次。";
  const long long id = stackId;
  // The callbacks outlive this call, so they hold a copy of the page and not the reference.
  Page owner = page;
  MessageUI* dialog = MessageUI::Show(body, "使用丹药", MESSAGEUI_OK_OTHER_CANCEL, [id, configId, owner](int button, int) {
    if (button == 2) {
      confirmDecompose(id);
      return;
    }
    // Ids past the last usable one stop here without a notice; their dialog still opens and can
    // still lead to decomposition.
    if (button != 1 || configId > PillUseLimits::LAST_USABLE_DAILY) return;
    // Counted again at the press: a counter may have changed while the dialog was open.
    const int64_t left = PillUseLimits::uses(PillUseLimits::DAILY_PILL, configId).left;
    if (left <= 0) {
      MessageTip::ShowNotice("丹药使用次数不足");
      return;
    }
    // Both ends of the group belong to it. These pills are the ones that ask the server first.
    if (configId >= PillUseLimits::GROUP_FIRST && configId <= PillUseLimits::GROUP_LAST) {
      if (!useGoods(id, 0, 0)) return;
      // The pill's own popup follows the server's go-ahead; only a request sent waits for one.
      MessageReciver::registerMsgCodeHandle(MessageCodeHandle(
          PILL_READY_CODE,
          [id, configId, owner] {
            // The answer can arrive after the player has moved to another page. Without this test
            // the pill popup would open over that page; a page that lent no active callback counts
            // as left.
            if (!owner.active || !owner.active()) return;
            Switchboard::get().character.openPill(id, configId);
            if (owner.refresh) owner.refresh();
          },
          std::string(), true));
      return;
    }
    // Pills outside the group send nothing from here. Their popup opens directly, and the page is
    // redrawn only if the popup reports a change.
    if (PopUI* pill = Switchboard::get().character.openPill(id, configId)) {
      auto refresh = owner.refresh;
      pill->m_CloseCallback = [refresh](bool changed) {
        if (changed && refresh) refresh();
      };
    }
  });
  if (dialog != nullptr) dialog->replaceOK("使用")->replaceCancle("取消")->replaceOther("分解");
}

// Works like dailyPill up to the button press, but use is a single request with no popup after it,
// so the page's callbacks are not needed.
void PropActions::attributePill(long long stackId, int configId, const Dictionary* row) {
  const int64_t shown = PillUseLimits::uses(PillUseLimits::ATTRIBUTE_PILL, configId).shown;
  const std::string body = text(row, "description") + "，此属性丹还可服用" + std::to_string(shown) + "次。";
  const long long id = stackId;
  MessageUI* dialog = MessageUI::Show(body, "使用丹药", MESSAGEUI_OK_OTHER_CANCEL, [id, configId](int button, int) {
    if (button == 2) {
      confirmDecompose(id);
      return;
    }
    if (button != 1) return;
    // Counted afresh at the press, since the figure in the text dates from when the dialog opened.
    if (PillUseLimits::uses(PillUseLimits::ATTRIBUTE_PILL, configId).left <= 0) {
      MessageTip::ShowNotice("已达最大使用次数");
      return;
    }
    useGoods(id, 0, 0);
  });
  if (dialog != nullptr) dialog->replaceOK("使用")->replaceCancle("取消")->replaceOther("分解");
}

// One typed number serves two actions: OK sells that many and cancel, relabelled, uses that many.
// This is the reverse of the use dialogs, where OK is the use.
void PropActions::qiPill(long long stackId, const Dictionary* row) {
  const long long id = stackId;
  // Read from the row now, so the callback holds the number and does not depend on the row.
  const int64_t qi = configInt64(row, "number1");
  MessageUI* dialog = MessageUI::Show(
      text(row, "description"), "凝气丹", MESSAGEUI_OK_CANCEL,
      [id, qi](int button, int number) {
        if (button == 1) {
          sellPropWaiting(id, number);
          return;
        }
        if (button != 0) return;
        // Held qi and capacity are fetched at the press, because both may have changed since the
        // dialog opened. Only a use that would spill over gets the second question.
        if (!PillUseLimits::overflows(PillUseLimits::heldQi(), PillUseLimits::qiCapacity(), qi, number)) {
          useGoods(id, number, 0);
          return;
        }
        MessageUI* warn = MessageUI::Show(
            "你的丹田无法容纳如此多的真气，超出的真气将会消散，确定使用吗？", "确认", MESSAGEUI_OK_CANCEL,
            [id](int again, int confirmed) {
              if (again == 1) useGoods(id, confirmed, 0);
            },
            true, MESSAGEUI_CHECK_OK);
        if (warn != nullptr) warn->replaceOK("确定")->replaceCancle("取消");
      },
      true, MESSAGEUI_CHECK_OK_CANCEL);
  if (dialog != nullptr) dialog->replaceOK("出售")->replaceCancle("使用");
}

// Sends the remake only when a piece is worn at the position the stone's "number1" names and that
// piece has no special look yet. Both refusals show a notice and leave the stone unspent.
void PropActions::remake(long long stackId, const Dictionary* row) {
  const int position = configInt(row, "number1");
  const EquipInfo* worn = EquipManager::getEquipInfo(
      [position](const EquipInfo* piece) { return configInt(EquipManager::getBaseData(piece->configId), "position") == position; }, 1);
  if (worn == nullptr) {
    MessageTip::ShowNotice("请先穿戴一件" + EquipManager::getPosiName(position));
    return;
  }
  // Any displayPropId from 1 up blocks the request; 0 lets it through.
  if (worn->displayPropId >= 1) {
    MessageTip::ShowNotice("已经穿戴了特殊武器");
    return;
  }
  useGoods(stackId, 0, 0);
}
