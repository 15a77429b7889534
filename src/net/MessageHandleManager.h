#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class Message;
class ResMsgMessage;
class ResPonseThread;
struct AttributeUpgrade;

// Where every received response meets the rest of the client, on the main thread: the central
// effects on process-wide state, the feature stores' message hooks in a fixed order, the scene on
// screen, a global handler for the id, and finally the destruction of the response. It also keeps
// the global message and result-code handlers, which outlive scenes.
//
// Main thread only.
class MessageHandleManager {
 public:
  using MsgHandler = std::function<void(Message*)>;
  using CodeHandler = std::function<void()>;
  using AttributeTipSink = std::function<void(const std::vector<AttributeUpgrade>&)>;
  using ChatLineSink = std::function<void(ResMsgMessage*)>;

  // What the dispatcher shows lives on screens above it: the shell fills these at launch. An
  // empty sink shows nothing.
  struct ScreenSinks {
    AttributeTipSink attributeTips;  // the attribute changes worth a tip
    ChatLineSink chatLine;           // every chat line, for the lower battle panel; not kept
  };
  static ScreenSinks& screenSinks();

  // One feature store's message hook, as recv calls it.
  struct StoreHook {
    const char* store;
    void (*process)(Message*);
  };

  // Created on first use; lives to the end of the process.
  static MessageHandleManager* getInstance();

  // Dispatches one response and destroys it before returning, whatever happens on the way.
  void recv(Message* message);
  void recv(std::unique_ptr<Message> message) { recv(message.release()); }

  // One handler per id; a new registration replaces the old one. The flag is not read.
  void registerGlobalMsgHandle(int32_t msgId, MsgHandler handler, bool once = false);
  // Lets the screen that registered a handler take it away when it leaves.
  void removeGlobalMsgHandle(int32_t msgId);
  void registerGlobalMsgCodeHandle(int32_t code, CodeHandler handler, bool once = false);
  void removeGlobalMsgCodeHandle(int32_t code);

  bool hasGlobalMsgHandle(int32_t msgId) const;
  // A copy of the handler registered for the id (empty when there is none), so that an owner can
  // tell whether its own is still the one in place.
  MsgHandler getGlobalMsgHandle(int32_t msgId) const;
  bool hasGlobalMsgCodeHandle(int32_t code) const;

  // The stores' hooks in the order recv runs them.
  static const std::vector<StoreHook>& storeHooks();

  // Hands every response that `thread`'s receive tick takes off its queue to recv. The app
  // calls the no-argument form once at start, for the process-wide receive side.
  static void connectReceiveTick(ResPonseThread& thread);
  static void connectReceiveTick();

  // Shows attribute changes here instead of through the shell's sink; an empty sink gives the
  // shell's back.
  static void setAttributeTipSink(AttributeTipSink sink);

 private:
  MessageHandleManager() = default;

  // The central effects; false when the response must go no further (a result code before
  // login).
  bool applyCentralEffects(Message* message);
  void deliverToScene(Message* message);

  std::map<int32_t, MsgHandler> m_globalMsgHandlers;
  std::map<int32_t, CodeHandler> m_globalCodeHandlers;
};
