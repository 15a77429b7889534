#pragma once

#include <functional>
#include <utility>
#include <vector>

// A slot is the one way a screen opens a screen of another feature: the feature that owns the
// screen fills it at start-up, through the shell; a caller knows the slot's signature and nothing
// of the screen behind it. A slot left empty logs its name and does nothing.
class SwitchboardSlotBase {
 public:
  explicit SwitchboardSlotBase(const char* name);
  SwitchboardSlotBase(const SwitchboardSlotBase&) = delete;
  SwitchboardSlotBase& operator=(const SwitchboardSlotBase&) = delete;
  virtual ~SwitchboardSlotBase();

  const char* name() const { return m_name; }
  virtual bool filled() const = 0;

 protected:
  void logEmpty() const;

 private:
  const char* m_name;
};

template <class Signature>
class SwitchboardSlot;

template <class Result, class... Args>
class SwitchboardSlot<Result(Args...)> : public SwitchboardSlotBase {
 public:
  using SwitchboardSlotBase::SwitchboardSlotBase;

  void fill(std::function<Result(Args...)> opener) { m_opener = std::move(opener); }
  bool filled() const override { return static_cast<bool>(m_opener); }

  // An empty slot gives a default result (nullptr for a screen it would have opened).
  Result operator()(Args... args) const {
    if (!m_opener) {
      logEmpty();
      return Result();
    }
    return m_opener(std::forward<Args>(args)...);
  }

 private:
  std::function<Result(Args...)> m_opener;
};

// The slots, one section per feature that owns the screens behind them. Main thread only.
class Switchboard {
 public:
  static Switchboard& get();

  // Every slot of every section, in the order they are declared.
  const std::vector<const SwitchboardSlotBase*>& slots() const;

  struct Hub {
  } hub;

  struct Character {
  } character;

  struct Battle {
  } battle;

  struct Inventory {
  } inventory;

  struct Guild {
  } guild;

  struct Social {
  } social;

  struct Events {
  } events;

  struct Shop {
  } shop;

 private:
  Switchboard() = default;
};
