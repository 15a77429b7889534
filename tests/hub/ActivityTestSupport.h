#pragma once

#include <memory>
#include <string>
#include <vector>

#include "HubTestSupport.h"
#include "net/MessageHandleManager.h"
#include "protocol/ActivityMessages.h"

namespace hub_test {

// An activity of the first list with a name, and nothing else unless the caller sets it.
inline std::unique_ptr<Activity> activity(int id, int8_t page = 1) {
  auto made = std::make_unique<Activity>();
  made->id = id;
  made->page = page;
  made->name = "活动" + std::to_string(id);
  made->title = "标题" + std::to_string(id);
  made->time = "全天";
  made->progressCaption = "无";
  made->content = "内容";
  return made;
}

// The list answer, through the dispatcher (the store applies it before the screens see it).
inline void answerList(std::vector<std::unique_ptr<Activity>> activities, int version = 2) {
  auto message = std::make_unique<ResAllActivityMessage>();
  message->version = version;
  message->activities = std::move(activities);
  MessageHandleManager::getInstance()->recv(std::move(message));
}

}  // namespace hub_test
