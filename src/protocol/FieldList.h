/*
 * Turns one list of member names into two static visitor templates, using a macro loop.
 * WUXIA_FIELDS passes a per-field macro to WUXIA_PP_FOR_EACH, which emits one visitor call per
 * name. A macro cannot expand itself recursively, so each step leaves the next one unexpanded and
 * the nested WUXIA_PP_EXPAND layers rescan the text until the list is used up.
 */
#pragma once

// WUXIA_FIELDS(a, b, c) declares a class's wire fields once, in wire order. It generates
//   visitFields(self, visitor)          -> visitor("a", self.a); visitor("b", self.b); ...
//   visitFieldPairs(self, other, visitor) -> visitor("a", self.a, other.a); ...
// from which encoding, decoding, clone, reset, JSON and the schema line are all derived.

#define WUXIA_PP_PARENS ()
// Four levels of four give 4 * 4 * 4 * 4 = 256 innermost passes, each able to advance the loop by
// a field. A list too long for the passes would leave macro names in the output and fail to
// compile.
#define WUXIA_PP_EXPAND(...) WUXIA_PP_EXPAND4(WUXIA_PP_EXPAND4(WUXIA_PP_EXPAND4(WUXIA_PP_EXPAND4(__VA_ARGS__))))
#define WUXIA_PP_EXPAND4(...) WUXIA_PP_EXPAND3(WUXIA_PP_EXPAND3(WUXIA_PP_EXPAND3(WUXIA_PP_EXPAND3(__VA_ARGS__))))
#define WUXIA_PP_EXPAND3(...) WUXIA_PP_EXPAND2(WUXIA_PP_EXPAND2(WUXIA_PP_EXPAND2(WUXIA_PP_EXPAND2(__VA_ARGS__))))
#define WUXIA_PP_EXPAND2(...) WUXIA_PP_EXPAND1(WUXIA_PP_EXPAND1(WUXIA_PP_EXPAND1(WUXIA_PP_EXPAND1(__VA_ARGS__))))
#define WUXIA_PP_EXPAND1(...) __VA_ARGS__
// __VA_OPT__ drops the whole loop for an empty list, so WUXIA_FIELDS() is valid.
#define WUXIA_PP_FOR_EACH(macro, ...) __VA_OPT__(WUXIA_PP_EXPAND(WUXIA_PP_FOR_EACH_STEP(macro, __VA_ARGS__)))
// For (a, b, c) this gives macro(a), then WUXIA_PP_FOR_EACH_AGAIN () (macro, b, c). The
// parentheses come from a separate macro, so the name is not seen as a call until the next pass.
#define WUXIA_PP_FOR_EACH_STEP(macro, first, ...) \
  macro(first) __VA_OPT__(WUXIA_PP_FOR_EACH_AGAIN WUXIA_PP_PARENS(macro, __VA_ARGS__))
#define WUXIA_PP_FOR_EACH_AGAIN() WUXIA_PP_FOR_EACH_STEP

// #field makes the member's name the visitor's key, so renaming a member also changes that key.
#define WUXIA_FIELD_VISIT(field) visitor(#field, self.field);
#define WUXIA_FIELD_VISIT_PAIR(field) visitor(#field, self.field, other.field);

// Self is deduced, so the same visitor serves const objects for reading and mutable ones for
// writing. The void casts silence unused-parameter warnings when the list is empty.
#define WUXIA_FIELDS(...)                                                        \
  template <class Self, class Visitor>                                           \
  static void visitFields(Self& self, Visitor&& visitor) {                       \
    (void)self;                                                                  \
    (void)visitor;                                                               \
    WUXIA_PP_FOR_EACH(WUXIA_FIELD_VISIT, __VA_ARGS__)                            \
  }                                                                              \
  template <class Self, class Other, class Visitor>                              \
  static void visitFieldPairs(Self& self, Other& other, Visitor&& visitor) {     \
    (void)self;                                                                  \
    (void)other;                                                                 \
    (void)visitor;                                                               \
    WUXIA_PP_FOR_EACH(WUXIA_FIELD_VISIT_PAIR, __VA_ARGS__)                       \
  }
