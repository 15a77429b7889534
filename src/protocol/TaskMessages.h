#pragma once

// Module 115: the daily tasks and the jianghu tasks, their updates, starting and giving up
// a jianghu task, and claiming rewards.

#include <cstdint>
#include <memory>
#include <vector>

#include "protocol/Bean.h"
#include "protocol/Message.h"

struct TaskBean final : Record<TaskBean> {
  WUXIA_RECORD(TaskBean)
  // Row of Config/TaskConfig.xml.
  int32_t taskId = 0;
  // 1: finished, the reward can be claimed.
  int8_t state = 0;
  WUXIA_FIELDS(taskId, state)
};

struct TaskJiangHuBean final : Record<TaskJiangHuBean> {
  WUXIA_RECORD(TaskJiangHuBean)
  // Row of Config/JiangHuTaskConfig.xml.
  int32_t taskId = 0;
  // 0 not started, 1 and 2 under way, 3 finished.
  int8_t state = 0;
  // Per cent done.
  int32_t progress = 0;
  WUXIA_FIELDS(taskId, state, progress)
};

struct ReqFinishMessage final : MessageOf<ReqFinishMessage> {
  WUXIA_MESSAGE(ReqFinishMessage, 115101)
  int32_t taskId = 0;
  WUXIA_FIELDS(taskId)
};

struct ReqFinish_JiangHuMessage final : MessageOf<ReqFinish_JiangHuMessage> {
  WUXIA_MESSAGE(ReqFinish_JiangHuMessage, 115102)
  int32_t taskId = 0;
  WUXIA_FIELDS(taskId)
};

struct ReqStartOrEndTaskJiangHuMessage final : MessageOf<ReqStartOrEndTaskJiangHuMessage> {
  WUXIA_MESSAGE(ReqStartOrEndTaskJiangHuMessage, 115103)
  int32_t taskId = 0;
  // 1 starts the task, 0 gives it up.
  int8_t op = 0;
  WUXIA_FIELDS(taskId, op)
};

struct ResAllTasksMessage final : MessageOf<ResAllTasksMessage> {
  WUXIA_MESSAGE(ResAllTasksMessage, 115201)
  std::vector<std::unique_ptr<TaskBean>> tasks;
  WUXIA_FIELDS(tasks)
};

struct ResUpTasksMessage final : MessageOf<ResUpTasksMessage> {
  WUXIA_MESSAGE(ResUpTasksMessage, 115202)
  // 1 add, 2 remove by id, 3 copy state; others change nothing.
  int8_t op = 0;
  std::vector<std::unique_ptr<TaskBean>> tasks;
  WUXIA_FIELDS(op, tasks)
};

struct ResAllTasks_JiangHuMessage final : MessageOf<ResAllTasks_JiangHuMessage> {
  WUXIA_MESSAGE(ResAllTasks_JiangHuMessage, 115203)
  std::vector<std::unique_ptr<TaskJiangHuBean>> tasks;
  WUXIA_FIELDS(tasks)
};

struct ResUpTasks_JiangHuMessage final : MessageOf<ResUpTasks_JiangHuMessage> {
  WUXIA_MESSAGE(ResUpTasks_JiangHuMessage, 115204)
  // 1 add, 2 remove by id, 3 copy state and progress; others change nothing.
  int8_t op = 0;
  std::vector<std::unique_ptr<TaskJiangHuBean>> tasks;
  WUXIA_FIELDS(op, tasks)
};

// Every class of the module, for the catalogue-wide tables (factory tests, schema, JSON).
#define WUXIA_TASK_MESSAGES(X)                                                                     \
  X(ReqFinishMessage) X(ReqFinish_JiangHuMessage) X(ReqStartOrEndTaskJiangHuMessage)               \
  X(ResAllTasksMessage) X(ResUpTasksMessage) X(ResAllTasks_JiangHuMessage)                         \
  X(ResUpTasks_JiangHuMessage)
#define WUXIA_TASK_RECORDS(X)                                                                      \
  X(TaskBean) X(TaskJiangHuBean)
