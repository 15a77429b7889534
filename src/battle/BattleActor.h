#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/BuffSprite.h"
#include "platform/engine/Layer.h"
#include "protocol/BattleMessages.h"
#include "uikit/SkeletonDataCache.h"

namespace platform {
class Label;
class ProgressTimer;
class SkeletonAnimation;
class Sprite;
}  // namespace platform

// One fighter on the battle header: its skeleton body, the level frame with its name, level and
// buff icons, the HP and spirit bars, and the attack, hit, dodge and death animations with the
// numbers and kung-fu names that float above it in the header's number layer (the parent's child
// tagged NUMBER_LAYER_TAG). Enemy actors are mirrored.
//
// Skeletons come from SkeletonDataCache; the actor releases only the keys it created a node from.
class BattleActor : public platform::Layer {
 public:
  static constexpr int NUMBER_LAYER_TAG = 100;
  static constexpr float WIDTH = 300.0f;
  static constexpr float HEIGHT = 200.0f;
  static constexpr float NUMBER_TICK = 0.4f;

  static BattleActor* create(int64_t fighterId, bool isEnemy);
  bool init(int64_t fighterId, bool isEnemy);
  ~BattleActor() override;

  int64_t getActorID() const { return m_FighterId; }
  bool getIsEnemy() const { return m_IsEnemy; }
  bool isDead() const { return m_IsDead; }

  // Name, level and bars from the record; the first call also builds the body.
  void updateFighter(const FigtSimpleInfo* info);
  // The acting fighter's own effects, its spirit, the attack animation and what follows it.
  void attact(const FigtLog* action);
  // The hits a target of an action takes, 0.8 s later.
  void onAttact(const JoinWar* target);
  void showHart(const FightBuff* buff, float delay, const JoinWar* target, const Oneself* self);
  // `position` counts, from 1, the record's effects whose value is 1 or 2.
  void showBuffImg(const FightBuff* buff, float delay, int position, const Oneself* self, const JoinWar* target);
  // Drops every icon and shows the effects of whichever record is given.
  void execAllBuff(const Oneself* self, const JoinWar* target, float delay);
  void removeBuff(BuffSprite* buff);
  std::vector<BuffSprite*> getBuffs() const { return m_Buffs; }
  void evade(float delay);
  void death(float delay);
  // Full bars again (after 0.5 s over 0.2 s on screen, else at once).
  void reset();

  void onEnter() override;
  void onExit() override;

  // For owners and tests.
  platform::SkeletonAnimation* getBody() const { return m_Body; }
  platform::SkeletonAnimation* getHitEffect() const { return m_Blow; }
  platform::Sprite* getLevelFrame() const { return m_LevelFrame; }
  platform::Label* getNameLabel() const { return m_NameLabel; }
  platform::Label* getLevelLabel() const { return m_LevelLabel; }
  platform::ProgressTimer* getHpBar() const { return m_HpBar; }
  platform::ProgressTimer* getSpiritBar() const { return m_SpiritBar; }
  const std::string& getActorSkeletonKey() const { return m_ActorSkeletonKey; }
  size_t getQueuedNumbers() const { return m_Numbers.size(); }

  // The cache key and files of a head's body and of an effect.
  static std::string headKey(int headId);
  static std::string effectKey(int effectId);
  static constexpr const char* BLOW_KEY = "shoujiKey";
  // The kung-fu's shown name: its table name, or for a self-created one the fighter's own name
  // followed by its level; empty without a row.
  static std::string skillName(int32_t skillId, const std::string& ownSkillName);

 private:
  platform::Node* numberLayer() const;
  void moveBars(float delay, int32_t hp, int32_t spirit);
  void floatNumber(platform::Node* number, float delay);
  void queueNumber(platform::Node* number);
  void tickNumbers();
  void onAttackEnded(int32_t skillId, const std::string& ownSkillName);
  void ensureHitEffect();
  void dropNumbers();
  int32_t percentOf(int32_t value, int32_t maximum) const;

  int64_t m_FighterId = 0;
  bool m_IsEnemy = false;
  bool m_IsDead = false;
  platform::SkeletonAnimation* m_Body = nullptr;  // child
  platform::SkeletonAnimation* m_Blow = nullptr;  // child
  std::string m_ActorSkeletonKey;  // set once a body was created from it
  std::string m_BlowSkeletonKey;   // likewise for the hit effect
  std::string m_OwnSkillName;
  int32_t m_AttackSkillId = 0;  // the kung-fu of the attack playing
  bool m_AttackPending = false;  // the fighter's self-created kung-fu
  int32_t m_MaxHp = 0;
  int32_t m_MaxSpirit = 0;
  platform::Sprite* m_LevelFrame = nullptr;
  platform::Label* m_NameLabel = nullptr;
  platform::Label* m_LevelLabel = nullptr;
  platform::Sprite* m_HpBg = nullptr;
  platform::Sprite* m_SpiritBg = nullptr;
  platform::ProgressTimer* m_HpBar = nullptr;
  platform::ProgressTimer* m_SpiritBar = nullptr;
  std::vector<BuffSprite*> m_Buffs;           // children of the level frame
  std::vector<platform::Node*> m_Numbers;     // retained until shown
};
