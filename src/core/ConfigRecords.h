#pragma once

// Typed rows that GlobalData builds from its configuration tables. Each field takes the column of
// the same name ("row id" is the decimal value of the row key); numbers are read with plain
// decimal conversion, a missing column gives "" or 0.
//
// [SECTION] World map: WorldMapInfo, WorldMapBossInfo (Config/GameCopy.xml)
// [SECTION] Mines: MineInfo (Config/kuangdong.xml), MineBossInfo (Config/MineRank.xml)
// [SECTION] Monsters: MonsterInfo (Config/MonsterConfig.xml)
// [SECTION] Activities: ActivityAwardsInfo (Config/ActivityAwardsConfig.xml),
//           ActivityShopInfo (Config/ActivityShopConfig.xml)

#include <array>
#include <cstdint>
#include <string>

// ---- World map ---------------------------------------------------------------------------------

// A GameCopy row of "type" 0: one map of the world; keyed by its "team".
struct WorldMapInfo {
  int32_t id = 0;
  std::string scean;
  int32_t team = 0;
  std::string explain;
  int32_t opentime = 0;
};

// A GameCopy row of "type" 1: a boss of the world map; keyed by row id.
struct WorldMapBossInfo {
  int32_t id = 0;
  std::string scean;
  int32_t team = 0;
};

// ---- Mines -------------------------------------------------------------------------------------

struct MineInfo {
  int32_t id = 0;
  int32_t lv = 0;
  int32_t team = 0;
  int32_t needlv = 0;
  std::array<int32_t, 7> monster{};  // "monster1" to "monster7"
};

struct MineBossInfo {
  int32_t id = 0;
  std::string num;
  std::string name;
  std::string description;
};

// ---- Monsters ----------------------------------------------------------------------------------

struct MonsterInfo {
  int32_t id = 0;
  std::string name;
  int32_t headid = 0;
  int32_t lv = 0;
  int32_t life = 0;
  int32_t mana = 0;
};

// ---- Activities --------------------------------------------------------------------------------

struct ActivityAwardsInfo {
  // One of the four reward items of a row: "itemN", "nameN", "iconN", "numN".
  struct Item {
    std::string item;
    std::string name;
    int32_t icon = 0;
    int32_t num = 0;
  };

  int32_t id = 0;
  int32_t activity_id = 0;
  int32_t money = 0;
  int32_t dollar = 0;
  std::array<Item, 4> items{};
  // Kept as text, unlike the shop's numbers of the same names.
  std::string number1;
  std::string number2;
  std::string number3;
};

struct ActivityShopInfo {
  int32_t id = 0;
  int32_t activity_id = 0;
  std::string name;
  int32_t icon = 0;
  std::string prop;
  std::string des;
  int32_t species1 = 0;
  int32_t number1 = 0;
  int32_t species2 = 0;
  int32_t number2 = 0;
  int32_t arg1 = 0;
  int32_t arg2 = 0;
};
