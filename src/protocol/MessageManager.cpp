#include "protocol/MessageManager.h"

#include "protocol/Catalogue.h"

// FIXME: only module 101 so far; the remaining modules join as they land.
std::unique_ptr<Message> MessageManager::getMsg(int32_t id) {
  switch (id) {
    case ResHeartMessage::_ID: return std::make_unique<ResHeartMessage>();
    case ResErrorMessage::_ID: return std::make_unique<ResErrorMessage>();
    case ResSubstituteMessage::_ID: return std::make_unique<ResSubstituteMessage>();
    case ResPPLoginMessage::_ID: return std::make_unique<ResPPLoginMessage>();
    case ResServerLvMessage::_ID: return std::make_unique<ResServerLvMessage>();
    case ResLoginUserNameMessage::_ID: return std::make_unique<ResLoginUserNameMessage>();
    case ResWXLoginMessage::_ID: return std::make_unique<ResWXLoginMessage>();
    default: return nullptr;
  }
}
