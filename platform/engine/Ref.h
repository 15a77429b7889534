#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace platform {

// Intrusive reference count for scene-graph objects. A new object starts with one reference held
// by whoever made it; `autorelease` hands that reference to the pool, which gives it up at the end
// of the frame. Main thread only.
class Ref {
 public:
  // Inline: tables and scene graphs retain and release on every entry and child.
  void retain() { ++m_referenceCount; }
  void release() {
    if (m_referenceCount > 1) {
      --m_referenceCount;
    } else {
      releaseLast();
    }
  }
  Ref* autorelease();
  unsigned getReferenceCount() const { return m_referenceCount; }

 protected:
  Ref() = default;
  virtual ~Ref();

 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

 private:
  // The last reference going (or a release too many, logged).
  void releaseLast();

  unsigned m_referenceCount = 1;
};

// The objects whose release is due at the end of the frame. The director drains it after every
// frame; tests drain it when they tear the engine down.
class AutoreleasePool {
 public:
  static AutoreleasePool& getInstance();

  void addObject(Ref* object);
  // Releases every object added so far; objects autoreleased while draining wait for the next drain.
  void clear();
  bool contains(const Ref* object) const;
  size_t size() const { return m_objects.size(); }

 private:
  std::vector<Ref*> m_objects;
};

// The usual body of a static `create`: construct, run `init(args...)`, autorelease; null (and the
// object destroyed) when `init` fails.
template <typename T, typename... Args>
T* createWithInit(Args&&... args) {
  T* object = new (std::nothrow) T();
  if (object != nullptr && object->init(std::forward<Args>(args)...)) {
    object->autorelease();
    return object;
  }
  if (object != nullptr) object->release();
  return nullptr;
}

// `static T* create()` for a type whose `init()` takes no arguments.
#define PLATFORM_CREATE_FUNC(Type) \
  static Type* create() { return ::platform::createWithInit<Type>(); }

// Holds one reference for as long as it lives: for a node kept outside the tree by its keeper.
template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* object) : m_object(object) {  // NOLINT: implicit on purpose, like a raw pointer
    if (m_object != nullptr) m_object->retain();
  }
  RefPtr(const RefPtr& o) : RefPtr(o.m_object) {}
  RefPtr(RefPtr&& o) noexcept : m_object(o.m_object) { o.m_object = nullptr; }
  ~RefPtr() { reset(); }
  RefPtr& operator=(RefPtr o) noexcept {
    std::swap(m_object, o.m_object);
    return *this;
  }

  void reset(T* object = nullptr) {
    if (object != nullptr) object->retain();
    T* old = m_object;
    m_object = object;
    if (old != nullptr) old->release();
  }
  T* get() const { return m_object; }
  T* operator->() const { return m_object; }
  T& operator*() const { return *m_object; }
  explicit operator bool() const { return m_object != nullptr; }
  bool operator==(const T* o) const { return m_object == o; }
  bool operator!=(const T* o) const { return m_object != o; }

 private:
  T* m_object = nullptr;
};

}  // namespace platform
