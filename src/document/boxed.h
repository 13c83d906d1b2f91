#pragma once
// Boxed<T>: a value of a record kept out of line, for the large parts that few records use (a
// note's bend curve, a beat's chord diagram or text). It holds one pointer; an absent value reads
// as a default T that all boxes share, so a beat that uses none of its rare parts holds no more
// than its plain fields and a pointer for each.
//
// It is a value, not a reference: copying a box copies what it holds, and two boxes are equal when
// their values are, an absent value being equal to a default one.
//
// Reading never makes a value: `b->Field`, `*b`, or a `const T&` taken from the box (the box
// converts to one). Writing goes through `b.mut()`, which makes the value when it is absent, or
// assigns a whole T (`b = T{...}`); assigning a value equal to the default empties the box.
#include <memory>
#include <utility>

namespace fl {

template <typename T>
class Boxed {
 public:
  Boxed() = default;
  Boxed(const T& value) { assign(value); }  // NOLINT: a box takes its value implicitly, as a T field did
  Boxed(T&& value) { assign(std::move(value)); }  // NOLINT

  Boxed(const Boxed& other) : p_(other.p_ ? std::make_unique<T>(*other.p_) : nullptr) {}
  Boxed(Boxed&& other) noexcept = default;  // the moved-from box reads as a default value
  Boxed& operator=(const Boxed& other) {
    if (this != &other) assign(other.get());
    return *this;
  }
  Boxed& operator=(Boxed&& other) noexcept = default;
  Boxed& operator=(const T& value) {
    assign(value);
    return *this;
  }
  Boxed& operator=(T&& value) {
    assign(std::move(value));
    return *this;
  }

  const T& get() const { return p_ ? *p_ : Default(); }
  const T& operator*() const { return get(); }
  const T* operator->() const { return &get(); }
  operator const T&() const { return get(); }  // NOLINT: reads like the T field it replaces

  // Write access: makes the value (a default T) when the box is empty.
  T& mut() {
    if (!p_) p_ = std::make_unique<T>();
    return *p_;
  }

  // True while the box holds a value of its own (which may still equal the default).
  bool hasValue() const { return p_ != nullptr; }
  void reset() { p_.reset(); }

  friend bool operator==(const Boxed& a, const Boxed& b) { return a.get() == b.get(); }
  friend bool operator==(const Boxed& a, const T& b) { return a.get() == b; }

  // The value that every empty box reads.
  static const T& Default() {
    static const T value{};
    return value;
  }

 private:
  template <typename V>
  void assign(V&& value) {
    if (value == Default()) {
      p_.reset();
    } else if (p_) {
      *p_ = std::forward<V>(value);
    } else {
      p_ = std::make_unique<T>(std::forward<V>(value));
    }
  }

  std::unique_ptr<T> p_;
};

}  // namespace fl
