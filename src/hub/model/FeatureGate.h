#pragma once

// The feature table: the player level at which each numbered feature opens.
struct FeatureGate {
  static constexpr int TEAM = 2;
  static constexpr int CONTEST = 3;
  static constexpr int GUILD = 4;
  static constexpr int RANKING = 5;
  static constexpr int CONVENTION = 6;
  static constexpr int GUILD_FIGHT = 7;
  static constexpr int FAMOUS_SECT = 8;
  static constexpr int MINE = 12;
  static constexpr int SUMMIT = 13;
  static constexpr int TEAM_COPY = 14;

  // The level at which a feature opens, or -1 when the table has no row for it (such a feature
  // counts as not open).
  static int openLevel(int feature);
};
