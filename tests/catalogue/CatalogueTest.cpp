// Checks every message and record class of the catalogue, driven by the WUXIA_ALL_* lists:
// round trips of generated values, deep clones, reset, ids and names. Each class reports as
// its own test (Catalogue/Class.RoundTrips/ResHeartMessage, ...).

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "protocol/Catalogue.h"
#include "protocol/MessageJson.h"

namespace {

// One enumerator per listed class: a class listed twice does not compile.
enum class CatalogueClass {
// Both lists expand into one enum, so a name that stands in messages and records at once is caught
// as well.
#define WUXIA_CATALOGUE_ENUMERATOR(Name) Name,
  WUXIA_ALL_MESSAGES(WUXIA_CATALOGUE_ENUMERATOR) WUXIA_ALL_RECORDS(WUXIA_CATALOGUE_ENUMERATOR)
#undef WUXIA_CATALOGUE_ENUMERATOR
};

using protocol_json::toJson;
using protocol_json::Json;

// Tells owned records from plain values at compile time; describe() picks the kind of a field, or
// of a list's elements, by it.
template <class T>
struct IsRecordPtr : std::false_type {};
template <class R>
struct IsRecordPtr<std::unique_ptr<R>> : std::true_type {};

// Copies the unread part of the buffer, from the read position to the write position. Once a read
// has consumed everything the result is empty, so callers take it before reading.
std::vector<unsigned char> bytesOf(const ByteBuf& buf) {
  const auto* start = reinterpret_cast<const unsigned char*>(buf.getBuf());
  return {start + buf.readPosition(), start + buf.writePosition()};
}

// ---- Deterministic values -------------------------------------------------------------------

class Generator {
 public:
  // The arithmetic wraps at 32 bits, and the same seed gives the same values in each run, so a
  // failure can be repeated from the seed in its trace.
  explicit Generator(uint32_t seed) : m_state(seed * 2654435761u + 1u) {}
  uint32_t next() {
    m_state = m_state * 1664525u + 1013904223u;
    // The low bits of a generator of this kind repeat after short cycles, so the lowest eight are
    // dropped; results lie between 0 and 16777215.
    return m_state >> 8;
  }

 private:
  uint32_t m_state;
};

// Ends the recursion of records that hold lists of records. Each such level adds two to the depth,
// one for the element and one for the record behind its pointer, so lists at depths 0, 2, 4 and 6
// may get elements and those at 8 stay empty.
constexpr int kMaxListDepth = 8;

// Every overload is declared before use: the arguments' namespaces (std) would not find them.
template <class T>
void fill(Generator& gen, T& value, int depth);
template <class R>
void fill(Generator& gen, std::unique_ptr<R>& record, int depth);
template <class T>
void fill(Generator& gen, std::vector<T>& list, int depth);
template <class T, size_t N>
void fill(Generator& gen, std::array<T, N>& array, int depth);

template <class C>
void fillObject(Generator& gen, C& object, int depth) {
  // Values are drawn in the order in which visitFields hands out the fields, so adding or moving a
  // field changes the values of those after it for the same seed.
  C::visitFields(object, [&](const char*, auto& field) { fill(gen, field, depth); });
}

template <class T>
void fillInteger(Generator& gen, T& value) {
  using Limits = std::numeric_limits<T>;
  // Remainders 0 to 3 pick the edge values, while 4 and 5 both fall to the default, so about a
  // third of the integers are mixed from two draws. For an unsigned type -1 is the maximum again.
  switch (gen.next() % 6) {
    case 0: value = Limits::min(); break;
    case 1: value = Limits::max(); break;
    case 2: value = static_cast<T>(-1); break;
    case 3: value = 0; break;
    // One draw has just 24 bits, so two are combined to reach the upper bits of a 32-bit field.
    // Casting to the unsigned type first makes narrowing keep the low bits.
    default: value = static_cast<T>(static_cast<std::make_unsigned_t<T>>(gen.next() * 40503u + gen.next())); break;
  }
}

void fillString(Generator& gen, std::string& value) {
  // The explicit length 8 keeps the text whole: without it the string would end at the embedded
  // zero byte. The 300 characters give a length that does not fit in one byte.
  static const std::string kTexts[] = {
      "侠客行",  "abc", "", "a|b:c,d", "ünïcødé ✓ 武林盟主", std::string("nul\0byte", 8),
      std::string(300, 'x'),
  };
  value = kTexts[gen.next() % (sizeof(kTexts) / sizeof(kTexts[0]))];
  // The suffix makes equal texts differ between fields, so swapped fields can show up. It also
  // means that a generated string is never empty; the blank run of seed 0 leaves strings at their
  // defaults.
  value += std::to_string(gen.next() % 1000);
}

template <class T>
void fill(Generator& gen, T& value, int depth) {
  (void)depth;
  if constexpr (std::is_integral_v<T>) {
    fillInteger(gen, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    fillString(gen, value);
  } else {
    // The condition depends on T, so it fails only when a field of an unsupported type is really
    // visited, and then at compile time.
    static_assert(sizeof(T) == 0, "field type without a generator");
  }
}

template <class R>
void fill(Generator& gen, std::unique_ptr<R>& record, int depth) {
  // A record is made each time, so a filled object has no unset record outside its lists; unset
  // ones are covered by seed 0.
  record = std::make_unique<R>();
  fillObject(gen, *record, depth + 1);
}

template <class T>
void fill(Generator& gen, std::vector<T>& list, int depth) {
  list.clear();
  // Zero to three elements, and none once the depth limit is reached.
  const uint32_t count = depth < kMaxListDepth ? gen.next() % 4 : 0;
  for (uint32_t i = 0; i < count; ++i) {
    T element{};
    fill(gen, element, depth + 1);
    // Elements may be unique_ptr, which can be moved but not copied.
    list.push_back(std::move(element));
  }
}

template <class T, size_t N>
void fill(Generator& gen, std::array<T, N>& array, int depth) {
  // The size is fixed, so each element is filled in place and the depth does not rise.
  for (auto& element : array) fill(gen, element, depth);
}

// ---- Owned records ----------------------------------------------------------------------------

template <class T>
void collectRecords(const T&, std::vector<const void*>&) {}
template <class R>
void collectRecords(const std::unique_ptr<R>& record, std::vector<const void*>& out);
template <class T>
void collectRecords(const std::vector<T>& list, std::vector<const void*>& out);
template <class T, size_t N>
void collectRecords(const std::array<T, N>& array, std::vector<const void*>& out);

template <class C>
void collectObjectRecords(const C& object, std::vector<const void*>& out) {
  // Plain fields land in the empty overload above; pointers, lists and arrays go to the ones that
  // look inside.
  C::visitFields(object, [&](const char*, const auto& field) { collectRecords(field, out); });
}

template <class R>
void collectRecords(const std::unique_ptr<R>& record, std::vector<const void*>& out) {
  // An unset record has no address to compare. For a set one, its own address comes first and then
  // those of the records nested in it, so ownership is followed to the bottom.
  if (!record) return;
  out.push_back(record.get());
  collectObjectRecords(*record, out);
}

template <class T>
void collectRecords(const std::vector<T>& list, std::vector<const void*>& out) {
  for (const auto& element : list) collectRecords(element, out);
}

template <class T, size_t N>
void collectRecords(const std::array<T, N>& array, std::vector<const void*>& out) {
  for (const auto& element : array) collectRecords(element, out);
}

// ---- Per-class runs ---------------------------------------------------------------------------
// Templates only run a class and return what happened; the checks below are written once, so
// that 572 classes do not each instantiate their own copy of every assertion.

struct RoundTrip {
  Json source;
  Json back;
  std::vector<unsigned char> written;
  std::vector<unsigned char> rewritten;
  int32_t leftover = 0;  // bytes the read did not consume
};

// Seed 0 leaves the object blank (nested records unset).
template <class C>
RoundTrip roundTrip(uint32_t seed) {
  RoundTrip result;
  C source;
  if (seed != 0) {
    Generator gen(seed);
    fillObject(gen, source, 0);
  }
  ByteBuf buf;
  source.write_to(buf);
  // Taken before the read, which moves the read position in this same buffer.
  result.written = bytesOf(buf);
  C back;
  back.read_from(buf);
  // Zero when the read took exactly what the write produced; a positive count means that it
  // stopped early.
  result.leftover = buf.readableSize();
  ByteBuf again;
  back.write_to(again);
  result.rewritten = bytesOf(again);
  result.source = toJson(source);
  result.back = toJson(back);
  return result;
}

struct CloneRun {
  Json source;
  Json copy;
  std::vector<const void*> sourceRecords;
  std::vector<const void*> copyRecords;
};

template <class C>
CloneRun cloneRun(uint32_t seed) {
  CloneRun result;
  C source;
  if (seed != 0) {
    Generator gen(seed);
    fillObject(gen, source, 0);
  }
  std::unique_ptr<C> copy = source.clone();
  result.source = toJson(source);
  // A null clone gives an empty Json and no addresses, so the check can report a failure instead
  // of the run crashing on the null pointer.
  result.copy = copy ? toJson(*copy) : Json();
  collectObjectRecords(source, result.sourceRecords);
  if (copy) collectObjectRecords(*copy, result.copyRecords);
  return result;
}

// The kind decides what a field must look like after reset: records have to be gone, values have
// to be kept, and a value list may be either.
enum class FieldKind { kRecord, kRecordList, kValueList, kValue };

struct FieldAfterReset {
  std::string name;
  FieldKind kind;
  bool empty;  // record unset or list empty
  Json value;
};

template <class T>
FieldAfterReset describe(const char* name, const T& field) {
  // Records are reported by presence alone. Everything else that is not a vector, std::array
  // included, is kept as Json to compare with its value before the reset.
  if constexpr (IsRecordPtr<T>::value) {
    return {name, FieldKind::kRecord, field == nullptr, Json()};
  } else {
    return {name, FieldKind::kValue, false, protocol_json::fieldToJson(field)};
  }
}

template <class T>
FieldAfterReset describe(const char* name, const std::vector<T>& list) {
  // Overload resolution prefers this version for vectors, so T is the element type here and the
  // trait asks what the list holds.
  if constexpr (IsRecordPtr<T>::value) {
    return {name, FieldKind::kRecordList, list.empty(), Json()};
  } else {
    return {name, FieldKind::kValueList, list.empty(), protocol_json::fieldToJson(list)};
  }
}

struct ResetRun {
  Json before;
  std::vector<FieldAfterReset> fields;
};

template <class C>
void resetObject(C& object) {
  if constexpr (std::is_base_of_v<Message, C>) {
    static_cast<Message&>(object).reset();  // through the base, as the receive thread does
  } else {
    object.reset();
  }
}

template <class C>
ResetRun resetRun() {
  ResetRun result;
  auto object = std::make_unique<C>();
  Generator gen(3);
  fillObject(gen, *object, 0);
  // Saved before the first reset, since the checks compare the surviving values with it.
  result.before = toJson(*object);
  resetObject(*object);
  // Described between the two resets, so the results show what a single reset leaves.
  C::visitFields(*object, [&](const char* name, const auto& field) { result.fields.push_back(describe(name, field)); });
  resetObject(*object);  // a second reset finds nothing left to destroy
  object.reset();        // and destruction destroys nothing twice (the sanitizer build checks)
  return result;
}

struct Identity {
  std::string kName;
  bool isMessage = false;
  int32_t id = 0;
  int32_t getId = 0;
  std::string getName;
};

template <class C>
Identity identity() {
  Identity result;
  result.kName = C::kName;
  if constexpr (std::is_base_of_v<Message, C>) {
    // Id and name are asked through a base pointer, the way code that holds just a Message sees
    // them. Record classes skip this block and leave isMessage false, which also skips the id
    // checks.
    std::unique_ptr<Message> message = std::make_unique<C>();
    result.isMessage = true;
    result.id = C::_ID;
    result.getId = message->getId();
    result.getName = message->getName();
  }
  return result;
}

// Plain function pointers hide the class behind one common type, which lets a single set of
// parameterized tests run over all the listed classes.
struct CatalogueCase {
  const char* name;
  RoundTrip (*roundTrip)(uint32_t);
  CloneRun (*clone)(uint32_t);
  ResetRun (*reset)();
  Identity (*identity)();
};

// The name is turned into text for the test's label and used as the template argument; the
// trailing comma lets the expansions stand side by side in the initializer list.
#define WUXIA_CATALOGUE_CASE(Name) \
  CatalogueCase{#Name, &roundTrip<Name>, &cloneRun<Name>, &resetRun<Name>, &identity<Name>},

const std::vector<CatalogueCase>& allCases() {
  // Built on the first call, so it does not depend on the order in which globals are initialized.
  static const std::vector<CatalogueCase> cases = {
      WUXIA_ALL_MESSAGES(WUXIA_CATALOGUE_CASE) WUXIA_ALL_RECORDS(WUXIA_CATALOGUE_CASE)};
  return cases;
}

#undef WUXIA_CATALOGUE_CASE

// ---- The checks -------------------------------------------------------------------------------

constexpr uint32_t kSeeds = 4;

class Class : public ::testing::TestWithParam<CatalogueCase> {};

TEST_P(Class, RoundTrips) {
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const RoundTrip run = GetParam().roundTrip(seed);
    EXPECT_EQ(run.leftover, 0) << "read and write disagree on the length";
    EXPECT_EQ(run.back, run.source);
    // Bytes are compared besides the Json, so a difference that the Json form does not show still
    // fails.
    EXPECT_EQ(run.rewritten, run.written);
  }
  // A blank object writes default records for its unset ones; they read back at the same length.
  const RoundTrip blank = GetParam().roundTrip(0);
  // The Json forms are not compared here: records unset in the source come back as set ones.
  EXPECT_EQ(blank.leftover, 0);
  EXPECT_EQ(blank.rewritten, blank.written);
}

TEST_P(Class, ClonesDeep) {
  for (uint32_t seed = 0; seed <= kSeeds; ++seed) {  // seed 0: unset records stay unset
    SCOPED_TRACE("seed " + std::to_string(seed));
    const CloneRun run = GetParam().clone(seed);
    EXPECT_EQ(run.copy, run.source);
    // Equal counts rule out a clone that dropped or added a nested record; the address check below
    // rules out one that points at the source's records.
    EXPECT_EQ(run.copyRecords.size(), run.sourceRecords.size());
    const std::set<const void*> owned(run.sourceRecords.begin(), run.sourceRecords.end());
    for (const void* record : run.copyRecords) EXPECT_EQ(owned.count(record), 0u) << "the clone shares a record";
  }
}

// Owned records are gone; numbers and strings stay; a list of numbers or strings stays or (for
// the few classes whose reset says so) is emptied.
TEST_P(Class, ResetDestroysOwnedRecords) {
  const ResetRun run = GetParam().reset();
  for (const FieldAfterReset& field : run.fields) {
    switch (field.kind) {
      case FieldKind::kRecord:
      case FieldKind::kRecordList:
        EXPECT_TRUE(field.empty) << field.name;
        break;
      case FieldKind::kValueList:
        // An emptied list passes without a look at its old contents; one that kept elements must
        // have kept them unchanged.
        if (!field.empty) {
          EXPECT_EQ(field.value, run.before[field.name]) << field.name;
        }
        break;
      case FieldKind::kValue:
        EXPECT_EQ(field.value, run.before[field.name]) << field.name;
        break;
    }
  }
}

TEST_P(Class, IdAndName) {
  const Identity id = GetParam().identity();
  // The expected name comes from the list macro, so a kName copied from another class fails here.
  EXPECT_EQ(id.kName, GetParam().name);
  if (id.isMessage) {
    EXPECT_EQ(id.getId, id.id);
    EXPECT_EQ(id.getName, GetParam().name);
    EXPECT_GE(id.id, 100000);  // six digits, the first 1 (game server) or 2 (gateway)
    EXPECT_LE(id.id, 299999);
  }
}

// The class name becomes the last part of the test name; gtest requires these suffixes to be
// unique within the suite.
INSTANTIATE_TEST_SUITE_P(Catalogue, Class, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<CatalogueCase>& info) { return std::string(info.param.name); });

TEST(Catalogue, ClassNamesAreUnique) {
  std::set<std::string> names;
  for (const auto& catalogueCase : allCases()) {
    // The second member of insert's result is false when the name was already there.
    EXPECT_TRUE(names.insert(catalogueCase.name).second) << catalogueCase.name << " is listed twice";
  }
}

}  // namespace
