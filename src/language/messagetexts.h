#pragma once
// The message texts of a window: the texts its own code shows later (messages, captions it builds,
// labels it prints). Each window of the language table has a generated struct deriving from
// MessageTexts with one std::string field per key (generated/messages.h); the window class derives
// from that struct, reads the fields under their own names and lets the loader fill them by key.
// Every field holds the empty text until the loader fills it, and keeps the last text it was given.
#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace fl {

class MessageTexts {
 public:
  virtual ~MessageTexts() = default;

  // The window whose block fills these texts.
  virtual std::string_view languageWindow() const = 0;
  // Every key, in ascending order.
  virtual std::span<const std::string_view> messageKeys() const = 0;

  // Sets the text of a key; false (and nothing set) when the window has no such message.
  bool setMessage(std::string_view key, std::string text);
  // The text of a key; nullptr when the window has no such message.
  const std::string* message(std::string_view key) const;

 protected:
  MessageTexts() = default;
  MessageTexts(const MessageTexts&) = default;
  MessageTexts& operator=(const MessageTexts&) = default;
  // The field of a key, or nullptr.
  virtual std::string* messageField(std::string_view key) = 0;
};

// Looks a key up in the sorted key list of a generated struct and returns its field.
template <class Struct, std::size_t N>
std::string* FindMessageField(Struct& self, const std::string_view (&keys)[N],
                              std::string Struct::* const (&fields)[N], std::string_view key) {
  const std::string_view* found = std::lower_bound(keys, keys + N, key);
  if (found == keys + N || *found != key) return nullptr;
  return &(self.*fields[found - keys]);
}

}  // namespace fl
