#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/ControlButton.h"
#include "uikit/PendingRequest.h"
#include "uikit/TabLayer.h"

class Message;

namespace platform {
class Event;
class EventListener;
class EventListenerTouchOneByOne;
class Label;
class Node;
class Touch;
}  // namespace platform

struct KungfuInfo;
class SkillSprite;
class UsedSkillSprite;

// What the two kung-fu pages share: the touch protocol between their kung-fu icons and their
// four battle slots, and the upgrade badge. A kung-fu icon that shows a learned record, is not
// to be studied and is not worn is dragged by a copy floating on the scene; dropped on an open
// slot it sends the wear request. A touch that begins on a filled slot takes its kung-fu off. A
// touch that travels less than 10 points is a tap: on a learned icon it opens the upgrade popup,
// on others the page's own rule.
//
// The page keeps ids only (in the icons and slots); the records are looked up when a touch acts.
// Its handlers go under keys of its own and are removed when it leaves the screen, and a copy
// still floating then is taken off the scene with it.
class KongfuTabLayer : public TabLayer {
 public:
  static constexpr float TAKE_RADIUS = 46.0f;
  static constexpr float TAP_TRAVEL = 10.0f;
  static constexpr float HOVER_RADIUS = 70.0f;
  static constexpr float DRAG_DROP = 90.0f;
  static constexpr int DRAG_Z_ORDER = 9999;
  static constexpr int DRAG_TAG = 9999;
  static constexpr int SLOTS = 4;
  static const platform::Color3B HOVER_COLOR;   // (0, 255, 0)
  static const platform::Color3B CHANGED_COLOR;  // (237, 210, 173)
  static const char* const kUpgradeBadge;       // the badge node's name, "upLavel"

  // Whether a learned kung-fu may rise now: enough proficiency below level 9, or the ten-level
  // manual in the bag at level 9; never at level 10. A missing row reads as no badge.
  static bool canUpgrade(const KungfuInfo* info);
  // Puts the bobbing badge on the icon, or takes it off.
  static void setUpgradeBadge(platform::Node* icon, bool show);
  // The level at position `index` of a comma-separated list, 0 when absent.
  static int listNumber(const std::string& list, size_t index);
  // A column of the skill-open table's row for the player's actor type ("" when absent).
  static std::string skillOpenColumn(const char* column);
  static int playerLevel();

  void onExit() override;

  // Accessors for tests.
  const std::vector<UsedSkillSprite*>& getSlots() const { return m_Slots; }
  bool isSlotOpen(size_t index) const { return index < m_SlotOpen.size() && m_SlotOpen[index]; }
  SkillSprite* getDragSprite() const { return m_DragSprite.get(); }
  int getHoveredSlot() const { return m_HoverIndex; }
  float getPageScale() const { return m_PageScale; }
  bool isAlive() const { return m_AliveMarker; }

 protected:
  KongfuTabLayer();
  ~KongfuTabLayer() override;

  // The page's own start: the tab layer, then the page scale for the space between the title bar
  // and the bottom bar (960 of 988 points drawn), the page's size and place above the bottom bar.
  bool initPage();
  // Gives `node` a clone of the page's touch listener.
  void attachListener(platform::Node* node);
  // Replaces slot icon `index` (created with no grid and no kung-fu) and its open flag.
  void setSlot(size_t index, UsedSkillSprite* slot, bool open);
  // The frame colour of a slot at rest.
  virtual platform::Color3B normalFrameColor() const = 0;
  // A tap on an icon that shows no learned record.
  virtual void onTapOther(SkillSprite* icon) = 0;
  // Right after the wear request went out for slot `index`.
  virtual void afterWear(size_t index, bool sent) = 0;
  // Whether the wear request waits behind the spinner.
  virtual bool wearShowsSpinner() const = 0;
  // The page's take-off of a filled slot: clear it, wait for the answer, send.
  virtual void takeOff(UsedSkillSprite* slot) = 0;

  // Sends a wear or take-off that the grid answer answers; on its answer or refusal the page
  // redraws while it is active. False, the page redrawn, when it did not go.
  bool sendGridRequest(std::unique_ptr<Message> request, bool spinner);
  // Opens the upgrade popup of a learned kung-fu; the page redraws when it closes changed.
  void openUpgrade(int32_t kungfuId);
  // A close callback that redraws the page, when it is still there, on a changed flag.
  std::function<void(bool)> redrawOnChange();

  float m_PageScale = 1.0f;
  std::vector<UsedSkillSprite*> m_Slots;  // children of the slot frames
  std::vector<bool> m_SlotOpen;
  bool m_AliveMarker = false;
  PendingRequest m_GridRequest;

 private:
  bool onTouchBegan(platform::Touch* touch, platform::Event* event);
  void onTouchMoved(platform::Touch* touch, platform::Event* event);
  void onTouchEnded(platform::Touch* touch, platform::Event* event);
  void onTouchCancelled();
  void dropDragSprite();
  void ensureListener();

  platform::EventListenerTouchOneByOne* m_Listener = nullptr;  // retained
  std::vector<platform::RefPtr<platform::EventListener>> m_Clones;  // registered on the icons and slots
  bool m_IsTap = false;
  platform::Vec2 m_Moved;
  platform::Vec2 m_DragPos;
  platform::RefPtr<SkillSprite> m_DragSprite;  // on the scene while a drag runs
  int m_HoverIndex = -1;
  platform::RefPtr<UsedSkillSprite> m_TouchedSlot;
  std::shared_ptr<char> m_Alive = std::make_shared<char>(0);
};
