#pragma once

// Module 203: game-master command lines for the game server; the chat input sends any typed
// text that begins with "#".

#include <string>

#include "protocol/Message.h"

// The whole typed text, "#" included.
struct ReqGMCommMessage final : MessageOf<ReqGMCommMessage> {
  WUXIA_MESSAGE(ReqGMCommMessage, 203101)
  std::string command;
  WUXIA_FIELDS(command)
};

struct ReqToolGMCommMessage final : MessageOf<ReqToolGMCommMessage> {
  WUXIA_MESSAGE(ReqToolGMCommMessage, 203102)
  std::string text1;
  WUXIA_FIELDS(text1)
};

struct ResGMmsgMessage final : MessageOf<ResGMmsgMessage> {
  WUXIA_MESSAGE(ResGMmsgMessage, 203201)
  std::string text1;
  WUXIA_FIELDS(text1)
};

// Every class of the module, for the catalogue-wide tables (factory tests, schema, JSON).
#define WUXIA_COMMAND_MESSAGES(X) X(ReqGMCommMessage) X(ReqToolGMCommMessage) X(ResGMmsgMessage)
#define WUXIA_COMMAND_RECORDS(X)
