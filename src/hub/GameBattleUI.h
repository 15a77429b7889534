#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hub/model/BattleUIType.h"
#include "platform/engine/Layer.h"
#include "platform/labels/RichText.h"
#include "platform/widgets/Control.h"

struct ResMsgMessage;
class Message;
class BattleBoseInfoUI;

namespace platform {
class ControlButton;
class EditBox;
class EventListenerTouchOneByOne;
class Label;
class Sprite;
}  // namespace platform

// The lower battle panel: the battle log or one of three chat channels, the map plate, the two
// team plates of a guild fight, the boss panel, the button bar and the chat input row.
// BattleViews keeps one for a whole login and every in-game scene takes it in when it comes on
// screen (the battle scene in sight, the others out of sight), so its lines and the channel last
// shown survive changes of screen.
//
// Lines stack down from the top of their area, 5 apart; a line that overflows its area scrolls
// the oldest lines out whole.
class GameBattleUI : public platform::Layer {
 public:
  static constexpr int PRIVATE_TAG = 10;  // battle-log mode: copy map
  static constexpr int GANG_TAG = 20;     // battle-log mode: auto-play settings
  static constexpr int WORLD_TAG = 30;    // battle-log mode: quick battle
  static constexpr int MODE_TAG = 40;     // world chat / battle log
  static constexpr int SPEAK_TAG = 50;
  static constexpr int INPUT_TAG = 60;
  static constexpr int MAX_CHAT_UNITS = 20;   // UTF-16 code units
  static constexpr int WORLD_INTERVAL = 10;   // seconds between two world lines
  static constexpr float LINE_WIDTH = 650.0f;
  static constexpr float LINE_GAP = 5.0f;
  static constexpr float LINE_X = 35.0f;  // puts the 650-wide line in the middle of the panel

  PLATFORM_CREATE_FUNC(GameBattleUI)
  bool init() override;
  void onEnter() override;

  // One line in the battle-log area; an empty list does nothing.
  void addBattleLog(const std::vector<platform::RichElementText*>& pieces);
  // One line in a chat area: 3 private, 1 world, anything else the guild area. Empty lists do
  // nothing.
  void addMsg(const std::vector<platform::RichElementText*>& pieces, BattleUIType channel);
  // A chat line from the server; the message stays the caller's.
  void ReciveChatMsg(ResMsgMessage* message);

  void setMapName(const std::string& text);
  // Kept until refreshGangInfo draws them.
  void setGangName(const std::string& left, const std::string& right);
  // Both counts 0 or more: the plates show "name:count" when both names are set; a negative
  // count hides both plates.
  void refreshGangInfo(int leftCount, int rightCount);
  void refreshData();
  void resetBossChallenge();

  void setLayType(BattleUIType type);
  BattleUIType getLayType() const { return m_LayType; }
  // 1, 2, 3: that chat channel; anything else the battle log.
  void switchUI(BattleUIType type);
  void updateButtons();
  void changeTalkBox();
  // The height of a one-line block in the panel's font.
  int getLogTxtHeightNum() const;
  void onButtonClick(platform::Ref* sender, platform::Control::EventType event);

  // The chat-switch line after the settings popup changed it: into the private, guild and world
  // areas.
  void showChatSwitchLine(bool chatClosed);

  // UTF-16 code units of a UTF-8 text.
  static int utf16Units(const std::string& text);
  // Monotonic seconds for the world-chat interval (steadySeconds unless a test replaces it).
  static std::function<int()> clockSeconds;
  static int steadySeconds();

  // The lines an area shows now, oldest first.
  const std::vector<platform::RichText*>& getLines(BattleUIType area) const;
  int getUsedHeight(BattleUIType area) const;
  platform::Layer* getArea(BattleUIType area) const;
  bool isChatMode() const { return m_ChatMode; }
  bool isTalkRowShown() const { return m_ShowTalk; }
  platform::EditBox* getInputBox() const { return m_InputBox; }
  platform::Node* getButtonBar() const { return m_ButtonBar; }
  platform::Node* getTalkRow() const { return m_TalkRow; }
  platform::Label* getMapNameLabel() const { return m_MapName; }
  platform::Label* getLeftTeamLabel() const { return m_LeftTeam; }
  platform::Label* getRightTeamLabel() const { return m_RightTeam; }
  BattleBoseInfoUI* getBossPanel() const { return m_BossPanel; }

 private:
  static size_t areaIndex(BattleUIType area);
  static bool playerInGuild();
  void appendLine(size_t area, const std::vector<platform::RichElementText*>& pieces);
  void buildButtonBar();
  void buildTalkRow();
  void buildAreas();
  platform::ControlButton* makeBarButton(int tag, const char* frame, const char* title, float x);
  void setBarButton(int tag, const char* frame, const std::string& title, const platform::Color4B& outline);
  void sendChat();
  // Sends or destroys; false (with a tip) when the link refused it.
  bool sendLine(std::unique_ptr<Message> request);
  void openPicker();
  bool chatTouchHits(const platform::Vec2& world) const;
  bool chatClosed() const;

  BattleBoseInfoUI* m_BossPanel = nullptr;  // child
  bool m_ShowTalk = false;
  std::string m_LeftGangName;
  std::string m_RightGangName;
  platform::Label* m_MapName = nullptr;
  platform::Label* m_LeftTeam = nullptr;
  platform::Label* m_RightTeam = nullptr;
  platform::Sprite* m_LeftPlate = nullptr;
  platform::Sprite* m_RightPlate = nullptr;
  platform::EditBox* m_InputBox = nullptr;
  bool m_ChatMode = false;
  BattleUIType m_LayType = BATTLE_UI_LOG;
  platform::Layer* m_ButtonBar = nullptr;
  platform::Node* m_TalkRow = nullptr;
  platform::Sprite* m_ChatBg = nullptr;
  platform::Sprite* m_LogBg = nullptr;
  std::array<platform::Layer*, 4> m_Areas{};
  std::array<std::vector<platform::RichText*>, 4> m_Lines;
  std::array<int, 4> m_Used{};
  platform::EventListenerTouchOneByOne* m_TouchListener = nullptr;  // held by the dispatcher
};
