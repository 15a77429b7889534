/*
 * Shows the player's own guild as a full scene: its figures, his own member card, a log and a
 * notice sharing one panel, and the buttons that lead to the other guild screens. init builds
 * empty nodes scaled to the screen height, and the refresh methods fill them from GangManager,
 * GangRights and the player's attributes. While the scene is entered, GangManager::onRefresh and
 * four message handlers drive the updates; onExit takes them away again. Buttons share one touch
 * handler and are told apart by tag, and popups call back through a token that tells whether the
 * scene still lives.
 */
#include "guild/GangScene.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "core/Tool.h"
#include "guild/GangClock.h"
#include "guild/GangCopyListUI.h"
#include "guild/GangDepot.h"
#include "guild/GangListUI.h"
#include "guild/model/GangManager.h"
#include "guild/GangManagerUI.h"
#include "guild/GangMemberUI.h"
#include "guild/model/GangRights.h"
#include "guild/GangScreens.h"
#include "hub/model/ActivityManager.h"
#include "inventory/model/PropsManager.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/ChatMessages.h"
#include "protocol/GangMessages.h"
#include "protocol/PlayerMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/MessageUI.h"
#include "uikit/NodeTool.h"
#include "uikit/SceneBottomBar.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"
#include "uikit/TextInputUI.h"
#include "uikit/PendingRequest.h"

using namespace platform;

namespace {

const char* const kSheet = "Images/Images35.plist";
// These four keys name the message handlers: onEnter registers under them and onExit removes by
// them, so a new key has to be added in both places.
const char* const kQuitKey = "QuitGang";
const char* const kSucceedKey = "GangSceneSucceed";
const char* const kCopyKey = "GangCopyChallenged";
const char* const kFameKey = "GangShowValue";
// kSignedIn is compared with the tag of a success message in onSucceed, and kRecruited is the
// success code the recruit request waits for.
constexpr int kSignedIn = 14;
constexpr int kRecruited = 101;
// For both attributes, a value of 0 puts the badge on the matching button in refreshBadges.
constexpr int kSignAttribute = 61;
constexpr int kCopyAttribute = 140;
constexpr int kDoubleActivity = 10035;
constexpr int kHelpPage = 18;

const Color4B kWhite(255, 255, 255, 255);
const Color4B kLevelOutline(138, 41, 12, 255);

// A level of 0 or less reads the row of level 1, so a guild without a valid level still gets a
// cap.
int membersCap(int level) {
  const Dictionary* row = GangManager::getBaseLevelData(level > 0 ? level : 1);
  return configInt(row, "maxpeople");
}

}  // namespace

GangScene* GangScene::create() { return platform::createWithInit<GangScene>(); }

// The text is cut at each bar, and the pieces at odd places are taken as prop ids: "got |1001|
// today" gives the pieces "got ", "1001" and " today", and the middle one is replaced by the name
// of prop 1001. Pieces at even places are copied as they are, so the bars themselves vanish from
// the result.
std::string GangScene::logText(const std::string& text) {
  const std::vector<std::string> tokens = Tool::splistStr(text, "|");
  std::string out;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (i % 2 == 1) {
      const std::string& token = tokens[i];
      // At most nine digits are let through, so the largest value is 999999999, which fits an int,
      // and stoi cannot throw. An empty token or one with another character skips the lookup.
      const bool number = !token.empty() && token.size() < 10 &&
                          std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
      const Dictionary* prop = number ? PropsManager::getBaseData(std::stoi(token)) : nullptr;
      const std::string name = configText(prop, "name");
      // A token for which no prop was found stays in the text unchanged, so an unknown id shows as
      // its digits.
      out += prop != nullptr ? name : token;
    } else {
      out += tokens[i];
    }
  }
  return out;
}

bool GangScene::init() {
  // The sheet has to be loaded before the nodes are built, because the sprites below are created
  // by frame name.
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kTexture);
  if (!SceneBase::init()) return false;
  const float width = static_cast<float>(GlobalData::ScreenWidth);
  const float height = static_cast<float>(GlobalData::ScreenHeight);
  if (LayerColor* background = LayerColor::create(Color4B(238, 210, 173, 255), width, height)) addChild(background, -1);

  // Without the header sprite the height stays 0 and the layout below still gets a usable scale.
  float headerHeight = 0.0f;
  if (Sprite* header = NodeTool::addSprite("gangTopBg.png", Vec2(0.5f, 1.0f), Vec2(width / 2.0f, height), this)) {
    headerHeight = header->getContentSize().height;
    m_NameLabel = gang_screens::addLabel(NodeTool::kTitleFont, "", Color4B(255, 251, 193, 255), 45, Vec2(0.5f, 0.5f),
                                         Vec2(365, 130), header, Color4B(31, 8, 0, 255), 2);
    m_NumberLabel = gang_screens::addLabel(NodeTool::kTitleFont, "", kWhite, 22, Vec2(0.0f, 0.5f), Vec2(479, 16), header,
                                           Color4B(35, 35, 35, 255), 1);
  }
  m_BottomBar = SceneBottomBar::create(10);
  if (m_BottomBar != nullptr) addChild(m_BottomBar, 10);
  // The layout is drawn for a height of 1280, of which 110 at the bottom and the header at the top
  // are not scaled. With a header of 150, a screen of 1280 gives 1020 / 1020 = 1, and one of 1136
  // gives 876 / 1020, about 0.86. A header of 1170 or more would make the span zero or negative,
  // so the scale then falls back to 1.
  const float span = 1170.0f - headerHeight;
  m_S = span > 0.0f ? (height - 110.0f - headerHeight) / span : 1.0f;

  // The scale has to be known before these calls; refreshCard later reads it from m_S again for
  // the portrait.
  buildInfo(width, m_S);
  buildCard(m_S);
  buildLogPanel(width, m_S);
  buildButtons(width, m_S);
  return true;
}

// Heights and vertical places are multiplied by s, counted from 110 above the screen's bottom,
// while widths and horizontal places stay fixed. At s = 1 the panel reaches from 864 to 1034; at s
// = 0.5 it starts at 487 and is 85 high. The labels start empty and are filled by refreshData,
// which tests each pointer because a label may be missing.
void GangScene::buildInfo(float width, float s) {
  Scale9Sprite* panel = NodeTool::addScale9Sprite("imgBg46.png", Rect(19, 17, 1, 1), Size(660, 170 * s), Vec2(0.5f, 0.0f),
                                                  Vec2(width / 2.0f, 110 + s * 754), this);
  if (panel == nullptr) return;
  NodeTool::addSprite("gangFame.png", Vec2(0.5f, 0.5f), Vec2(101, s * 121), panel);
  m_FameLabel = NodeTool::addLabel(NodeTool::kSystemFont, "", kWhite, 24, Vec2(0.0f, 0.5f), Vec2(139, s * 119), panel);
  NodeTool::addSprite("gangZq.png", Vec2(0.5f, 0.5f), Vec2(301, s * 121), panel);
  m_BannersLabel = NodeTool::addLabel(NodeTool::kSystemFont, "", kWhite, 24, Vec2(0.0f, 0.5f), Vec2(350, s * 119), panel);
  NodeTool::addSprite("friendPeople.png", Vec2(0.5f, 0.5f), Vec2(484, s * 121), panel);
  m_MembersLabel = NodeTool::addLabel(NodeTool::kSystemFont, "", kWhite, 24, Vec2(0.0f, 0.5f), Vec2(520, s * 119), panel);
  m_LevelLabel = gang_screens::addLabel(NodeTool::kTitleFont, "", kWhite, 30, Vec2(0.5f, 0.5f), Vec2(139, s * 41), panel,
                                        kLevelOutline, 1);
  if (Sprite* crown = NodeTool::addSprite("gangZhu.png", Vec2(0.5f, 0.5f), Vec2(389, s * 41), panel)) crown->setScale(0.7f * s);
  m_MasterLabel = gang_screens::addLabel(NodeTool::kTitleFont, "", kWhite, 30, Vec2(0.0f, 0.5f), Vec2(420, s * 41), panel,
                                         kLevelOutline, 1);
}

// The background goes straight onto the scene, while the contents sit in m_Card, a node of its own
// above it. refreshCard finds the parts by tag: 10 is the job icon, 30 the job title, 20 the name,
// 40 the liveness and 50 the contribution. Tag 60 belongs to the portrait, which is added there.
void GangScene::buildCard(float s) {
  NodeTool::addScale9Sprite("imgBg26.png", Rect(25, 25, 1, 1), Size(620, 112 * s), Vec2(0.5f, 0.0f),
                            Vec2(static_cast<float>(GlobalData::ScreenWidth) / 2.0f, 110 + s * 622), this);
  // Created without a parent because the addChild below has to set the drawing order and the tag.
  m_Card = NodeTool::addNode(Size(620, 112 * s), Vec2::ZERO, Vec2(64, 110 + s * 622), nullptr);
  if (m_Card == nullptr) return;
  addChild(m_Card, 1, CARD_TAG);
  if (Sprite* box = NodeTool::addSprite("imgTeamHeadBox.png", Vec2(0.5f, 0.5f), Vec2(50, 56 * s), m_Card)) box->setScale(0.8f * s);
  NodeTool::addSprite("activityBar.png", Vec2(0.0f, 0.5f), Vec2(162, 80 * s), m_Card);
  if (Sprite* icon = NodeTool::addSprite("gangZhu.png", Vec2(0.5f, 0.5f), Vec2(135, 80 * s), m_Card)) {
    icon->setTag(10);
    icon->setScale(0.75f * s);
    // Hidden until refreshCard knows the member's job; job 1 has no icon.
    icon->setVisible(false);
  }
  if (Label* job = gang_screens::addLabel(NodeTool::kTitleFont, "", Color4B(255, 240, 0, 255), 35, Vec2(0.0f, 0.5f),
                                          Vec2(170, 80 * s), m_Card, Color4B(69, 0, 0, 255), 1)) {
    job->setTag(30);
  }
  if (Label* name = gang_screens::addLabel(NodeTool::kSystemFont, "", kWhite, 28, Vec2(0.0f, 0.5f), Vec2(329, 80 * s), m_Card,
                                           kLevelOutline, 1)) {
    name->setTag(20);
  }
  const Color4B brown(135, 51, 26, 255);
  NodeTool::addLabel(NodeTool::kSystemFont, "活跃度:", brown, 22, Vec2(0.0f, 0.5f), Vec2(176, 30 * s), m_Card);
  if (Label* value = NodeTool::addLabel(NodeTool::kSystemFont, "", brown, 18, Vec2(0.0f, 0.5f), Vec2(256, 30 * s), m_Card)) {
    value->setTag(40);
  }
  NodeTool::addLabel(NodeTool::kSystemFont, "贡献:", brown, 22, Vec2(0.0f, 0.5f), Vec2(406, 30 * s), m_Card);
  if (Label* value = NodeTool::addLabel(NodeTool::kSystemFont, "", brown, 18, Vec2(0.0f, 0.5f), Vec2(466, 30 * s), m_Card)) {
    value->setTag(50);
  }
}

// Log and notice lie in the same frame, one over the other, and refreshTabs decides which of them
// is seen. The tabs stand on the frame's upper edge, so their place is worked out from frameTop.
void GangScene::buildLogPanel(float width, float s) {
  const float bottom = 110 + s * 208;
  NodeTool::addScale9Sprite("imgBg26.png", Rect(25, 25, 1, 1), Size(622, 394 * s), Vec2(0.5f, 0.0f), Vec2(width / 2.0f, bottom),
                            this);
  Scale9Sprite* frame = NodeTool::addScale9Sprite("gangBtnChecked.png", Rect(20, 20, 1, 1), Size(622, 389 * s), Vec2(0.5f, 0.0f),
                                                  Vec2(width / 2.0f, bottom), this);
  const float frameTop = bottom + 389 * s;
  const Size tab(311, 49);
  const char* titles[] = {"帮派日志", "帮派公告"};
  for (int i = 0; i < 2; ++i) {
    // Each tab is half the frame's 622 wide, so their centres lie 155.5 to the left and right of
    // the middle and the two meet there.
    const float x = width / 2.0f + (i == 0 ? -tab.width / 2.0f : tab.width / 2.0f);
    // The tag is counted up from LOG_TAB_TAG, so NOTICE_TAB_TAG has to be the next number for the
    // second tab to be recognised.
    ControlButton* button = gang_screens::addButton(this, titles[i], "gangBtnNotChecked.png", tab, Vec2(x, frameTop + tab.height / 2.0f),
                                                    LOG_TAB_TAG + i, 30, this,
                                                    [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); });
    if (button == nullptr) continue;
    if (Scale9Sprite* selected = Scale9Sprite::createWithSpriteFrameName("gangBtnChecked.png")) {
      // The disabled look is the selected look: refreshTabs disables the tab on display, which
      // also keeps it from being touched again.
      button->setBackgroundSpriteForState(selected, Control::State::DISABLED);
    }
    button->setTitleColorForState(Color3B(254, 240, 126), Control::State::NORMAL);
    button->setTitleColorForState(Color3B(255, 223, 5), Control::State::DISABLED);
    m_Buttons.push_back(button);
  }
  if (frame == nullptr) return;
  // The container gets no parent here because the scroll view takes it as its content. refreshLogs
  // later sets its height by the lines it holds.
  m_LogContainer = NodeTool::addNode(Size(580, 307 * s), Vec2::ZERO, Vec2::ZERO, nullptr);
  m_LogView = ScrollView::create(Size(580, 307 * s), m_LogContainer);
  if (m_LogView != nullptr) {
    m_LogView->setDirection(ScrollView::Direction::VERTICAL);
    m_LogView->setPosition(Vec2(21, 41 * s));
    frame->addChild(m_LogView);
  }
  m_NoticeLabel = NodeTool::addLabel(NodeTool::kSystemFont, "", Color4B(125, 12, 0, 255), 22, Vec2::ZERO, Vec2(31, 64 * s), frame);
  if (m_NoticeLabel != nullptr) {
    m_NoticeLabel->setDimensions(560, 258 * s);
    m_NoticeLabel->setAlignment(TextHAlignment::LEFT, TextVAlignment::CENTER);
  }
  m_NoticeHint = NodeTool::addLabel(NodeTool::kSystemFont, "点击编辑帮派公告", Color4B(249, 230, 214, 255), 22, Vec2(0.5f, 0.5f),
                                    Vec2(311, 30 * s), frame);
  if (m_NoticeHint != nullptr) m_NoticeHint->setVisible(false);
  // The button lies over the text area so that a touch on the notice itself opens the editor. Its
  // centre is 41 * s plus about half of the height of 307 * s, which lines it up with the log
  // view.
  ControlButton* edit = gang_screens::addButton(frame, "", "imgHookBox03.png", Size(580, 307 * s), Vec2(311, 41 * s + 153 * s),
                                                NOTICE_EDIT_TAG, 20, this,
                                                [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); });
  if (edit != nullptr) {
    // Fully transparent, so the notice below stays readable. It starts hidden, and refreshTabs
    // shows it to the master on the notice tab.
    edit->setOpacity(0);
    edit->setVisible(false);
    m_Buttons.push_back(edit);
  }
}

// Places eight buttons in two rows of four: the first four 155 * s above the base of 110, the
// others 55 * s above it. The column is i % 4, so button 5 stands in the lower row at -84 from the
// middle. A change in their number has to be carried into the loop's bound and the row test.
void GangScene::buildButtons(float width, float s) {
  const struct {
    const char* title;
    int tag;
  } buttons[] = {{"签 到", SIGN_TAG},    {"仓 库", DEPOT_TAG},    {"成 员", MEMBERS_TAG},    {"帮 助", HELP_TAG},
                 {"帮派副本", COPIES_TAG}, {"天下帮派", LIST_TAG}, {"张榜招募", RECRUIT_TAG}, {"帮 务", AFFAIRS_TAG}};
  const float xs[] = {-255, -84, 84, 255};
  for (int i = 0; i < 8; ++i) {
    const float y = 110 + s * (i < 4 ? 155 : 55);
    ControlButton* button = gang_screens::addButton(this, buttons[i].title, i == 7 ? "jmUpBtn02.png" : "jmUpBtn01.png",
                                                    Size(146, 58), Vec2(width / 2.0f + xs[i % 4], y), buttons[i].tag, 32, this,
                                                    [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); });
    if (button != nullptr) m_Buttons.push_back(button);
  }
}

// Finds a button among those the build methods managed to create, so the result is null for one
// that failed and callers have to test it. m_Buttons holds plain pointers to nodes owned by their
// parents: a button taken out of the scene would have to leave this list too.
ControlButton* GangScene::getButton(int tag) const {
  for (ControlButton* button : m_Buttons) {
    if (button->getTag() == tag) return button;
  }
  return nullptr;
}

void GangScene::refresh() {
  refreshData();
  refreshLogs();
}

// Redraws everything but the log lines, which refreshLogs has to build anew. Without guild data
// the old texts stay. Popups that close and the ResGangShowValueMessage handler use it alone.
void GangScene::refreshData() {
  const GangBean* gang = GangManager::getMyGang();
  if (gang == nullptr) return;
  if (m_NoticeLabel != nullptr) m_NoticeLabel->setString(gang->notice.empty() ? "暂时没有公告" : gang->notice);
  if (m_NameLabel != nullptr) m_NameLabel->setString(gang->name);
  if (m_NumberLabel != nullptr) m_NumberLabel->setString("帮派编号：" + std::to_string(gang->gangNo));
  if (m_FameLabel != nullptr) m_FameLabel->setString(std::to_string(gang->fame));
  if (m_BannersLabel != nullptr) m_BannersLabel->setString(std::to_string(gang->banners));
  if (m_LevelLabel != nullptr) m_LevelLabel->setString(gangLevelName(gang->level));
  if (m_MembersLabel != nullptr) {
    m_MembersLabel->setString(std::to_string(gang->members.size()) + "/" + std::to_string(membersCap(gang->level)));
  }
  if (m_MasterLabel != nullptr) {
    // The first member with the master's job gives the name; if none is found, the label keeps its
    // last text.
    for (const auto& member : gang->members) {
      if (member != nullptr && member->job == static_cast<int8_t>(GangJob::Master)) {
        m_MasterLabel->setString(member->name);
        break;
      }
    }
  }
  refreshCard();
  refreshBadges();
  refreshTabs();
}

void GangScene::refreshCard() {
  Node* card = m_Card;
  const MemberBean* own = GangRights::ownMember();
  if (card == nullptr || own == nullptr) return;
  // The portrait is made anew on each refresh, so the one before it is removed first to keep a
  // single node under tag 60.
  if (Node* portrait = card->getChildByTag(60)) portrait->removeFromParent();
  if (Sprite* portrait = NodeTool::addSprite(gang_screens::portraitFrame(own->actorType), Vec2(0.5f, 0.5f), Vec2(50, 56 * m_S), card)) {
    portrait->setTag(60);
    portrait->setScale(0.8f * m_S);
  }
  if (auto* icon = card->getChildByTag<Sprite*>(10)) {
    icon->setVisible(own->job > 1);
    if (own->job > 1 && !gangJobIcon(own->job).empty()) {
      // The frame is looked up before it is set: if the cache does not have it, the icon keeps the
      // picture it had.
      if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(gangJobIcon(own->job))) icon->setSpriteFrame(frame);
    }
  }
  if (auto* job = card->getChildByTag<Label*>(30)) job->setString(gangJobTitle(own->job));
  if (auto* name = card->getChildByTag<Label*>(20)) name->setString(own->name);
  if (auto* liveness = card->getChildByTag<Label*>(40)) liveness->setString(std::to_string(own->liveness));
  if (auto* contribution = card->getChildByTag<Label*>(50)) contribution->setString(std::to_string(own->contribution));
}

// Adds marks but takes none away: onSucceed removes the badge from the sign button, and the
// attribute handler in onEnter removes the one from the copies button. The method runs on each
// data refresh, so it looks for an existing child by tag before it adds another.
void GangScene::refreshBadges() {
  if (ControlButton* sign = getButton(SIGN_TAG)) {
    if (PlayerManager::getAttribute(kSignAttribute) == 0 && sign->getChildByTag(BADGE_TAG) == nullptr) {
      if (Sprite* badge = NodeTool::addSprite("imgMainBoo.png", Vec2(0.5f, 0.5f), Vec2(137, 50), sign)) badge->setTag(BADGE_TAG);
    }
    if (ActivityManager::getActivity(kDoubleActivity) != nullptr && sign->getChildByTag(DOUBLE_TAG) == nullptr) {
      if (Sprite* twice = Sprite::createWithSpriteFrameName("imgActivityDouble.png")) {
        twice->setPosition(Vec2(125, 50));
        twice->setRotation(15.0f);
        sign->addChild(twice, 10, DOUBLE_TAG);
      }
    }
  }
  if (ControlButton* copies = getButton(COPIES_TAG)) {
    if (PlayerManager::getAttribute(kCopyAttribute) == 0 && copies->getChildByTag(BADGE_TAG) == nullptr) {
      if (Sprite* badge = NodeTool::addSprite("imgMainBoo.png", Vec2(0.5f, 0.5f), Vec2(137, 50), copies)) badge->setTag(BADGE_TAG);
    }
  }
}

// Works in two passes, since the top of the first line depends on the height of them all. The
// first pass creates the labels and adds up their heights plus 20 each; the second places them
// downwards. Two lines of 26 and 52 make 46 + 72 = 118; in a container 307 high their tops lie at
// 307 and 261.
void GangScene::refreshLogs() {
  const GangBean* gang = GangManager::getMyGang();
  if (m_LogContainer == nullptr || gang == nullptr) return;
  m_LogContainer->removeAllChildren();
  std::vector<Label*> lines;
  float total = 0.0f;
  for (const auto& entry : gang->logs) {
    if (entry == nullptr) continue;
    Label* line = NodeTool::addLabel(NodeTool::kSystemFont, logText(entry->text), Color4B(125, 12, 0, 255), 22, Vec2(0.5f, 1.0f),
                                     Vec2::ZERO, m_LogContainer);
    if (line == nullptr) continue;
    // A fixed width of 550 with height 0 lets the text wrap and the label grow. It must be set
    // before the height is read, or the sum would count unwrapped lines.
    line->setDimensions(550, 0);
    lines.push_back(line);
    total += line->getContentSize().height + 20.0f;
  }
  const Size size = m_LogContainer->getContentSize();
  // A short log keeps the container's height, so its lines start at the top of the view and not at
  // the bottom.
  const float height = std::max(size.height, total);
  m_LogContainer->setContentSize(Size(size.width, height));
  if (m_LogView != nullptr) m_LogView->setContainerSize(Size(size.width, height));
  float top = height;
  for (Label* line : lines) {
    // The labels are anchored at their top edge, so this is where the line begins and the next one
    // starts below its height and the gap of 20.
    line->setPosition(Vec2(size.width / 2.0f, top));
    top -= line->getContentSize().height + 20.0f;
  }
}

// m_Tab is 0 for the log and 1 for the notice. The tab on display is the one that is disabled, and
// the contents of the other are hidden.
void GangScene::refreshTabs() {
  if (ControlButton* log = getButton(LOG_TAB_TAG)) log->setEnabled(m_Tab != 0);
  if (ControlButton* notice = getButton(NOTICE_TAB_TAG)) notice->setEnabled(m_Tab != 1);
  if (m_LogContainer != nullptr) m_LogContainer->setVisible(m_Tab == 0);
  if (m_LogView != nullptr) m_LogView->setVisible(m_Tab == 0);
  if (m_NoticeLabel != nullptr) m_NoticeLabel->setVisible(m_Tab == 1);
  // The edit button and the hint need both the notice tab and the master's rights. The rights are
  // read anew on each call, so a change of master shows at the next refresh.
  const bool editable = m_Tab == 1 && GangRights::isMaster();
  if (ControlButton* edit = getButton(NOTICE_EDIT_TAG)) {
    edit->setVisible(editable);
    edit->setEnabled(editable);
  }
  if (m_NoticeHint != nullptr) m_NoticeHint->setVisible(editable);
}

void GangScene::onBtnTouch(Ref* sender, Control::EventType) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  // The popups are this scene's children: their callbacks must not hold it, or neither would go.
  std::weak_ptr<const char> alive = getAliveToken();
  // This plain pointer may be used only after the token has been tested, since a popup can call
  // back when the scene is already gone.
  GangScene* self = this;
  // The flag is ignored: the member list and the notice editor redraw the scene whenever they
  // close, while the affairs popup wraps this and asks for a change first.
  auto redraw = [alive, self](bool) {
    if (!alive.expired()) self->refreshData();
  };
  switch (button->getTag()) {
    case SIGN_TAG:
      // Nothing waits for this request here; its success comes in as a message with the tag
      // kSignedIn, and onSucceed then removes the badge.
      PendingRequest::sendWithoutWait(std::make_unique<ReqMySignMessage>());
      break;
    case DEPOT_TAG:
      if (GangDepot* depot = GangDepot::create()) depot->show();
      break;
    case MEMBERS_TAG:
      if (GangMemberUI* members = GangMemberUI::create()) {
        members->show();
        members->m_CloseCallback = redraw;
      }
      break;
    case HELP_TAG:
      Switchboard::get().hub.openHelp(kHelpPage);
      break;
    case COPIES_TAG:
      if (GangCopyListUI* copies = GangCopyListUI::create()) copies->show();
      break;
    case LIST_TAG:
      if (GangListUI* list = GangListUI::create()) list->show();
      break;
    case RECRUIT_TAG:
      recruit();
      break;
    case AFFAIRS_TAG:
      if (GangManagerUI* affairs = GangManagerUI::create()) {
        affairs->show();
        affairs->m_CloseCallback = [redraw](bool changed) {
          if (changed) redraw(true);
        };
      }
      break;
    case NOTICE_EDIT_TAG:
      // Asked again at the touch, because the rights may have changed since refreshTabs last
      // showed the button.
      if (!GangRights::isMaster()) break;
      if (TextInputUI* editor = TextInputUI::create(TextInputUI::MODE_GANG_NOTICE, nullptr)) {
        editor->show();
        editor->m_CloseCallback = redraw;
      }
      break;
    case LOG_TAB_TAG:
      m_Tab = 0;
      refreshTabs();
      break;
    case NOTICE_TAB_TAG:
      m_Tab = 1;
      refreshTabs();
      break;
    default:
      break;
  }
}

// Asks for confirmation first and makes its checks in the callback, so job and time are judged at
// the moment the player agrees. The callback holds the token and a plain pointer, and gives up if
// the scene has gone by then.
void GangScene::recruit() {
  const std::string text = "首次发布招募信息后，本帮的知名度将提升" + std::to_string(GangManager::m_recruitFameAdd) +
                           "，将不再隐秘，不能偷袭其他帮派，确认发布吗？";
  std::weak_ptr<const char> alive = getAliveToken();
  GangScene* self = this;
  MessageUI::Show(text, "张榜招募", MESSAGEUI_OK_CANCEL, [alive, self](int code, int) {
    if (code != 1 || alive.expired()) return;
    // Jobs up to 3 are turned away, the same bound as for the sneak attack on another guild's
    // card.
    if (GangRights::myJob() <= 3) {
      MessageTip::ShowNotice("一帮之主才能发布招募！");
      return;
    }
    // The distance to the last post is counted in whole seconds: with the ten seconds named in the
    // notice, a post at 1000 blocks another at 1009 and allows one at 1010.
    const int64_t now = GangClock::nowSeconds();
    // 0 means no post yet.
    if (GangManager::m_recruitTime != 0 && now - GangManager::m_recruitTime < RECRUIT_SPACING_SECONDS) {
      MessageTip::ShowNotice("发布招募信息需间隔十秒！");
      return;
    }
    // The callback captures nothing, so it does not depend on the scene when the answer comes.
    const bool sent = self->m_Recruit.send(std::make_unique<ReqGangRecruitMessage>(), AwaitedAnswer().success(kRecruited),
                                           [](PendingRequest::Outcome outcome, Message*) {
                                             if (outcome == PendingRequest::Outcome::Answered) MessageTip::ShowNotice("成功发布张榜招募");
                                           });
    // The time is noted when the request has gone out, not when it is answered, so a second try is
    // held back even while the first is still waiting. A request that was not sent leaves the old
    // time in place. The value lives in GangManager and therefore outlasts this scene.
    if (sent) GangManager::m_recruitTime = static_cast<int32_t>(now);
  });
}

// Success messages for other actions arrive here as well, so the tag decides; without kSignedIn
// nothing is changed.
void GangScene::onSucceed(Message* message) {
  const auto* success = dynamic_cast<const ResSucceedMessage*>(message);
  if (success == nullptr) return;
  if (success->tag == kSignedIn) {
    if (ControlButton* sign = getButton(SIGN_TAG)) sign->removeChildByTag(BADGE_TAG);
  }
}

void GangScene::redrawFromStores() { refresh(); }

void GangScene::onEnter() {
  SceneBase::onEnter();
  // The hook is a single slot that captures this scene, so onExit has to clear it.
  GangManager::onRefresh = [this] { refresh(); };
  // Leaving the guild ends the scene: when leavesGuild recognises the message, the hub is opened.
  // The callback needs nothing from the scene it is about to replace.
  registerMsgHandle(MessageHandle(ResAttbuteUpMessage::_ID, [](Message* message) {
    if (gang_screens::leavesGuild(message)) Switchboard::get().hub.openHub(0, SceneChange::crossFade());
  }, kQuitKey));
  registerMsgHandle(MessageHandle(ResSucceedMessage::_ID, [this](Message* message) { onSucceed(message); }, kSucceedKey));
  // The badge goes as soon as a message for this attribute comes in; the value it carries is not
  // looked at.
  registerMsgHandle(MessageHandle(ResAttbuteMessage::_ID, [this](Message* message) {
    const auto* attribute = dynamic_cast<const ResAttbuteMessage*>(message);
    if (attribute == nullptr || attribute->attrId != kCopyAttribute) return;
    if (ControlButton* copies = getButton(COPIES_TAG)) copies->removeChildByTag(BADGE_TAG);
  }, kCopyKey));
  // The message's contents are not read: the figures are drawn from GangManager, so the store has
  // to hold the new values before this handler runs.
  registerMsgHandle(MessageHandle(ResGangShowValueMessage::_ID, [this](Message*) { refreshData(); }, kFameKey));
}

// Undoes what onEnter set up. The texture is dropped from the cache as well; the next GangScene
// asks for the sheet again in its init.
void GangScene::onExit() {
  TextureCache::getInstance()->removeTextureForKey(kTexture);
  for (const char* key : {kQuitKey, kSucceedKey, kCopyKey, kFameKey}) removeMsgHandle(key);
  SceneBase::onExit();
  // Without this the store would go on calling a lambda that captures a scene no longer on display
  // and perhaps already destroyed.
  GangManager::onRefresh = nullptr;
}
