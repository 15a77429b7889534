/*
 * Keeps the convention's state and swaps in the page that fits it. onEnter() asks for the state,
 * and each answer goes through onReciveMsg(), which updates m_State, starts or stops the poll and,
 * if something changed, calls refreshData() to build the page pageFor() picks. A page asks for
 * another one through its callback, which leads through onPageAsks() to switchToLayer(). Both
 * routes build from m_State and use removePage() and addPage(), so m_Page is the one page on the
 * scene.
 */
#include "events/MartialConventionScene.h"

#include <memory>

#include "core/GlobalData.h"
#include "events/MartialCommon.h"
#include "events/MartialInfo.h"
#include "events/MartialLayerElimination.h"
#include "events/MartialLayerPreselection.h"
#include "events/MartialLayerSignUp.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scheduler.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "protocol/ArenaMessages.h"
#include "uikit/NodeTool.h"
#include "uikit/SceneBottomBar.h"
#include "uikit/SoundHelper.h"
#include "uikit/WaitProgress.h"

using namespace platform;

namespace {
// Paths without an extension: init() adds .plist and .pvr.ccz to load each sheet, and the
// destructor rebuilds the same .pvr.ccz name to drop its texture.
const char* const kSheets[] = {"Images/Images9", "Images/Images30", "Images/Images31", "Images/Images34", "Images/Images59"};
}  // namespace

const char* const MartialConventionScene::kPollKey = "MartialConventionScene.tickState";

MartialConventionScene* MartialConventionScene::create() { return platform::createWithInit<MartialConventionScene>(); }

MartialConventionScene::~MartialConventionScene() {
  for (const char* sheet : kSheets) TextureCache::getInstance()->removeTextureForKey(std::string(sheet) + ".pvr.ccz");
}

// The bytes are compared as unsigned, so the 255 that init() stores through int8_t as -1 reads as
// 255 again. Open sign-up or a missing season is tested first and wins over the rest. Once sign-up
// is closed, the entry status decides: a player who is not qualified or whose group was cancelled
// stays on the sign-up page, and the others get the preselection.
LAYER_TYPE MartialConventionScene::pageFor(const WulinStateInfo& info) {
  const auto state = static_cast<uint8_t>(info.WulinState);
  const auto entry = static_cast<uint8_t>(info.WulinEntryStatus);
  if (state == WULIN_SIGN_UP_OPEN || entry == WULIN_ENTRY_NO_SEASON_YET) return LAYER_SIGN_UP;
  if (state == WULIN_SIGN_UP_CLOSED) {
    return entry == WULIN_ENTRY_NOT_QUALIFIED || entry == WULIN_ENTRY_GROUP_CANCELLED ? LAYER_SIGN_UP : LAYER_PRESELECTION;
  }
  // Depends on the numeric order of the states. The knock-out state itself also gives the
  // preselection page, since the bracket is opened only when a page asks for it.
  if (state <= WULIN_KNOCK_OUT) return LAYER_PRESELECTION;
  return LAYER_NONE;
}

bool MartialConventionScene::init() {
  for (const char* sheet : kSheets) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(sheet) + ".plist", std::string(sheet) + ".pvr.ccz");
  }
  if (!SceneBase::init()) return false;
  // A fresh scene starts from the state the last one saw; the entry status no answer can repeat
  // makes the first answer always count as a change.
  m_State.WulinState = static_cast<int8_t>(GlobalData::getInstance()->m_WulinState);
  m_State.WulinEntryStatus = static_cast<int8_t>(255);
  m_Scale = martial::layoutScale();
  const float width = static_cast<float>(GlobalData::ScreenWidth);
  const float height = static_cast<float>(GlobalData::ScreenHeight);

  if (Sprite* background = NodeTool::addSprite("fightMap.png", Vec2(0.5f, 0), Vec2(width / 2, 110), this)) {
    background->setScale(1.28f * m_Scale);
  }
  NodeTool::addLayerColor(Color4B(126, 69, 28, 127), width, 1090 * m_Scale, Vec2(0, 110), this);
  if (Sprite* plate = NodeTool::addSprite("DH_titleback.png", Vec2(0.5f, 0.5f), Vec2(width / 2, 1065 * m_Scale + 110), this)) {
    plate->setScale(0.85f);
  }
  if (Sprite* title = NodeTool::addSprite("conferenceTheme.png", Vec2(0.5f, 0.5f), Vec2(width / 2, 1065 * m_Scale + 110), this)) {
    title->setScale(0.75f);
  }
  // This lines up with the title: the height equals 110 + 1170 * scale, so taking off 105 * scale
  // gives the title's 110 + 1065 * scale. At a height of 1280 both are at 1175.
  if (ControlButton* help = NodeTool::addBtn(nullptr, "imgBtnHelper.png", Size(59, 57), Vec2(0.5f, 0.5f),
                                             Vec2(650, height - 105 * m_Scale), this)) {
    help->setScaleX(1.3f);
    help->setScaleY(1.26f);
    help->setTag(HELP_TAG);
    help->addTargetWithActionForControlEvents(
        this, [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); }, Control::EventType::TOUCH_UP_INSIDE);
  }
  m_BottomBar = SceneBottomBar::create(10);
  if (m_BottomBar != nullptr) {
    m_BottomBar->setPosition(Vec2(0, 0));
    addChild(m_BottomBar, SceneBottomBar::Z_ORDER);
  }
  return true;
}

void MartialConventionScene::onReciveMsg(Message* message) {
  auto* answer = dynamic_cast<ResWuLinStateMessage*>(message);
  if (answer == nullptr) return;
  const WulinStateInfo fresh = WulinStateInfo::fromMessage(*answer);
  bool changed = false;
  if (fresh.WulinState != m_State.WulinState) {
    // A new season starts unsigned.
    if (m_State.WulinState == WULIN_KNOCK_OUT && fresh.WulinState == WULIN_SIGN_UP_OPEN) setWulinApplied(false);
    // The shared copy is updated too, because init() of the next scene starts from it.
    m_State.WulinState = fresh.WulinState;
    GlobalData::getInstance()->m_WulinState = static_cast<uint8_t>(fresh.WulinState);
    changed = true;
  }
  if (fresh.WulinEntryStatus != m_State.WulinEntryStatus) changed = true;
  if (fresh.WulinRankGroup != m_State.WulinRankGroup) changed = true;
  if (fresh.WulinFinalGroup != m_State.WulinFinalGroup) changed = true;
  // Replaced only after the comparisons, which need the old values, and before refreshData(),
  // which builds from the new ones.
  m_State = fresh;
  // Tested on every state answer, changed or not, so that the first answer after coming back to
  // the scene restarts the poll that onExit() stopped. In the knock-out state the poll ends, and
  // from then on the scene asks again only when it is entered.
  if (m_State.WulinState != WULIN_KNOCK_OUT && !m_Polling) {
    schedule([this](float dt) { tickState(dt); }, POLL_INTERVAL, Scheduler::REPEAT_FOREVER, POLL_INTERVAL, kPollKey);
    m_Polling = true;
  } else if (m_State.WulinState == WULIN_KNOCK_OUT && m_Polling) {
    unschedule(kPollKey);
    m_Polling = false;
  }
  if (changed) refreshData();
}

void MartialConventionScene::tickState(float) {
  m_Poll.send(std::make_unique<ReqWuLinStateMessage>(), AwaitedAnswer().answer(ResWuLinStateMessage::_ID));
}

void MartialConventionScene::removePage() {
  if (m_Page == nullptr) return;
  // Off the scene first: the page's handlers go before the next page registers its own.
  Node* page = m_Page;
  // Cleared before the removal, so code that runs while the page leaves finds no current page.
  m_Page = nullptr;
  page->removeFromParent();
}

void MartialConventionScene::addPage(Node* page, int z) {
  if (page == nullptr) return;
  m_Page = page;
  addChild(page, z);
}

void MartialConventionScene::refreshData() {
  // m_State is already up to date at this point, so a page the bracket asks for later is still
  // built from the latest answer.
  if (m_LayerType == LAYER_ELIMINATION) return;
  removePage();
  const LAYER_TYPE kind = pageFor(m_State);
  if (kind == LAYER_SIGN_UP) {
    m_LayerType = LAYER_SIGN_UP;
    MartialLayerSignUp* page = MartialLayerSignUp::create(m_State.WulinState, m_State.WulinEntryStatus, m_State.WulinRankGroup,
                                                          m_State.WulinFinalGroup);
    if (page != nullptr) {
      // Set before addPage(), so the page can already call back when it comes on the scene.
      page->m_Callback = [this](LAYER_TYPE layer, FINAL_TYPE group, bool review) { onPageAsks(layer, group, review); };
      addPage(page, 0);
    }
  } else if (kind == LAYER_PRESELECTION) {
    m_LayerType = LAYER_PRESELECTION;
    buildPreselection();
  }
}

void MartialConventionScene::buildPreselection() {
  MartialLayerPreselection* page = MartialLayerPreselection::create(m_State.WulinState, m_State.WulinEntryStatus,
                                                                    m_State.WulinRankGroup, m_State.WulinFinalGroup);
  if (page == nullptr) return;
  // The preselection can only lead to the bracket, so its callback passes just the group; the
  // layer and the review flag are fixed here.
  page->m_Callback = [this](FINAL_TYPE group) { onPageAsks(LAYER_ELIMINATION, group, false); };
  addPage(page, 0);
}

// The request is stored in the members first because switchToLayer() takes no arguments and reads
// its choice from them.
void MartialConventionScene::onPageAsks(LAYER_TYPE layer, FINAL_TYPE group, bool review) {
  m_LayerType = layer;
  m_FinalType = group;
  m_Review = review;
  switchToLayer();
}

void MartialConventionScene::switchToLayer() {
  removePage();
  if (m_LayerType == LAYER_PRESELECTION) {
    buildPreselection();
  } else if (m_LayerType == LAYER_ELIMINATION) {
    MartialLayerElimination* page = MartialLayerElimination::create(m_State.WulinState, m_State.WulinFinalGroup, m_FinalType, m_Review);
    if (page == nullptr) return;
    // The bracket gets the same callback as the sign-up page, so it can ask for another bracket or
    // for the preselection.
    page->m_Callback = [this](LAYER_TYPE layer, FINAL_TYPE group, bool review) { onPageAsks(layer, group, review); };
    addPage(page, BRACKET_Z);
  }
}

void MartialConventionScene::onBtnTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr || button->getTag() != HELP_TAG) return;
  SoundHelper::playBtnEffect();
  if (MartialInfo* info = MartialInfo::create()) info->show();
}

void MartialConventionScene::onEnter() {
  SceneBase::onEnter();
  m_Entry.send(std::make_unique<ReqWuLinStateMessage>(), AwaitedAnswer().answer(ResWuLinStateMessage::_ID));
}

void MartialConventionScene::onEnterTransitionDidFinish() {
  SceneBase::onEnterTransitionDidFinish();
  // The spinner goes on this scene, not on the cross-fade that brings it in.
  m_Entry.showSpinner();
}

void MartialConventionScene::onExit() {
  SceneBase::onExit();
  if (m_Polling) unschedule(kPollKey);
  // The flag has to fall with the timer; left true, it would keep onReciveMsg() from scheduling
  // the poll after the next entry.
  m_Polling = false;
}
