#pragma once

#include <cstdint>
#include <memory>

#include "protocol/Message.h"

// Builds an empty response from the id in its frame; the only place responses come from.
class MessageManager {
 public:
  // A new object of the response class with that id, or null for any other id (requests too).
  static std::unique_ptr<Message> getMsg(int32_t id);
  static void init() {}
};
