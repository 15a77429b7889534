// Encoding and decoding speed of the two heaviest responses: the player record at login (200
// attributes) and a battle result of 3 waves x 10 turns x 6 actions. Each is set against a
// memcpy of the same bytes. Read runs the receive path: construct, reset, read_from, destroy.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "protocol/BattleMessages.h"
#include "protocol/PlayerMessages.h"

namespace {

std::unique_ptr<ResPlayerInfoMessage> makePlayerInfo() {
  auto message = std::make_unique<ResPlayerInfoMessage>();
  message->player = std::make_unique<PlayerInfo>();
  PlayerInfo& player = *message->player;
  player.playerId = 700000123456;
  player.level = 88;
  player.exp = 123456789012;
  player.name = "独孤求败";
  for (size_t i = 0; i < player.values.size(); ++i) player.values[i] = static_cast<int32_t>(100000 * (i + 1));
  for (size_t i = 0; i < player.counters.size(); ++i) player.counters[i] = static_cast<int8_t>(i);
  player.accountName = "account_0001";
  for (int16_t level = 5; level <= 80; level += 5) player.levelGifts.push_back(level);
  for (int i = 0; i < 10; ++i) {
    auto use = std::make_unique<PropUseNum>();
    use->itemId = 21000 + i;
    use->useCount = static_cast<int8_t>(i);
    player.itemUses.push_back(std::move(use));
  }
  for (int i = 0; i < 6; ++i) {
    auto charge = std::make_unique<FirstPlay>();
    charge->chargeId = i + 1;
    player.firstCharges.push_back(std::move(charge));
  }
  for (int32_t status = 1; status <= 8; ++status) player.statuses.push_back(status);
  for (int16_t id = 1; id <= 200; ++id) {
    auto attribute = std::make_unique<PlayerAttbute>();
    attribute->attrId = id;
    attribute->value = 1000LL * id + 7;
    message->attributes.push_back(std::move(attribute));
  }
  return message;
}

std::unique_ptr<FightBuff> makeBuff(int8_t type, int32_t value) {
  auto buff = std::make_unique<FightBuff>();
  buff->type = type;
  buff->subType = 1;
  buff->value = value;
  return buff;
}

std::unique_ptr<JoinWar> makeTarget(int64_t fighterId) {
  auto target = std::make_unique<JoinWar>();
  target->fighterId = fighterId;
  target->buffs.push_back(makeBuff(1, -1234));
  target->hp = 50000;
  target->spirit = 300;
  return target;
}

// 3 waves of 3 fighters a side; 10 turns of 6 actions, each action with one effect on the actor
// and two targets with one effect each.
std::unique_ptr<ResResultMessage> makeBattleResult() {
  auto message = std::make_unique<ResResultMessage>();
  message->silver = 12000;
  message->exp = 34000;
  message->copyId = 100123;
  message->won = 1;
  for (int i = 0; i < 3; ++i) {
    auto goods = std::make_unique<FightGoods>();
    goods->itemId = 21104 + i;
    goods->count = 2;
    message->goods.push_back(std::move(goods));
  }
  for (int wave = 0; wave < 3; ++wave) {
    auto vs = std::make_unique<VsInfoLog>();
    for (int side = 0; side < 2; ++side) {
      for (int f = 0; f < 3; ++f) {
        auto fighter = std::make_unique<FigtSimpleInfo>();
        fighter->fighterId = side * 100 + f;
        fighter->name = side == 0 ? "少林弟子" : "魔教护法";
        fighter->stats = {80, 1001 + f, 90000, 500, 90000, 500};
        fighter->ownSkillName = "太极剑法";
        (side == 0 ? vs->leftFighters : vs->rightFighters).push_back(std::move(fighter));
      }
    }
    for (int turn = 0; turn < 10; ++turn) {
      auto huihe = std::make_unique<Huihe>();
      for (int action = 0; action < 6; ++action) {
        auto log = std::make_unique<FigtLog>();
        log->actor = std::make_unique<Oneself>();
        log->actor->fighterId = (action % 2) * 100 + action / 2;
        log->actor->skillId = 120001 + action;
        log->actor->buffs.push_back(makeBuff(3, 10));
        log->actor->hp = 88000;
        log->actor->spirit = 450;
        log->targets.push_back(makeTarget(((action + 1) % 2) * 100));
        log->targets.push_back(makeTarget(((action + 1) % 2) * 100 + 1));
        huihe->actions.push_back(std::move(log));
      }
      vs->turns.push_back(std::move(huihe));
    }
    message->waves.push_back(std::move(vs));
  }
  return message;
}

template <class M>
std::vector<char> encode(M& message) {
  ByteBuf buf;
  message.write_to(buf);
  return {buf.getBuf() + buf.readPosition(), buf.getBuf() + buf.writePosition()};
}

template <class M>
void benchWrite(benchmark::State& state, M& message) {
  const size_t size = encode(message).size();
  ByteBuf buf;
  for (auto _ : state) {
    buf.reset();
    message.write_to(buf);
    benchmark::DoNotOptimize(buf.getBuf());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
  state.counters["bytes"] = static_cast<double>(size);
}

template <class M>
void benchRead(benchmark::State& state, M& source) {
  const std::vector<char> bytes = encode(source);
  ByteBuf buf;
  buf.writeDatas(bytes.data(), static_cast<int32_t>(bytes.size()));
  for (auto _ : state) {
    buf.resetRead();
    auto message = std::make_unique<M>();
    message->reset();
    message->read_from(buf);
    benchmark::DoNotOptimize(message.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

template <class M>
void benchMemcpy(benchmark::State& state, M& source) {
  const std::vector<char> bytes = encode(source);
  std::vector<char> target(bytes.size());
  for (auto _ : state) {
    std::memcpy(target.data(), bytes.data(), bytes.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_PlayerInfoWrite(benchmark::State& state) {
  auto message = makePlayerInfo();
  benchWrite(state, *message);
}
void BM_PlayerInfoRead(benchmark::State& state) {
  auto message = makePlayerInfo();
  benchRead(state, *message);
}
void BM_PlayerInfoMemcpy(benchmark::State& state) {
  auto message = makePlayerInfo();
  benchMemcpy(state, *message);
}
void BM_BattleResultWrite(benchmark::State& state) {
  auto message = makeBattleResult();
  benchWrite(state, *message);
}
void BM_BattleResultRead(benchmark::State& state) {
  auto message = makeBattleResult();
  benchRead(state, *message);
}
void BM_BattleResultMemcpy(benchmark::State& state) {
  auto message = makeBattleResult();
  benchMemcpy(state, *message);
}

BENCHMARK(BM_PlayerInfoWrite);
BENCHMARK(BM_PlayerInfoRead);
BENCHMARK(BM_PlayerInfoMemcpy);
BENCHMARK(BM_BattleResultWrite);
BENCHMARK(BM_BattleResultRead);
BENCHMARK(BM_BattleResultMemcpy);

}  // namespace
