#pragma once

#include <string>
#include <vector>

#include "platform/files/FileUtils.h"
#include "support/Fixtures.h"

// Points the file utilities at the events fixture tables for the life of a test.
class EventsFixtureTables {
 public:
  EventsFixtureTables() : m_saved(platform::FileUtils::getInstance()->getSearchPaths()) {
    platform::FileUtils::getInstance()->setSearchPaths({testing_support::fixtureDir("events")});
  }
  ~EventsFixtureTables() { platform::FileUtils::getInstance()->setSearchPaths(m_saved); }
  EventsFixtureTables(const EventsFixtureTables&) = delete;
  EventsFixtureTables& operator=(const EventsFixtureTables&) = delete;

 private:
  std::vector<std::string> m_saved;
};
