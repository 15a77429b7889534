#pragma once

// Every message class of the catalogue by name and by id, with its JSON conversions: how the dev
// server reads its scenarios and decodes requests, and how tests write messages as data.
// Header-only (like MessageJson.h) so the product library does not carry nlohmann-json.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "protocol/Catalogue.h"
#include "protocol/MessageJson.h"
#include "protocol/MessageManager.h"

namespace protocol_json {

struct MessageClass {
  const char* name = nullptr;
  int32_t id = 0;
  // The factory builds this class for its id: it is a response the client reads.
  bool response = false;
  std::unique_ptr<Message> (*create)() = nullptr;
  // Both return false (and do nothing) when the message is not of this class.
  bool (*toJson)(const Message& message, Json& out) = nullptr;
  bool (*fromJson)(const Json& fields, Message& message) = nullptr;
};

class MessageRegistry {
 public:
  static const MessageRegistry& instance() {
    static const MessageRegistry registry;
    return registry;
  }

  const std::vector<MessageClass>& all() const { return m_classes; }

  const MessageClass* byName(std::string_view name) const {
    auto found = m_byName.find(std::string(name));
    return found == m_byName.end() ? nullptr : &m_classes[found->second];
  }

  // Every class with that id; one id is shared by a request and a response class.
  std::vector<const MessageClass*> byId(int32_t id) const {
    std::vector<const MessageClass*> matches;
    auto range = m_byId.equal_range(id);
    for (auto it = range.first; it != range.second; ++it) matches.push_back(&m_classes[it->second]);
    return matches;
  }

  // The class a frame from the client with that id holds: the one the factory does not build
  // when the id is shared, else the only one.
  const MessageClass* requestById(int32_t id) const {
    const MessageClass* fallback = nullptr;
    for (const MessageClass* entry : byId(id)) {
      if (!entry->response) return entry;
      fallback = entry;
    }
    return fallback;
  }

  // The class the client reads for that id (the factory's), or null.
  const MessageClass* responseById(int32_t id) const {
    for (const MessageClass* entry : byId(id)) {
      if (entry->response) return entry;
    }
    return nullptr;
  }

  // A new message of class `name` with `fields` applied by field name; null for an unknown name.
  std::unique_ptr<Message> create(std::string_view name, const Json& fields = Json::object()) const {
    const MessageClass* entry = byName(name);
    if (entry == nullptr) return nullptr;
    std::unique_ptr<Message> message = entry->create();
    entry->fromJson(fields, *message);
    return message;
  }

  // The message's fields by name; null JSON when its class is not in the catalogue.
  Json toJson(const Message& message) const {
    const MessageClass* entry = byName(message.getName());
    Json out;
    if (entry == nullptr || !entry->toJson(message, out)) return Json();
    return out;
  }

 private:
  template <class C>
  static bool isOf(const Message& message) {
    return std::strcmp(message.getName(), C::kName) == 0 && message.getId() == C::_ID;
  }

  template <class C>
  static MessageClass entryFor() {
    MessageClass entry;
    entry.name = C::kName;
    entry.id = C::_ID;
    std::unique_ptr<Message> built = MessageManager::getMsg(C::_ID);
    entry.response = built && std::strcmp(built->getName(), C::kName) == 0;
    entry.create = []() -> std::unique_ptr<Message> { return std::make_unique<C>(); };
    entry.toJson = [](const Message& message, Json& out) {
      if (!isOf<C>(message)) return false;
      out = protocol_json::toJson(static_cast<const C&>(message));
      return true;
    };
    entry.fromJson = [](const Json& fields, Message& message) {
      if (!isOf<C>(message)) return false;
      protocol_json::fromJson(fields, static_cast<C&>(message));
      return true;
    };
    return entry;
  }

  MessageRegistry() {
#define WUXIA_REGISTRY_ENTRY(Name) m_classes.push_back(entryFor<Name>());
    WUXIA_ALL_MESSAGES(WUXIA_REGISTRY_ENTRY)
#undef WUXIA_REGISTRY_ENTRY
    for (size_t i = 0; i < m_classes.size(); ++i) {
      m_byName.emplace(m_classes[i].name, i);
      m_byId.emplace(m_classes[i].id, i);
    }
  }

  std::vector<MessageClass> m_classes;
  std::unordered_map<std::string, size_t> m_byName;
  std::unordered_multimap<int32_t, size_t> m_byId;
};

}  // namespace protocol_json
