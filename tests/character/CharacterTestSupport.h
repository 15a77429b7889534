#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/FileUtils.h"
#include "support/Fixtures.h"

// Points the file utilities at the character fixture tables for the life of a test.
class CharacterFixtureTables {
 public:
  CharacterFixtureTables() : m_saved(platform::FileUtils::getInstance()->getSearchPaths()) {
    platform::FileUtils::getInstance()->setSearchPaths({testing_support::fixtureDir("character")});
  }
  ~CharacterFixtureTables() { platform::FileUtils::getInstance()->setSearchPaths(m_saved); }
  CharacterFixtureTables(const CharacterFixtureTables&) = delete;
  CharacterFixtureTables& operator=(const CharacterFixtureTables&) = delete;

 private:
  std::vector<std::string> m_saved;
};
