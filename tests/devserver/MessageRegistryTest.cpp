// The name and id registry over the catalogue: every class found both ways, the one shared id
// resolved by direction, and JSON in and out by field name.

#include "protocol/MessageRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "protocol/Catalogue.h"

using protocol_json::Json;
using protocol_json::MessageRegistry;

TEST(MessageRegistryTest, EveryCatalogueClassIsFoundByNameAndById) {
  struct Listed {
    const char* name;
    int32_t id;
  };
  // A table first: one assertion block per class would make this file slow to compile.
  const std::vector<Listed> listed = {
#define WUXIA_REGISTRY_LISTED(Name) {#Name, Name::_ID},
      WUXIA_ALL_MESSAGES(WUXIA_REGISTRY_LISTED)
#undef WUXIA_REGISTRY_LISTED
  };
  const MessageRegistry& registry = MessageRegistry::instance();
  for (const Listed& c : listed) {
    const auto* entry = registry.byName(c.name);
    ASSERT_NE(entry, nullptr) << c.name;
    EXPECT_EQ(entry->id, c.id) << c.name;
    EXPECT_STREQ(entry->create()->getName(), c.name);
    const auto sameId = registry.byId(c.id);
    EXPECT_NE(std::find(sameId.begin(), sameId.end(), entry), sameId.end()) << c.name;
    const auto built = MessageManager::getMsg(c.id);
    EXPECT_EQ(entry->response, built != nullptr && std::string(built->getName()) == c.name) << c.name;
  }
  EXPECT_EQ(registry.all().size(), listed.size());
  EXPECT_EQ(registry.byName("NoSuchMessage"), nullptr);
  EXPECT_TRUE(registry.byId(999999).empty());
  EXPECT_EQ(registry.requestById(999999), nullptr);
}

TEST(MessageRegistryTest, AnIdSharedByTwoClassesResolvesByDirection) {
  const MessageRegistry& registry = MessageRegistry::instance();
  // Every id but one names one class; the shared one has a request and a response class.
  std::set<int32_t> shared;
  for (const auto& entry : registry.all()) {
    if (registry.byId(entry.id).size() > 1) shared.insert(entry.id);
  }
  ASSERT_EQ(shared, std::set<int32_t>{107206});
  EXPECT_STREQ(registry.requestById(107206)->name, "ReqSelfKungfuBackMessage");
  EXPECT_STREQ(registry.responseById(107206)->name, "ResSelfKungfuBackMessage");
  // A class the client sends although it is named as a response.
  EXPECT_STREQ(registry.requestById(202105)->name, "ResLoginUserNewMessage");
  EXPECT_FALSE(registry.requestById(202105)->response);
  EXPECT_EQ(registry.responseById(202105), nullptr);
  EXPECT_STREQ(registry.requestById(202202)->name, "ResVersionMessage");  // only one class
}

TEST(MessageRegistryTest, CreatesFromFieldsAndWritesThemBack) {
  const MessageRegistry& registry = MessageRegistry::instance();
  const Json fields = {
      {"servers", Json::array({{{"serverId", 3}, {"serverName", "三服"}, {"port", 5163}, {"host", "::1"}}})}};
  auto message = registry.create("ResServerListMessage", fields);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->getId(), 201102);
  EXPECT_EQ(registry.toJson(*message), fields);

  EXPECT_EQ(registry.create("NoSuchMessage"), nullptr);
  // A class's conversions refuse a message of another class.
  const auto* version = registry.byName("ResVersionMessage");
  Json out;
  EXPECT_FALSE(version->toJson(*message, out));
  EXPECT_FALSE(version->fromJson(Json::object(), *message));
}
