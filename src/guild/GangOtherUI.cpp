/*
 * Builds the popup for a guild known by its id, asks the server for that guild's card when the
 * popup is entered, and fills the labels once the card arrives. init lays out empty labels and
 * hidden slots under names and tags, and refresh finds them again by the same names and tags, so a
 * change to one needs the same change in the other. onCard stores a clone of the answer in m_Card,
 * which refresh and the member list read. Join and sneak attack work from the guild id alone and
 * go out through their own pending requests.
 */
#include "guild/GangOtherUI.h"

#include <algorithm>

#include "battle/model/BattleManager.h"
#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "guild/model/GangManager.h"
#include "guild/GangOtherMemberUI.h"
#include "guild/model/GangRights.h"
#include "guild/GangScene.h"
#include "guild/GangScreens.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/BattleMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/GangMessages.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/MessageUI.h"
#include "uikit/NodeTool.h"
#include "uikit/SceneBase.h"
#include "uikit/PendingRequest.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {
const Color4B kWhite(255, 255, 255, 255);
const Color4B kPale(255, 234, 204, 255);

}  // namespace

GangOtherUI::GangOtherUI() = default;
GangOtherUI::~GangOtherUI() = default;

GangOtherUI* GangOtherUI::create(int64_t gangId) { return platform::createWithInit<GangOtherUI>(gangId); }

Node* GangOtherUI::getBackground() { return centredBoard("imgPopupBoard1.png"); }

// The result points into the given members, so it may be used only while they live and the list is
// unchanged. Null entries are skipped. Jobs 1, 2, 4, 3, 2 come out as 4, 3, 2, 2, and the stable
// sort leaves the two of job 2 in the order they were given.
std::vector<const MemberBean*> GangOtherUI::leaders(const std::vector<std::unique_ptr<MemberBean>>& members) {
  std::vector<const MemberBean*> sorted;
  for (const auto& member : members) {
    if (member != nullptr && member->job != static_cast<int8_t>(GangJob::Member)) sorted.push_back(member.get());
  }
  std::stable_sort(sorted.begin(), sorted.end(), [](const MemberBean* a, const MemberBean* b) { return a->job > b->job; });
  // The cut comes after the sort, so that the lowest jobs drop out: of six leaders, the last two
  // in sorted order are lost.
  if (sorted.size() > SLOTS) sorted.resize(SLOTS);
  return sorted;
}

// The first check that fails decides the text, so their order matters: own guild and fame, then
// job, silver and a running battle. askSneak calls it once the player has confirmed, so it judges
// the state at that moment and not at the time the dialog opened.
std::string GangOtherUI::sneakRefusal() {
  const GangBean* own = GangManager::getMyGang();
  // Fame equal to the limit is already refused; a guild counts as hidden strictly below it.
  if (own == nullptr || own->fame >= GangManager::m_minFameSneakAttack) return "非隐秘帮派不能发动偷袭！";
  // Jobs up to 3 are refused, so a job of 4 or more is needed here.
  if (GangRights::myJob() <= 3) return "帮主才能发动偷袭！";
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  // values[0] is held against the 1000000 silver the dialog announces as 100万; exactly that amount
  // is enough, one less is refused.
  if (player == nullptr || player->values[0] < SNEAK_SILVER) return "银两不足";
  if (BattleManager::isBusy()) return "请等待当前战斗结束再执行此操作！";
  return std::string();
}

// The id is stored first because onEnter, the join request and the sneak attack read it. No guild
// data is needed here: the texts stay empty until refresh runs with a card.
bool GangOtherUI::init(int64_t gangId) {
  m_GangId = gangId;
  if (!PopUI::init()) return false;
  m_Content = gang_screens::addContent(this);
  if (m_Content == nullptr) return false;
  const float centre = m_Size.width / 2.0f;
  const float top = m_Size.height;
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  if (Sprite* header = NodeTool::addSprite("activityTitleBg.png", Vec2(0.5f, 0.5f), Vec2(centre, top - 50), m_Content)) {
    const Size& size = header->getContentSize();
    if (Label* name = gang_screens::addLabel(NodeTool::kTitleFont, "", Color4B(255, 250, 150, 255), 36, Vec2(0.5f, 0.5f),
                                             Vec2(size.width / 2.0f, size.height / 2.0f), header, Color4B(84, 22, 0, 255), 2)) {
      // refresh looks the label up by this name; the same holds for the other named labels below.
      name->setName("gangName");
    }
  }
  if (ControlButton* close = createControlButton("imgBtnClose.png", nullptr, nullptr, this, handler, Size(57, 55), true, CLOSE_TAG,
                                                 1.0f, 1.0f)) {
    close->setPosition(Vec2(m_Size.width - 37, top - 42));
    m_Content->addChild(close);
  }
  if (Node* info = NodeTool::addScale9Sprite("imgBg46.png", Rect(19, 17, 1, 1), Size(629, 170), Vec2(0.5f, 0.0f), Vec2(centre, 693),
                                             m_Content)) {
    NodeTool::addSprite("gangFame.png", Vec2(0.5f, 0.5f), Vec2(101, 121), info);
    if (Label* fame = NodeTool::addLabel(NodeTool::kSystemFont, "", kWhite, 24, Vec2(0.0f, 0.5f), Vec2(139, 119), info)) fame->setName("gangFame");
    NodeTool::addSprite("friendPeople.png", Vec2(0.5f, 0.5f), Vec2(434, 121), info);
    if (Label* count = NodeTool::addLabel(NodeTool::kSystemFont, "", kWhite, 24, Vec2(0.0f, 0.5f), Vec2(470, 121), info)) count->setName("memberNum");
    NodeTool::addLabel(NodeTool::kTitleFont, "等级：", kPale, 26, Vec2(0.0f, 0.5f), Vec2(58, 46), info);
    if (Label* level = NodeTool::addLabel(NodeTool::kTitleFont, "", kPale, 26, Vec2(0.0f, 0.5f), Vec2(138, 46), info)) level->setName("gangLevel");
    NodeTool::addLabel(NodeTool::kTitleFont, "编号：", kPale, 26, Vec2(0.0f, 0.5f), Vec2(354, 46), info);
    if (Label* number = NodeTool::addLabel(NodeTool::kTitleFont, "", kPale, 26, Vec2(0.0f, 0.5f), Vec2(434, 46), info)) number->setName("gangNo");
  }
  if (Node* panel = NodeTool::addScale9Sprite("imgBg26.png", Rect(25, 25, 1, 1), Size(643, 455), Vec2(0.5f, 0.0f), Vec2(centre, 200),
                                              m_Content)) {
    for (int i = 0; i < SLOTS; ++i) {
      // The slots go down in steps of 110: their centres stand at 348, 238, 128 and 18. With a
      // height of 100 each, 10 units stay free between two slots.
      Node* slot = NodeTool::addNode(Size(620, 100), Vec2(0.0f, 0.5f), Vec2(12, 548 - 110 * i - 200), panel);
      if (slot == nullptr) continue;
      // The tag carries the slot's place. The one with SLOT_TAG_BASE itself also serves getSlot as
      // the mark by which it recognises the panel.
      slot->setTag(SLOT_TAG_BASE + i);
      slot->setVisible(false);
      if (Sprite* box = NodeTool::addSprite("imgTeamHeadBox.png", Vec2(0.5f, 0.5f), Vec2(60, 50), slot)) box->setScale(0.8f);
      NodeTool::addSprite("activityBar.png", Vec2(0.0f, 0.5f), Vec2(150, 65), slot);
      if (Sprite* icon = NodeTool::addSprite("gangZhu.png", Vec2(0.5f, 0.5f), Vec2(130, 65), slot)) icon->setTag(10);
      // The tags are what refresh uses to fill the slot: 30 takes the job title, 20 the name, 50
      // the level and 40 the fighting power. Tag 10 is the job icon, and 60 is kept for the
      // portrait that refresh adds.
      const struct {
        int tag;
        Vec2 at;
        int size;
      } labels[] = {{30, {165, 65}, 30}, {20, {300, 65}, 26}, {50, {165, 25}, 22}, {40, {300, 25}, 22}};
      for (const auto& l : labels) {
        if (Label* label = NodeTool::addLabel(NodeTool::kTitleFont, "", kWhite, l.size, Vec2(0.0f, 0.5f), l.at, slot)) label->setTag(l.tag);
      }
    }
  }
  const struct {
    const char* title;
    int tag;
    float x;
  } buttons[] = {{"成员", MEMBERS_TAG, 135}, {"加入", JOIN_TAG, 349}, {"偷袭", SNEAK_TAG, 562}};
  for (const auto& b : buttons) {
    gang_screens::addButton(m_Content, b.title, "jmUpBtn01.png", Size(146, 58), Vec2(b.x, 113), b.tag, 30, this, handler);
  }
  return true;
}

// The panel is not kept in a field: it is found as the child of m_Content that holds the first
// slot. The result is null before the content exists, for an index outside 0 to 3, or when that
// first slot could not be made, so callers have to test it.
Node* GangOtherUI::getSlot(int index) const {
  if (m_Content == nullptr || index < 0 || index >= SLOTS) return nullptr;
  Node* panel = nullptr;
  for (Node* child : m_Content->getChildren()) {
    if (child->getChildByTag(SLOT_TAG_BASE) != nullptr) panel = child;
  }
  return panel != nullptr ? panel->getChildByTag(SLOT_TAG_BASE + index) : nullptr;
}

void GangOtherUI::refresh() {
  if (m_Card == nullptr || m_Content == nullptr) return;
  // Searches the children of m_Content and one level below them, which covers the header and the
  // info panel; a label nested deeper would not be found. An unknown name leaves found null, the
  // cast then yields null as well, and nothing is written.
  auto setText = [this](const std::string& name, const std::string& text) {
    for (Node* child : m_Content->getChildren()) {
      Node* found = child->getName() == name ? child : nullptr;
      for (Node* inner : child->getChildren()) {
        if (inner->getName() == name) found = inner;
      }
      if (auto* label = dynamic_cast<Label*>(found)) label->setString(text);
    }
  };
  setText("gangName", m_Card->name);
  setText("gangFame", std::to_string(m_Card->fame));
  const int cap = configInt(GangManager::getBaseLevelData(m_Card->level), "maxpeople");
  setText("memberNum", std::to_string(m_Card->members.size()) + "/" + std::to_string(cap));
  setText("gangLevel", std::to_string(m_Card->level));
  setText("gangNo", std::to_string(m_Card->gangNo));
  // The slots are hidden first because a new card may have fewer leaders than the last one: going
  // from four to two would otherwise leave two old rows in view.
  for (int i = 0; i < SLOTS; ++i) {
    if (Node* slot = getSlot(i)) {
      slot->setVisible(false);
      if (Node* icon = slot->getChildByTag(10)) icon->setVisible(false);
    }
  }
  const std::vector<const MemberBean*> shown = leaders(m_Card->members);
  for (size_t i = 0; i < shown.size(); ++i) {
    Node* slot = getSlot(static_cast<int>(i));
    if (slot == nullptr) continue;
    const MemberBean& member = *shown[i];
    slot->setVisible(true);
    // Jobs 2 to 4 get an icon and a title. leaders lets through whatever differs from job 1, so a
    // job outside that range still shows its row, with the icon hidden and the title empty.
    const bool titled = member.job >= 2 && member.job <= 4;
    if (auto* icon = slot->getChildByTag<Sprite*>(10)) {
      icon->setVisible(titled);
      if (titled) icon->setSpriteFrame(gangJobIcon(member.job));
    }
    if (auto* title = slot->getChildByTag<Label*>(30)) title->setString(titled ? gangJobTitle(member.job) : "");
    if (auto* name = slot->getChildByTag<Label*>(20)) name->setString(member.name);
    if (auto* level = slot->getChildByTag<Label*>(50)) level->setString(std::to_string(member.level) + "级");
    if (auto* power = slot->getChildByTag<Label*>(40)) power->setString("战力：" + std::to_string(member.fightPower));
    // refresh can run again with a newer card, so the old portrait has to go before the next one
    // takes tag 60; otherwise they would pile up in the slot.
    if (Node* old = slot->getChildByTag(60)) old->removeFromParent();
    if (Sprite* portrait = NodeTool::addSprite(gang_screens::portraitFrame(member.actorType), Vec2(0.5f, 0.5f), Vec2(60, 50), slot)) {
      portrait->setTag(60);
      portrait->setScale(0.8f);
    }
  }
}

// Tests membership and the daily limit before the dialog opens, and leaves the other conditions to
// sneakRefusal after the confirmation. If the own guild's data is not there yet, the dialog still
// opens and sneakRefusal then refuses.
void GangOtherUI::askSneak() {
  if (!GangRights::inGuild()) {
    MessageTip::ShowNotice("您还没有加入任何帮派！");
    return;
  }
  const GangBean* own = GangManager::getMyGang();
  if (own != nullptr && own->sneakedToday != 0) {
    MessageUI::Show("兄台你过分了，怎么又来了，每个帮派每日只能发动一次偷袭，明日再来吧！", "偷袭", MESSAGEUI_OK);
    return;
  }
  const std::string text = "只有隐秘帮派（知名度低于" + std::to_string(GangManager::m_minFameSneakAttack) +
                           "）的帮主才能发起偷袭，发动偷袭需要100万银两，偷袭成功后有几率将目标帮派仓库中的物资转移到本帮仓库中，且帮派知名度+15，确认偷袭吗？";
  const int64_t target = m_GangId;
  // The dialog's callback holds a reference to this popup, so m_Sneak still exists when the player
  // confirms, even if the card was closed in the meantime.
  RefPtr<GangOtherUI> self(this);
  MessageUI::Show(text, "偷袭", MESSAGEUI_OK_CANCEL, [self, target](int code, int) {
    // Code 1 is the confirmation; another code ends here without a request.
    if (code != 1) return;
    const std::string refusal = sneakRefusal();
    if (!refusal.empty()) {
      MessageTip::ShowNotice(refusal);
      return;
    }
    auto request = std::make_unique<ReqSneakGangMessage>();
    request->kind = 1;
    request->gangId = target;
    gang_screens::sendBattle(self->m_Sneak, std::move(request), ResSneakGangResultMessage::_ID);
  });
}

void GangOtherUI::onBtnTouch(Ref* sender, Control::EventType) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  switch (button->getTag()) {
    case CLOSE_TAG:
      closeLayer();
      break;
    case MEMBERS_TAG:
      // Until the card has come there are no members to show. The list popup clones what it gets,
      // so a later card may replace m_Card while it is open.
      if (m_Card == nullptr) break;
      if (GangOtherMemberUI* members = GangOtherMemberUI::create(m_Card->members)) members->show();
      break;
    case JOIN_TAG:
      if (GangRights::inGuild()) {
        MessageTip::ShowNotice("您已经加入了其他帮派");
      } else {
        auto request = std::make_unique<ReqEnterGangMessage>();
        request->gangId = m_GangId;
        // Joined after the card closed, the player still goes to his new guild.
        m_Join.send(std::move(request), AwaitedAnswer().success(JOINED_CODE), {},
                    SceneBase::lastingOnScene([](SceneBase&, PendingRequest::Outcome outcome, Message*) {
                      // An outcome other than Answered changes nothing. The callback captures
                      // nothing of this popup and must stay that way, as the popup may be gone
                      // when it runs.
                      if (outcome != PendingRequest::Outcome::Answered) return;
                      MessageTip::ShowNotice("成功加入");
                      gang_screens::changeScene(GangScene::create());
                    }));
      }
      break;
    case SNEAK_TAG:
      askSneak();
      break;
    default:
      break;
  }
}

// A message of another type or one without a guild leaves the last card on display. The guild is
// cloned so that m_Card does not depend on the message's lifetime.
void GangOtherUI::onCard(Message* message) {
  const auto* answer = dynamic_cast<const ResOtherGnagBeanMessage*>(message);
  if (answer == nullptr || answer->gang == nullptr) return;
  m_Card = answer->gang->clone();
  refresh();
}

// The handler is registered before the request goes out, so that it is in place when the answer
// comes. m_CardRequest has no callback of its own: it tracks the waiting, while onCard takes the
// data.
void GangOtherUI::onEnter() {
  PopUI::onEnter();
  auto request = std::make_unique<ReqOtherGnagBeanMessage>();
  request->gangId = m_GangId;
  registerMsgHandle(MessageHandle(ResOtherGnagBeanMessage::_ID, [this](Message* m) { onCard(m); }, uniqueKey("getOtherGang")));
  m_CardRequest.send(std::move(request), AwaitedAnswer().answer(ResOtherGnagBeanMessage::_ID));
}
