#pragma once

#include "events/model/WulinStateInfo.h"
#include "platform/widgets/ControlButton.h"
#include "uikit/PendingRequest.h"
#include "uikit/SceneBase.h"

namespace platform {
class Node;
}

// The martial-convention scene. It asks for the convention state when it comes on screen and
// every 120 s after that, and shows one page: the sign-up page, the preselection page or the
// knock-out bracket; the help button opens the rules.
//
// A page is always taken off the scene before the next one is built, so the leaving page has
// removed its handlers before the next one registers its own. State answers never replace the
// bracket: the bracket changes only when a page asks for another one.
class MartialConventionScene : public SceneBase {
 public:
  static constexpr float POLL_INTERVAL = 120.0f;
  static constexpr int HELP_TAG = 10;
  static constexpr int BRACKET_Z = 1;
  static const char* const kPollKey;

  static MartialConventionScene* create();
  bool init() override;

  // The page the state bytes call for; LAYER_NONE when they call for none.
  static LAYER_TYPE pageFor(const WulinStateInfo& state);

  void tickState(float dt);
  void refreshData();
  void switchToLayer();
  void onReciveMsg(Message* message) override;
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  const WulinStateInfo& getState() const { return m_State; }
  LAYER_TYPE getLayerType() const { return m_LayerType; }
  FINAL_TYPE getFinalType() const { return m_FinalType; }
  bool isReview() const { return m_Review; }
  bool isPolling() const { return m_Polling; }
  platform::Node* getPage() const { return m_Page; }

 protected:
  ~MartialConventionScene() override;

 private:
  void removePage();
  void addPage(platform::Node* page, int z);
  void buildPreselection();
  void onPageAsks(LAYER_TYPE layer, FINAL_TYPE group, bool review);

  WulinStateInfo m_State;
  LAYER_TYPE m_LayerType = LAYER_NONE;
  FINAL_TYPE m_FinalType = FINAL_NONE;
  bool m_Review = false;
  platform::Node* m_Page = nullptr;  // a child of the scene while set
  bool m_Polling = false;
  // The state asked on entry (its spinner goes up once the cross-fade is over) and by the poll.
  PendingRequest m_Entry{nullptr, false};
  PendingRequest m_Poll;
  float m_Scale = 1.0f;
};
