#pragma once
// CowPtr<T>: a value held behind a shared pointer and copied on write.
//
// Copying a CowPtr shares the payload. Const access reads the shared payload; non-const access
// first gives this pointer a payload of its own when another pointer still shares it. So a copy of
// a whole song (an undo step) costs one pointer per bar, and editing one note afterwards clones
// exactly the bar that holds it.
//
// Not thread-safe beyond what std::shared_ptr gives: the song lives on the window thread.
#include <memory>
#include <utility>

namespace fl {

template <typename T>
class CowPtr {
 public:
  CowPtr() : p_(std::make_shared<T>()) {}
  explicit CowPtr(T value) : p_(std::make_shared<T>(std::move(value))) {}

  // Moving shares like copying, so that a moved-from pointer (a bar left behind when a list moves
  // its entries) still reads as a valid value instead of holding nothing. Sharing costs one count.
  CowPtr(const CowPtr&) = default;
  CowPtr& operator=(const CowPtr&) = default;
  CowPtr(CowPtr&& other) noexcept : p_(other.p_) {}  // NOLINT(performance-move-constructor-init): shares on purpose
  CowPtr& operator=(CowPtr&& other) noexcept {
    p_ = other.p_;
    return *this;
  }

  const T& get() const { return *p_; }
  const T& operator*() const { return *p_; }
  const T* operator->() const { return p_.get(); }

  // Write access: detaches first when the payload is shared.
  T& mut() {
    if (p_.use_count() > 1) p_ = std::make_shared<T>(*p_);
    return *p_;
  }

  // True while another CowPtr shares this payload.
  bool isShared() const { return p_.use_count() > 1; }
  // True when both point at the very same payload.
  bool sharesWith(const CowPtr& other) const { return p_ == other.p_; }

  friend bool operator==(const CowPtr& a, const CowPtr& b) { return a.p_ == b.p_ || *a.p_ == *b.p_; }

 private:
  std::shared_ptr<T> p_;
};

}  // namespace fl
