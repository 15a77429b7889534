#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/data/Dictionary.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/PageView.h"
#include "uikit/SceneBase.h"
#include "uikit/PendingRequest.h"

namespace platform {
class ControlButton;
class EditBox;
class Node;
class Ref;
class Sprite;
}  // namespace platform

// Actor creation for an account without a character: the eight character types as pages with a
// column of head buttons, a random hero name, the name check and the creation request. The two
// global answers it registers act only while it is on screen and go when it leaves.
class CreateActorScene : public SceneBase {
 public:
  static constexpr int TYPE_COUNT = 8;
  static constexpr int START_TAG = 10;
  static constexpr int DICE_TAG = 20;
  static constexpr int NAME_TAKEN_CODE = 10202;
  static constexpr size_t MAX_NAME_UNITS = 5;

  enum class NameCheck { Ok, Illegal, TooLong };

  static CreateActorScene* create();
  bool init() override;

  void creatUI();
  // A random family name followed by a random given name into the name box.
  void changeName();
  // The start button: checks the type and the name, then asks the server to create the actor.
  void presentPlayerNameID();
  void pageViewEvent(platform::Ref* sender, platform::PageView::EventType event);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onExit() override;
  ShellKind getShellKind() const override { return ShellKind::ActorCreation; }

  // A name is acceptable when the text tool takes it (no banned word, no space) and it is made
  // of ASCII letters and digits and the ideographs U+4E00 to U+9FFF only; it is too long at 6 or
  // more UTF-16 units.
  static NameCheck checkName(const std::string& name);
  // The head-button position of a type (1 to 8) on the root.
  static platform::Vec2 headPosition(int type);
  // The role sheet textures; every one but the current player's type goes when the scene leaves.
  static std::string roleSheetTexture(int type);

  int32_t getSelectedType() const { return m_SelectedType; }
  platform::EditBox* getNameBox() const { return m_NameBox; }
  platform::PageView* getPageView() const { return m_PageView; }
  platform::Node* getRoot() const { return m_Root; }
  platform::ControlButton* getHeadButton(int index) const;
  platform::Sprite* getSelectRing() const { return m_SelectRing; }

  CreateActorScene() = default;

 private:
  void registerAnswers();
  void removeAnswers();
  void onCreateError(Message* message);
  void onPlayerRecord(Message* message);
  bool answersApply() const;

  int32_t m_SelectedType = 0;
  platform::EditBox* m_NameBox = nullptr;    // child of the root
  platform::PageView* m_PageView = nullptr;  // child of the root
  platform::Node* m_Root = nullptr;          // child
  std::array<platform::ControlButton*, TYPE_COUNT> m_HeadButtons{};  // children of the root
  platform::Sprite* m_SelectRing = nullptr;  // child of the root
  platform::RefPtr<platform::Dictionary> m_FirstNames;
  platform::RefPtr<platform::Dictionary> m_LastNames;
  bool m_AnswersRegistered = false;
  // Set once the answer changed the scene, so that a repeated record changes nothing more.
  bool m_Leaving = false;
  PendingRequest m_Create;
};
