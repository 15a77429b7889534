/*
 * Gives the task UI tests a shared fixture: a hub world with a live task store, and helpers that
 * build server messages from plain numbers. The messages go through MessageHandleManager rather
 * than straight to the store, so open pages and popups hear of them as well.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HubTestSupport.h"
#include "hub/model/TaskManager.h"
#include "net/MessageHandleManager.h"
#include "protocol/ChatMessages.h"
#include "protocol/TaskMessages.h"
#include "support/Fixtures.h"
#include "support/ScopedFileRoots.h"

namespace hub_test {

// The hub's test world with the task store on the task tables of tests/fixtures/tasks.
class TaskTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    TaskManager::init();
  }
  // The scene goes first, because its pages read the store; the base's world is taken down last,
  // in reverse order of SetUp.
  void TearDown() override {
    switchScene();
    TaskManager::Release();
    HubTest::TearDown();
  }

  // The full lists, through the dispatcher as the server sends them.
  static void allTasks(const std::vector<std::pair<int, int>>& idStates) {
    auto message = std::make_unique<ResAllTasksMessage>();
    for (const auto& [id, state] : idStates) {
      auto task = std::make_unique<TaskBean>();
      task->taskId = id;
      // States are held in eight bits, so the plain numbers given by tests have to stay within
      // -128 to 127.
      task->state = static_cast<int8_t>(state);
      message->tasks.push_back(std::move(task));
    }
    MessageHandleManager::getInstance()->recv(std::move(message));
  }
  // Tests fill this by position, as in {1, 3, 100}, so the order of the fields matters.
  struct River {
    int id;
    int state;
    int progress;
  };
  static void allRivers(const std::vector<River>& rivers) {
    auto message = std::make_unique<ResAllTasks_JiangHuMessage>();
    for (const River& r : rivers) message->tasks.push_back(river(r));
    MessageHandleManager::getInstance()->recv(std::move(message));
  }
  // The op is 1 to add, 2 to remove by id and 3 to update.
  static void upRivers(int op, const std::vector<River>& rivers) {
    auto message = std::make_unique<ResUpTasks_JiangHuMessage>();
    message->op = static_cast<int8_t>(op);
    for (const River& r : rivers) message->tasks.push_back(river(r));
    MessageHandleManager::getInstance()->recv(std::move(message));
  }
  static std::unique_ptr<TaskJiangHuBean> river(const River& r) {
    auto task = std::make_unique<TaskJiangHuBean>();
    task->taskId = r.id;
    task->state = static_cast<int8_t>(r.state);
    task->progress = r.progress;
    return task;
  }
  // Works for reply types with a tag field, such as success and failure; the tag names the
  // operation being answered.
  template <typename M>
  static void answer(int tag) {
    auto message = std::make_unique<M>();
    message->tag = tag;
    MessageHandleManager::getInstance()->recv(std::move(message));
  }

 private:
  testing_support::ScopedFileRoots m_taskRoots{{testing_support::fixtureDir("tasks"), testing_support::fixtureDir("hub"),
                                                testing_support::fixtureDir("app")}};
};

}  // namespace hub_test
