// Encoding and decoding speed of the two heaviest responses: the player record at login (200
// attributes) and a battle result of 3 waves x 10 turns x 6 actions. Each is set against a
// hand-written coder of the same layout into the same structures (a cursor with an inline room
// check, growth out of line, one make_unique per record, lists reserved from their count) and a
// memcpy of the same bytes. Read runs the receive path: construct, reset, read_from, destroy.
// The hand-written bytes are checked against the codec's before anything is timed.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "protocol/BattleMessages.h"
#include "protocol/PlayerMessages.h"

namespace {

// Content is fixed, so every benchmark that calls this encodes the same bytes. Fields not set
// here, such as vipExp and text2, keep what the constructor gives them and are still written,
// because the layout has no optional fields.
std::unique_ptr<ResPlayerInfoMessage> makePlayerInfo() {
  auto message = std::make_unique<ResPlayerInfoMessage>();
  message->player = std::make_unique<PlayerInfo>();
  PlayerInfo& player = *message->player;
  player.playerId = 700000123456;
  player.level = 88;
  player.exp = 123456789012;
  player.name = "独孤求败";
  // Each slot gets its own value (100000, 200000, ...), so a coder that swaps or skips a slot
  // changes the bytes and fails the comparison in plainMatchesCodec.
  for (size_t i = 0; i < player.values.size(); ++i) player.values[i] = static_cast<int32_t>(100000 * (i + 1));
  for (size_t i = 0; i < player.counters.size(); ++i) player.counters[i] = static_cast<int8_t>(i);
  player.accountName = "account_0001";
  // Levels 5, 10, ... 80 make 16 entries.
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
    // The LL suffix makes the product 64-bit before 7 is added. Attribute 200 gets 200007.
    attribute->value = 1000LL * id + 7;
    message->attributes.push_back(std::move(attribute));
  }
  return message;
}

// Shared by the actors and the targets. Each call returns a new record, which the caller moves
// into the list that owns it.
std::unique_ptr<FightBuff> makeBuff(int8_t type, int32_t value) {
  auto buff = std::make_unique<FightBuff>();
  buff->type = type;
  buff->subType = 1;
  buff->value = value;
  return buff;
}

// In the hand-written layout a target built here takes 25 bytes: 19 for its fixed fields and the
// effect count, and 6 for its one effect.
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
        // Fighter ids are 0 to 2 on the left side and 100 to 102 on the right. The turns below
        // name their actors and targets by the same numbers.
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
        // Each action allocates seven records: the log, its actor, two targets and three effects.
        // Over 3 x 10 x 6 = 180 actions that makes 1260, so reading this message exercises
        // allocation as well as decoding.
        auto log = std::make_unique<FigtLog>();
        log->actor = std::make_unique<Oneself>();
        // The sides alternate: actions 0 to 5 are taken by fighters 0, 100, 1, 101, 2 and 102.
        log->actor->fighterId = (action % 2) * 100 + action / 2;
        log->actor->skillId = 120001 + action;
        log->actor->buffs.push_back(makeBuff(3, 10));
        log->actor->hp = 88000;
        log->actor->spirit = 450;
        // The targets are the first two fighters of the side opposite the actor: action 0 hits 100
        // and 101, action 1 hits 0 and 1.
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

// Runs the codec into a new buffer and copies out the bytes between its read and write positions.
// This is the reference that the hand-written coder is compared with, and the input of the read
// and memcpy benchmarks.
template <class M>
std::vector<char> encode(M& message) {
  ByteBuf buf;
  message.write_to(buf);
  return {buf.getBuf() + buf.readPosition(), buf.getBuf() + buf.writePosition()};
}


// ---- The hand-written coder ---------------------------------------------------------------

class PlainWriter {
 public:
  // Only the length is dropped. The storage stays, so once the first message has grown it, later
  // messages of the same size are written without allocating.
  void clear() { m_size = 0; }
  const char* data() const { return m_bytes.data(); }
  size_t size() const { return m_size; }

  void i8(int8_t v) { put(static_cast<uint8_t>(v)); }
  // The swap puts the high byte first on a little-endian machine: 0x0102 goes out as 01 02.
  // PlainReader applies the same swap to get the value back.
  void i16(int16_t v) { put(__builtin_bswap16(static_cast<uint16_t>(v))); }
  void i32(int32_t v) { put(__builtin_bswap32(static_cast<uint32_t>(v))); }
  void i64(int64_t v) { put(__builtin_bswap64(static_cast<uint64_t>(v))); }
  void str(const std::string& v) {
    // The prefix is a 32-bit count of bytes, not of characters: the four-character player name
    // takes 12 bytes in UTF-8, so its prefix is 12. No terminator follows.
    i32(static_cast<int32_t>(v.size()));
    room(v.size());
    std::memcpy(&m_bytes[m_size], v.data(), v.size());
    m_size += v.size();
  }

 private:
  // The room check must come before the address is taken, because growing may move the storage.
  // Copying with memcpy lets a value start at any offset, as it must after a single byte or a
  // string of odd length.
  template <class U>
  void put(U v) {
    room(sizeof v);
    std::memcpy(&m_bytes[m_size], &v, sizeof v);
    m_size += sizeof v;
  }
  void room(size_t n) {
    if (m_size + n > m_bytes.size()) grow(m_size + n);
  }
  // The size goes from 0 to 256, 768, 1792 and so on, which keeps the number of reallocations low.
  // `needed` wins when one long string asks for more than that step. The resize keeps the bytes
  // already written.
  __attribute__((noinline)) void grow(size_t needed) { m_bytes.resize(std::max<size_t>(needed, 2 * m_bytes.size() + 256)); }

  // The vector's size is the room available; m_size says how much of it holds the message. Code
  // that wants the message must use size(), not the vector's own size.
  std::vector<char> m_bytes;
  size_t m_size = 0;
};

// A cursor over bytes it doesn't own, so the buffer must outlive it. It has no error state: a
// number that doesn't fit in the rest reads as 0, and callers can check left() at the end.
class PlainReader {
 public:
  PlainReader(const char* data, size_t size) : m_p(data), m_end(data + size) {}
  size_t left() const { return static_cast<size_t>(m_end - m_p); }

  int8_t i8() { return static_cast<int8_t>(get<uint8_t>()); }
  int16_t i16() { return static_cast<int16_t>(__builtin_bswap16(get<uint16_t>())); }
  int32_t i32() { return static_cast<int32_t>(__builtin_bswap32(get<uint32_t>())); }
  int64_t i64() { return static_cast<int64_t>(__builtin_bswap64(get<uint64_t>())); }
  void str(std::string& v) {
    const int32_t n = i32();
    // The sign is tested first, since a negative length cast to size_t would become huge. For a
    // length that is zero, negative or larger than the rest, the string keeps its old value and
    // only the four prefix bytes are consumed.
    if (n <= 0 || static_cast<size_t>(n) > left()) return;
    v.assign(m_p, static_cast<size_t>(n));
    m_p += n;
  }
  // A list's count, with storage reserved for what the rest can hold.
  template <class T>
  int16_t count(std::vector<T>& list, size_t minSize) {
    const int16_t n = i16();
    // minSize is the smallest encoding of one element and must not be 0. It bounds the reservation
    // by the data present: a count of 30000 with 100 bytes left and a minSize of 10 reserves 10
    // places. The count itself is returned as read; zero or less makes the callers' loops run no
    // times.
    if (n > 0) list.reserve(std::min<size_t>(static_cast<size_t>(n), left() / minSize));
    return n;
  }

 private:
  template <class U>
  U get() {
    // A short read leaves the cursor where it is, so the unread bytes still show in left().
    if (left() < sizeof(U)) return 0;
    U v;
    std::memcpy(&v, m_p, sizeof v);
    m_p += sizeof v;
    return v;
  }

  const char* m_p;
  const char* m_end;
};

// The layout carries no tags or field names, so the order and width of these calls are the format.
// A change here must be made in the matching readPlain too, and must agree with the codec's
// write_to.
void writePlain(PlainWriter& w, const PlayerInfo& p) {
  w.i64(p.value1);
  w.i64(p.playerId);
  w.i32(p.level);
  w.i64(p.exp);
  w.str(p.name);
  // The two arrays have a fixed length known to both sides, so no count precedes them, unlike the
  // lists further down.
  for (int32_t v : p.values) w.i32(v);
  for (int8_t v : p.counters) w.i8(v);
  w.i32(p.vipExp);
  w.i8(p.vipLevel);
  w.i32(p.bestStage);
  w.i32(p.stage);
  w.i16(p.attr42);
  w.i32(p.smeltValue);
  w.i8(p.hasGang);
  w.str(p.accountName);
  w.str(p.text2);
  w.i8(p.conventionSignUp);
  // List counts are 16-bit and signed, so a list can hold at most 32767 entries in this format.
  w.i16(static_cast<int16_t>(p.levelGifts.size()));
  for (int16_t v : p.levelGifts) w.i16(v);
  w.i16(static_cast<int16_t>(p.itemUses.size()));
  for (const auto& u : p.itemUses) {
    w.i32(u->itemId);
    w.i8(u->useCount);
  }
  w.i16(static_cast<int16_t>(p.firstCharges.size()));
  for (const auto& c : p.firstCharges) {
    w.i32(c->chargeId);
    w.i8(c->used);
  }
  w.i16(static_cast<int16_t>(p.statuses.size()));
  for (int32_t v : p.statuses) w.i32(v);
}

// The player record comes first, without a presence flag, so m.player must be set before the call.
void writePlain(PlainWriter& w, const ResPlayerInfoMessage& m) {
  writePlain(w, *m.player);
  w.i16(static_cast<int16_t>(m.attributes.size()));
  for (const auto& a : m.attributes) {
    w.i16(a->attrId);
    w.i64(a->value);
  }
}

void readPlain(PlainReader& r, PlayerInfo& p) {
  p.value1 = r.i64();
  p.playerId = r.i64();
  p.level = r.i32();
  p.exp = r.i64();
  r.str(p.name);
  for (int32_t& v : p.values) v = r.i32();
  for (int8_t& v : p.counters) v = r.i8();
  p.vipExp = r.i32();
  p.vipLevel = r.i8();
  p.bestStage = r.i32();
  p.stage = r.i32();
  p.attr42 = r.i16();
  p.smeltValue = r.i32();
  p.hasGang = r.i8();
  r.str(p.accountName);
  r.str(p.text2);
  p.conventionSignUp = r.i8();
  // The count is read once, in the loop's initializer, before any element. The second argument is
  // the element's encoded size, 2 bytes for an int16.
  for (int16_t i = 0, n = r.count(p.levelGifts, 2); i < n; ++i) p.levelGifts.push_back(r.i16());
  // 5 bytes is an int32 id and an int8 count.
  for (int16_t i = 0, n = r.count(p.itemUses, 5); i < n; ++i) {
    auto u = std::make_unique<PropUseNum>();
    u->itemId = r.i32();
    u->useCount = r.i8();
    p.itemUses.push_back(std::move(u));
  }
  for (int16_t i = 0, n = r.count(p.firstCharges, 5); i < n; ++i) {
    auto c = std::make_unique<FirstPlay>();
    c->chargeId = r.i32();
    c->used = r.i8();
    p.firstCharges.push_back(std::move(c));
  }
  for (int16_t i = 0, n = r.count(p.statuses, 4); i < n; ++i) p.statuses.push_back(r.i32());
}

void readPlain(PlainReader& r, ResPlayerInfoMessage& m) {
  // Created here because nothing in the bytes says whether a player follows: the layout always has
  // one.
  m.player = std::make_unique<PlayerInfo>();
  readPlain(r, *m.player);
  // 10 bytes is an int16 id and an int64 value.
  for (int16_t i = 0, n = r.count(m.attributes, 10); i < n; ++i) {
    auto a = std::make_unique<PlayerAttbute>();
    a->attrId = r.i16();
    a->value = r.i64();
    m.attributes.push_back(std::move(a));
  }
}

void writePlainBuffs(PlainWriter& w, const std::vector<std::unique_ptr<FightBuff>>& buffs) {
  w.i16(static_cast<int16_t>(buffs.size()));
  for (const auto& b : buffs) {
    w.i8(b->type);
    w.i8(b->subType);
    w.i32(b->value);
  }
}

void readPlainBuffs(PlainReader& r, std::vector<std::unique_ptr<FightBuff>>& buffs) {
  // 6 bytes is two single bytes and an int32.
  for (int16_t i = 0, n = r.count(buffs, 6); i < n; ++i) {
    auto b = std::make_unique<FightBuff>();
    b->type = r.i8();
    b->subType = r.i8();
    b->value = r.i32();
    buffs.push_back(std::move(b));
  }
}

void writePlainTargets(PlainWriter& w, const std::vector<std::unique_ptr<JoinWar>>& targets) {
  w.i16(static_cast<int16_t>(targets.size()));
  for (const auto& t : targets) {
    w.i64(t->fighterId);
    w.i8(t->value1);
    writePlainBuffs(w, t->buffs);
    w.i32(t->hp);
    w.i32(t->spirit);
  }
}

void readPlainTargets(PlainReader& r, std::vector<std::unique_ptr<JoinWar>>& targets) {
  // 19 is the size of a target with no effects: 8 + 1 + 2 for the empty list's count + 4 + 4.
  for (int16_t i = 0, n = r.count(targets, 19); i < n; ++i) {
    auto t = std::make_unique<JoinWar>();
    t->fighterId = r.i64();
    t->value1 = r.i8();
    readPlainBuffs(r, t->buffs);
    t->hp = r.i32();
    t->spirit = r.i32();
    targets.push_back(std::move(t));
  }
}

void writePlainFighters(PlainWriter& w, const std::vector<std::unique_ptr<FigtSimpleInfo>>& fighters) {
  w.i16(static_cast<int16_t>(fighters.size()));
  for (const auto& f : fighters) {
    w.i64(f->fighterId);
    w.i8(f->value1);
    w.str(f->name);
    for (int32_t v : f->stats) w.i32(v);
    w.str(f->ownSkillName);
  }
}

void readPlainFighters(PlainReader& r, std::vector<std::unique_ptr<FigtSimpleInfo>>& fighters) {
  // 41 is the size of a fighter with both strings empty: 8 + 1 + 4 + six stats of 4 + 4.
  for (int16_t i = 0, n = r.count(fighters, 41); i < n; ++i) {
    auto f = std::make_unique<FigtSimpleInfo>();
    f->fighterId = r.i64();
    f->value1 = r.i8();
    r.str(f->name);
    for (int32_t& v : f->stats) v = r.i32();
    r.str(f->ownSkillName);
    fighters.push_back(std::move(f));
  }
}

void writePlain(PlainWriter& w, const ResResultMessage& m) {
  w.i32(m.silver);
  w.i32(m.exp);
  w.i8(m.battleType);
  w.i32(m.copyId);
  w.i16(static_cast<int16_t>(m.goods.size()));
  for (const auto& g : m.goods) {
    w.i32(g->itemId);
    w.i16(g->count);
  }
  w.i8(m.won);
  w.i32(m.soldSilver);
  w.i32(m.trueQi);
  w.i16(static_cast<int16_t>(m.waves.size()));
  for (const auto& vs : m.waves) {
    writePlainFighters(w, vs->leftFighters);
    writePlainFighters(w, vs->rightFighters);
    w.i16(static_cast<int16_t>(vs->turns.size()));
    for (const auto& turn : vs->turns) {
      w.i16(static_cast<int16_t>(turn->actions.size()));
      for (const auto& log : turn->actions) {
        w.i8(log->value1);
        // An action without an actor is written as a default-constructed one, since the layout has
        // no way to mark it absent. Reading it back therefore gives an actor object, not a null
        // pointer.
        const Oneself blank;
        const Oneself& actor = log->actor ? *log->actor : blank;
        w.i64(actor.fighterId);
        w.i8(actor.value1);
        w.i32(actor.skillId);
        writePlainBuffs(w, actor.buffs);
        w.i32(actor.hp);
        w.i32(actor.spirit);
        writePlainTargets(w, log->targets);
        writePlainTargets(w, log->targets2);
      }
    }
  }
}

void readPlain(PlainReader& r, ResResultMessage& m) {
  m.silver = r.i32();
  m.exp = r.i32();
  m.battleType = r.i8();
  m.copyId = r.i32();
  for (int16_t i = 0, n = r.count(m.goods, 6); i < n; ++i) {
    auto g = std::make_unique<FightGoods>();
    g->itemId = r.i32();
    g->count = r.i16();
    m.goods.push_back(std::move(g));
  }
  m.won = r.i8();
  m.soldSilver = r.i32();
  m.trueQi = r.i32();
  // A wave is at least 6 bytes: the counts of its two fighter lists and of its turns.
  for (int16_t i = 0, n = r.count(m.waves, 6); i < n; ++i) {
    auto vs = std::make_unique<VsInfoLog>();
    readPlainFighters(r, vs->leftFighters);
    readPlainFighters(r, vs->rightFighters);
    for (int16_t t = 0, turns = r.count(vs->turns, 2); t < turns; ++t) {
      auto turn = std::make_unique<Huihe>();
      // 28 is the least an action takes: 1 for value1, 23 for an actor without effects, and 2 for
      // each of the two target counts. An action from makeBattleResult takes 84: 28 + 6 for the
      // actor's effect + 2 x 25 for the targets.
      for (int16_t a = 0, actions = r.count(turn->actions, 28); a < actions; ++a) {
        auto log = std::make_unique<FigtLog>();
        log->value1 = r.i8();
        log->actor = std::make_unique<Oneself>();
        log->actor->fighterId = r.i64();
        log->actor->value1 = r.i8();
        log->actor->skillId = r.i32();
        readPlainBuffs(r, log->actor->buffs);
        log->actor->hp = r.i32();
        log->actor->spirit = r.i32();
        readPlainTargets(r, log->targets);
        readPlainTargets(r, log->targets2);
        turn->actions.push_back(std::move(log));
      }
      vs->turns.push_back(std::move(turn));
    }
    m.waves.push_back(std::move(vs));
  }
}

// Tests both directions, so that the timings compare coders of the same format. The writer is
// compared with the codec byte for byte; the reader is tested through the codec, so no
// field-by-field comparison of the structures is needed.
template <class M>
bool plainMatchesCodec(M& message) {
  const std::vector<char> codec = encode(message);
  PlainWriter w;
  writePlain(w, message);
  if (codec != std::vector<char>(w.data(), w.data() + w.size())) return false;
  // Read back by hand and written again by the codec: the same bytes.
  M read;
  PlainReader r(codec.data(), codec.size());
  readPlain(r, read);
  // Equal bytes alone would not show input left over after the last field, so the cursor must also
  // have reached the end.
  return encode(read) == codec && r.left() == 0;
}

template <class M>
void benchPlainWrite(benchmark::State& state, M& message) {
  if (!plainMatchesCodec(message)) {
    state.SkipWithError("the hand-written coder does not match the codec");
    return;
  }
  // Declared outside the loop to keep its storage between passes, as benchWrite does with its
  // ByteBuf.
  PlainWriter w;
  for (auto _ : state) {
    w.clear();
    writePlain(w, message);
    benchmark::DoNotOptimize(w.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.size()));
}

template <class M>
void benchPlainRead(benchmark::State& state, M& source) {
  if (!plainMatchesCodec(source)) {
    state.SkipWithError("the hand-written coder does not match the codec");
    return;
  }
  const std::vector<char> bytes = encode(source);
  for (auto _ : state) {
    // The same steps as in benchRead, with allocation and destruction inside the timed loop, so
    // the two results differ only in the decoding.
    auto message = std::make_unique<M>();
    message->reset();
    PlainReader r(bytes.data(), bytes.size());
    readPlain(r, *message);
    benchmark::DoNotOptimize(message.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

template <class M>
void benchWrite(benchmark::State& state, M& message) {
  // Measured with a separate encoding before the loop, so finding the size adds nothing to the
  // timed work.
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
  // The buffer is filled once, untimed. resetRead then comes before every read_from, so that each
  // pass decodes the same message from its start.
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
  // Allocated before timing, so the loop measures the copy alone: a lower bound to set the coders
  // against.
  std::vector<char> target(bytes.size());
  for (auto _ : state) {
    std::memcpy(target.data(), bytes.data(), bytes.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// In this and the following functions the message is built before the timed loop starts, so its
// construction is not measured.
void BM_PlayerInfoWrite(benchmark::State& state) {
  auto message = makePlayerInfo();
  benchWrite(state, *message);
}
void BM_PlayerInfoRead(benchmark::State& state) {
  auto message = makePlayerInfo();
  benchRead(state, *message);
}
void BM_PlayerInfoWriteByHand(benchmark::State& state) {
  auto message = makePlayerInfo();
  benchPlainWrite(state, *message);
}
void BM_PlayerInfoReadByHand(benchmark::State& state) {
  auto message = makePlayerInfo();
  benchPlainRead(state, *message);
}
void BM_BattleResultWriteByHand(benchmark::State& state) {
  auto message = makeBattleResult();
  benchPlainWrite(state, *message);
}
void BM_BattleResultReadByHand(benchmark::State& state) {
  auto message = makeBattleResult();
  benchPlainRead(state, *message);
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

// Registration order is the order of the report: each codec row is followed by its hand-written
// counterpart, and each message's group ends with its memcpy.
BENCHMARK(BM_PlayerInfoWrite);
BENCHMARK(BM_PlayerInfoWriteByHand);
BENCHMARK(BM_PlayerInfoRead);
BENCHMARK(BM_PlayerInfoReadByHand);
BENCHMARK(BM_PlayerInfoMemcpy);
BENCHMARK(BM_BattleResultWrite);
BENCHMARK(BM_BattleResultWriteByHand);
BENCHMARK(BM_BattleResultRead);
BENCHMARK(BM_BattleResultReadByHand);
BENCHMARK(BM_BattleResultMemcpy);

}  // namespace
