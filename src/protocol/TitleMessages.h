#pragma once

// Module 113: the player's titles, owned and worn, their additions and removals, the hours
// left on timed titles, and wearing and taking off a title.

#include <cstdint>
#include <memory>
#include <vector>

#include "protocol/Bean.h"
#include "protocol/CommonRecords.h"
#include "protocol/Message.h"

struct TitleByTimeBean final : Record<TitleByTimeBean> {
  WUXIA_RECORD(TitleByTimeBean)
  int32_t titleId = 0;
  // Hours the timed title still lasts.
  int32_t hoursLeft = 0;
  WUXIA_FIELDS(titleId, hoursLeft)
};

struct ReqWearTitleMessage final : MessageOf<ReqWearTitleMessage> {
  WUXIA_MESSAGE(ReqWearTitleMessage, 113101)
  int16_t titleId = 0;
  WUXIA_FIELDS(titleId)
};

struct ReqDischargeTitleMessage final : MessageOf<ReqDischargeTitleMessage> {
  WUXIA_MESSAGE(ReqDischargeTitleMessage, 113102)
  int16_t titleId = 0;
  WUXIA_FIELDS(titleId)
};

struct ReqActivityTitleMessage final : MessageOf<ReqActivityTitleMessage> {
  WUXIA_MESSAGE(ReqActivityTitleMessage, 113103)
  // Always 0.
  int16_t value = 0;
  WUXIA_FIELDS(value)
};

struct ResTitlesMessage final : MessageOf<ResTitlesMessage> {
  WUXIA_MESSAGE(ResTitlesMessage, 113201)
  std::vector<std::unique_ptr<TitleBean>> titles;
  WUXIA_FIELDS(titles)
};

struct ResWearTitleMessage final : MessageOf<ResWearTitleMessage> {
  WUXIA_MESSAGE(ResWearTitleMessage, 113202)
  std::vector<std::unique_ptr<TitleBean>> titles;
  WUXIA_FIELDS(titles)
};

struct ResUpTitleMessage final : MessageOf<ResUpTitleMessage> {
  WUXIA_MESSAGE(ResUpTitleMessage, 113203)
  // 1 adds the title to the owned ones, 2 removes it.
  int8_t op = 0;
  std::unique_ptr<TitleBean> title;
  WUXIA_FIELDS(op, title)
};

struct ResWearUpMessage final : MessageOf<ResWearUpMessage> {
  WUXIA_MESSAGE(ResWearUpMessage, 113204)
  // 1 wears the title, 2 takes it off.
  int8_t op = 0;
  std::unique_ptr<TitleBean> title;
  WUXIA_FIELDS(op, title)
};

struct ResOtherWerarTitleMessage final : MessageOf<ResOtherWerarTitleMessage> {
  WUXIA_MESSAGE(ResOtherWerarTitleMessage, 113205)
  std::vector<std::unique_ptr<TitleBean>> titles;
  WUXIA_FIELDS(titles)
};

struct ResActivityTitleMessage final : MessageOf<ResActivityTitleMessage> {
  WUXIA_MESSAGE(ResActivityTitleMessage, 113206)
  std::vector<std::unique_ptr<TitleByTimeBean>> timedTitles;
  WUXIA_FIELDS(timedTitles)
};

// Every class of the module, for the catalogue-wide tables (factory tests, schema, JSON).
#define WUXIA_TITLE_MESSAGES(X)                                                                    \
  X(ReqWearTitleMessage) X(ReqDischargeTitleMessage) X(ReqActivityTitleMessage)                    \
  X(ResTitlesMessage) X(ResWearTitleMessage) X(ResUpTitleMessage) X(ResWearUpMessage)              \
  X(ResOtherWerarTitleMessage) X(ResActivityTitleMessage)
#define WUXIA_TITLE_RECORDS(X)                                                                     \
  X(TitleByTimeBean)
