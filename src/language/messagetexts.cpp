#include "language/messagetexts.h"

#include <utility>

namespace fl {

bool MessageTexts::setMessage(std::string_view key, std::string text) {
  std::string* field = messageField(key);
  if (field == nullptr) return false;
  *field = std::move(text);
  return true;
}

const std::string* MessageTexts::message(std::string_view key) const {
  // messageField only looks the field up; it changes nothing.
  return const_cast<MessageTexts*>(this)->messageField(key);
}

}  // namespace fl
