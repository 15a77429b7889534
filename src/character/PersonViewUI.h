#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "protocol/BackpackMessages.h"
#include "protocol/KungfuMessages.h"
#include "protocol/PlayerMessages.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

namespace platform {
class EventListenerTouchOneByOne;
class Label;
}  // namespace platform

// Another player's profile: name plate with level, name and titles; the full-body picture with
// the ten equipment slots, the token, the gem and meridian-through buttons and the fight power;
// the kung-fu view with four martial and four jianghu slots; a fold-out sheet of combat
// attributes; and private chat, team invitation, message, friend request and spar.
//
// The popup owns a copy of the player's message and copies of the equipment and token the
// server sends after it; the popups it opens get copies of their own, so nothing points into
// this one once it has closed.
class PersonViewUI : public PopUI {
 public:
  static constexpr int GEM_TAG = 5;
  static constexpr int THROUGH_TAG = 10;
  static constexpr int SWITCH_TAG = 17;
  static constexpr int CHAT_TAG = 20;
  static constexpr int TEAM_TAG = 30;
  static constexpr int MESSAGE_TAG = 40;
  static constexpr int FRIEND_TAG = 50;
  static constexpr int SPAR_TAG = 60;
  static constexpr int SHEET_TAG = 70;
  static constexpr int SLOT_BUTTON_BASE = 10000;  // + position
  static constexpr int SLOT_FRAME_BASE = 11000;   // + position
  static constexpr int TOKEN_POSITION = 10;
  static constexpr int KUNGFU_FRAME_BASE = 100000;  // + slot 0..7
  static constexpr int KUNGFU_LABEL_BASE = 110000;  // + slot 0..7
  static constexpr int SHEET_VALUE_BASE = 1000;     // + AttributeId
  static constexpr int FRIEND_CODE = 46;
  static constexpr int SELF_KUNGFU_FIRST = 131000;
  static constexpr float FRIEND_COOLDOWN = 2.0f;

  // Copies `message`; null when it is missing or building fails.
  static PersonViewUI* create(const ResOtherPlayerMessage* message);
  bool init(const ResOtherPlayerMessage* message);

  void onEnter() override;
  void onExit() override;
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  // The first attribute with `id` (low 32 bits), 0 when absent.
  int32_t getAttributeValue(int16_t id) const;
  // The plate's title line: "[name]" per title, "[-id-]" for an id the table lacks.
  static std::string titleLine(const std::vector<int32_t>& ids);
  // A kung-fu slot's label: the row's name, or for a self-created kung fu the given name and its
  // level (id modulo 10, plus one) with "级".
  static std::string kungfuLabel(int32_t id, const std::string& rowName, const std::string& selfName);

  void onOtherEquip(const ResOtherEquipMessage* message);
  void onOtherToken(const ResOtherWearTokenMessage* message);
  void onOtherKungfu(const ResOtherKungfuMessage* message);

  const OtherPlayerInfo* getInfo() const { return m_Message != nullptr ? m_Message->player.get() : nullptr; }
  int getShownView() const { return m_ShowType; }
  bool isSheetShown() const;
  platform::Node* getEquipView() const { return m_EquipView; }
  platform::Node* getKungfuView() const { return m_KungfuView; }
  platform::Node* getSheet() const { return m_Sheet; }
  platform::Label* getNameLine() const { return m_NameLine; }
  platform::Label* getTitleLine() const { return m_TitleLine; }
  const EquipInfo* getEquipAt(int position) const;
  const TokenInfo* getToken() const { return m_Token.get(); }

 protected:
  ~PersonViewUI() override;
  platform::Size getSize() override { return platform::Size(679.0f, 1040.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  void loadSheets();
  void unloadSheets();
  void buildPlate();
  void buildEquipView();
  void buildKungfuView();
  void buildSheet();
  void buildButtons();
  void fillAttributes();
  void showSheet();
  void onChat();
  void onTeam();
  void onSpar();
  void onFightLog();
  bool ownProfile() const;
  std::vector<std::unique_ptr<EquipInfo>> copyGemList() const;
  std::vector<std::string> sheetNames() const;

  std::unique_ptr<ResOtherPlayerMessage> m_Message;
  std::map<int, std::unique_ptr<EquipInfo>> m_Equips;  // by slot position
  std::vector<std::unique_ptr<EquipInfo>> m_GemList;
  std::unique_ptr<TokenInfo> m_Token;
  int m_ShowType = 1;  // 1 equipment, 2 kung fu
  bool m_LoadedTypeSheet = false;
  platform::Node* m_EquipView = nullptr;   // child
  platform::Node* m_KungfuView = nullptr;  // child
  platform::Node* m_Sheet = nullptr;       // child
  platform::Node* m_GemButton = nullptr;   // in the equipment view
  platform::Label* m_HpLabel = nullptr;
  platform::Label* m_MpLabel = nullptr;
  platform::Label* m_PowerLabel = nullptr;
  platform::Label* m_NameLine = nullptr;
  platform::Label* m_TitleLine = nullptr;
  platform::ControlButton* m_SwitchButton = nullptr;
  platform::ControlButton* m_FriendButton = nullptr;
  platform::EventListenerTouchOneByOne* m_TouchListener = nullptr;  // held by the dispatcher
  // The spar waits for its battle (the popup's handler plays it) or its refusal.
  PendingRequest m_Spar{this};
};
