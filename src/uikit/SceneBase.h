#pragma once

#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "net/GameMsgRecver.h"
#include "net/RequestTracker.h"
#include "protocol/Message.h"
#include "platform/engine/Scene.h"
#include "uikit/ScreenId.h"

namespace platform {
class Event;
class EventListenerKeyboard;
class Node;
struct Vec2;
}  // namespace platform

class MessageTip;
class SceneBottomBar;

// The base of every full-screen scene. While on screen it is the current message receiver
// (MessageReciver::Reciver), and it queues the floating tips: at most one new tip every 0.2 s,
// each pushing the tips already shown up by 90.
//
// Scene entry runs, in order: onEnterBeforeReceiver(), the receiver switch, the engine scene's
// onEnter (children enter and find this scene as receiver), onEnterAfterChildren(), then
// m_IsRunning = true. Subclasses put the scene-wide entry reactions in those two hooks and call
// the base version.
//
// Listen, then ask; redraw on arrival: a scene asks for what it shows through `listenThenAsk`
// (never a bare send in `init`, whose answer could reach the scene still fading out) and draws
// what its stores hold in `redrawFromStores`, which runs on every entry once it is the receiver,
// so an answer that came during the transition shows. For example:
//   bool GangScene::init() { ...; listenThenAsk(MessageHandle(ResX::_ID, [this](Message*) {
//       redrawFromStores(); }, "GangScene.x"), std::make_unique<ReqX>()); }
//   void GangScene::redrawFromStores() { ...draw from GangManager... }
class SceneBase : public platform::Scene, public GameMsgRecver {
 public:
  static constexpr int TIP_Z_ORDER = 50000;
  static constexpr float TIP_INTERVAL = 0.2f;
  static constexpr float TIP_RISE = 90.0f;

  bool init() override;
  void onEnter() override;
  void onExit() override;
  // Leaves the persistent battle views out of the clean-up, so that a plain replace (no
  // transition) keeps their actions and timers for the next scene.
  void cleanup() override;

  // The scene's message hook; nothing in the base.
  void onReciveMsg(Message* message) override;

  void addMessageTip(MessageTip* tip);
  void removeMessageTip(MessageTip* tip);
  void updateMessageTip(float dt);

  // Whether MessageTip::Show may put tips on this scene (the loading and server-selection scenes
  // say no).
  virtual bool acceptsMessageTips() const { return true; }
  // Run when the wait spinner times out on this scene, before the spinner leaves; nothing here.
  virtual void onWaitProgressTimeout() {}

  // Registers `handle` on this scene now and sends `request` once the scene is the receiver: at
  // once when it is, otherwise on entry right after it became it. False when the link refused a
  // send made at once (the handler stays; it hears nothing).
  bool listenThenAsk(const MessageHandle& handle, std::unique_ptr<Message> request);
  // Draws the scene from the stores; run on every entry after the children came on screen and
  // before the requests of listenThenAsk go. Nothing here.
  virtual void redrawFromStores() {}

  // What must outlive the popup that asked for it (a switch to a battle, to another scene) lives
  // on the scene: wrapped by this and handed to PendingRequest::send as its lasting effect, it
  // runs on the request's outcome while the scene on screen now still exists, whether or not
  // the popup is still there.
  using SceneEffect = std::function<void(SceneBase& scene, RequestTracker::Outcome, Message*)>;
  static RequestTracker::Done lastingOnScene(SceneEffect effect);

  // Expires when the scene is destroyed: callbacks that may outlive the scene (link callbacks,
  // popup registrations) hold this instead of the scene.
  std::weak_ptr<const char> getAliveToken() const { return m_Alive; }

  // The shell's own scenes, which the entry steps and the back key treat apart; feature scenes
  // say what they are through screenId().
  enum class ShellKind { None, Loading, SelectServer, ActorCreation, NewbiePlot };
  virtual ShellKind getShellKind() const { return ShellKind::None; }

  // What the scene is, for the UI kit and the widgets every scene holds; Other here.
  virtual ScreenId screenId() const { return ScreenId::Other; }
  // The id of any scene: Other for null and for a scene that is no SceneBase.
  static ScreenId screenIdOf(const platform::Node* scene);

  // Hooks of the lower battle panel, which every scene holds (off screen but in the battle scene):
  // a press on one of its buttons; its copy-map button in log mode; the chat layout it is to show
  // (0 battle log, 1 world, 2 guild, 3 private chat); a private line the player has not seen. Each
  // does nothing here: only the scenes that show the panel, or a chat badge, react.
  virtual void onBattlePanelPress() {}
  virtual void onBattlePanelCopyMap() {}
  virtual void setChatLay(int /*type*/) {}
  virtual void onUnseenPrivateChat() {}

  // Builders of the scenes the reactions change to: LoadingScene::create(false) and
  // SelectServerScene::create(false), installed by the shell; without one the change is skipped.
  static std::function<platform::Scene*()> LoadingSceneFactory;
  static std::function<platform::Scene*()> SelectServerSceneFactory;
  // Leaves the application through the Java side (the back key with nothing left to close);
  // installed by the shell.
  static std::function<void()> ExitApplication;

  // The scene-wide reactions installed on entry; public so the link and tests can reach them.
  void onConnectionClosed();
  void onReconnectFailed();
  void onBackKey(int keyCode, platform::Event* event);
  void onPlayerUpgrade();

  const std::list<MessageTip*>& getPendingTips() const { return m_PendingTips; }
  const std::vector<MessageTip*>& getShownTips() const { return m_ShownTips; }
  bool isSceneRunning() const { return m_IsRunning; }

  SceneBottomBar* m_BottomBar = nullptr;
  bool m_EnableBackKey = true;
  bool m_LinkLost = false;
  bool m_SuppressLinkBox = false;

 protected:
  SceneBase() = default;
  ~SceneBase() override;

  // A link callback of this scene: the link calls it on its own threads, and `reaction` runs on
  // the main thread while the scene exists. It goes through the link's engine poster, which never
  // makes a director and drops the work once the engine has gone.
  std::function<void()> postedWhileAlive(std::function<void()> reaction) const;

  // Entry steps that come before this scene becomes the receiver.
  virtual void onEnterBeforeReceiver() {}
  // Entry steps after the children have entered, before the scene counts as running.
  virtual void onEnterAfterChildren() {}
  // Whether the scene takes the persistent battle views in itself; otherwise every entry parks
  // them off screen on it.
  virtual bool takesBattleViewsIn() const { return false; }

  // The reactions to a level-up (onPlayerUpgrade) that a scene may put its own in place of. They
  // run after the level-up layer and the bottom bar's kung-fu badge; the guides only when no
  // guide and no popup is up. The base guides the player to a bottom-bar button (or does nothing)
  // for every scene that overrides none.
  // Always: the features that open at `level` (the hub lights their entries).
  virtual void onFeaturesOpenAt(int /*level*/) {}
  // Level 5, its button just badged: the kung-fu guide, once.
  virtual void guideKongfuOnLevelUp(platform::Node* kongfuButton);
  // Level 7: the elite copies; level 9: the quick battle (both on the fight button).
  virtual void guideEliteOnLevelUp(platform::Node* fightButton);
  virtual void guideQuickBattleOnLevelUp(platform::Node* fightButton);
  // Level 8: the bright summit; level 11: teams (both on the home button).
  virtual void guideSummitOnLevelUp(platform::Node* homeButton);
  virtual void guideTeamOnLevelUp(platform::Node* homeButton);
  // Level 12: the spring-turn lottery; level 18: the luck draw. Nothing here.
  virtual void guideSpringTurnOnLevelUp() {}
  virtual void guideLuckDrawOnLevelUp() {}
  // Level 20, always: the guild opens (the hub badges its entry). Nothing here.
  virtual void badgeGuildOnLevelUp() {}
  // The badge of a level-up on a button (tag SceneBottomBar::BADGE_TAG), unless it has one.
  static void addLevelUpBadge(platform::Node* button, const platform::Vec2& at);

  bool m_IsRunning = false;

 private:
  // The game's entry steps around the receiver switch.
  void enterBeforeReceiver();
  void enterAfterChildren();
  void parkBattleViews();
  void installLinkCallbacks();

  platform::EventListenerKeyboard* m_BackKeyListener = nullptr;  // held by the dispatcher
  std::list<MessageTip*> m_PendingTips;  // each holds one reference
  std::vector<MessageTip*> m_ShownTips;  // children of the scene, oldest first
  std::shared_ptr<const char> m_Alive = std::make_shared<const char>(0);
  std::vector<std::unique_ptr<Message>> m_AskOnEntry;
};
