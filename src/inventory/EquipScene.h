#pragma once

#include "uikit/SceneBase.h"

namespace platform {
class Label;
class Node;
class Ref;
}  // namespace platform

class ActorEquipsUI;

// The equipment page: the player's badge, the worn-equipment panel, and below it HP, MP and
// twelve attributes with a button to the attribute details. The bottom bar stands at index 2.
class EquipScene : public SceneBase {
 public:
  static constexpr int MORE_TAG = 20;
  static constexpr int VALUE_TAG_BASE = 10000;  // + AttributeId
  static constexpr const char* HANDLER_KEY = "EquipScene";

  static EquipScene* create();
  bool init() override;

  void refreshAttributes();
  void onBtnTouch(platform::Ref* sender, int event);

  void onExit() override;
  ScreenId screenId() const override { return ScreenId::Equip; }

  ActorEquipsUI* getEquipsPanel() const { return m_Equips; }
  platform::Node* getAttributePanel() const { return m_Attributes; }
  platform::Label* getHpLabel() const { return m_Hp; }
  platform::Label* getMpLabel() const { return m_Mp; }

 protected:
  void onEnterAfterChildren() override;

 private:
  void buildBadge();
  void buildAttributes();

  ActorEquipsUI* m_Equips = nullptr;    // child
  platform::Node* m_Attributes = nullptr;  // child
  platform::Label* m_Hp = nullptr;
  platform::Label* m_Mp = nullptr;
};
