#pragma once

#include <memory>
#include <string>

#include "platform/engine/Layer.h"

class CustomButton;
class GameMsgRecver;

namespace platform {
class Sprite;
}

// The six-button navigation bar at the bottom of every in-game scene, with its badges (tag 5 on
// a button), the kung-fu button's level gate and the full-qi badge. Index values: 0 hub, 1 battle,
// 2 equipment, 3 backpack, 4 kung-fu, 5 task, 6 team and contest scenes, 10 any other scene.
//
// While on screen (with an index of 0 or more) it owns the badge hooks of the equipment and task
// stores, and takes them back off when it leaves.
class SceneBottomBar : public platform::Layer {
 public:
  static constexpr const char* NAME = "bottomBarName";
  static constexpr int Z_ORDER = 100;
  static constexpr float HEIGHT = 110.0f;
  static constexpr int STRIP_TAG = 10;
  static constexpr int BADGE_TAG = 5;
  static constexpr int HOME_TAG = 10;
  static constexpr int FIGHT_TAG = 20;
  static constexpr int EQUIP_TAG = 30;
  static constexpr int BACKPACK_TAG = 40;
  static constexpr int KONGFU_TAG = 50;
  static constexpr int TASK_TAG = 60;
  static constexpr const char* QI_HANDLER_KEY = "ZhuRuZhenQijian";

  static SceneBottomBar* create(int index);
  bool init(int index);

  void setCurrentIndex(int index);
  int getCurrentIndex() const { return m_CurrentIndex; }
  void RefreshTip();

  void onEnter() override;
  void onExit() override;

  platform::Node* getStrip() const;
  // The button of an index (0 to 5), or null.
  CustomButton* getButton(int index) const;
  platform::Sprite* getSelectSprite() const { return m_SelectSprite; }

  CustomButton* m_HomeButton = nullptr;
  CustomButton* m_FightButton = nullptr;
  CustomButton* m_BackpackButton = nullptr;
  CustomButton* m_KongfuButton = nullptr;

 protected:
  ~SceneBottomBar() override;

 private:
  void onButton(int index, CustomButton* button);
  void openKongfu();
  void refreshQiBadge();

  int32_t m_CurrentIndex = 0;
  platform::Sprite* m_SelectSprite = nullptr;  // child of the strip
  // The receiver the qi handler went to, while it may still exist.
  GameMsgRecver* m_QiReceiver = nullptr;
  std::weak_ptr<const char> m_QiReceiverAlive;
  bool m_OwnsHooks = false;
};
