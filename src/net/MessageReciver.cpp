/*
 * Forwards handler registration and removal to the receiver that Reciver points at; a handle
 * passed while it is null is dropped, not kept for a later scene.
 */
#include "net/MessageReciver.h"

GameMsgRecver* MessageReciver::Reciver = nullptr;

void MessageReciver::registerMsgHandle(const MessageHandle& handle) {
  if (Reciver) Reciver->registerMsgHandle(handle);
}

void MessageReciver::removeMsgHandle(const std::string& key) {
  if (Reciver) Reciver->removeMsgHandle(key);
}

void MessageReciver::registerMsgCodeHandle(const MessageCodeHandle& handle) {
  if (Reciver) Reciver->registerMsgCodeHandle(handle);
}

void MessageReciver::removeMsgCodeHandle(const std::string& key) {
  if (Reciver) Reciver->removeMsgCodeHandle(key);
}
