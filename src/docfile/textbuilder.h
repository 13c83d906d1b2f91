#pragma once
// clsAppend: the append-only text builder in which a document's bytes, and every bar's canonical
// text, are put together.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace fl {

class clsAppend {
 public:
  // Empties the content.
  void ReInit() { Buffer.clear(); }
  // The content: every piece appended since the last ReInit or SetString, NULs included.
  const std::string& GetString() const { return Buffer; }
  // The content becomes text.
  void SetString(std::string_view text) { Buffer.assign(text.data(), text.size()); }
  // Appends text to the content.
  void SConcat(std::string_view text) { Buffer.append(text.data(), text.size()); }
  void SConcat(char c) { Buffer.push_back(c); }

  std::size_t Length() const { return Buffer.size(); }
  void Reserve(std::size_t n) { Buffer.reserve(n); }
  // Hands the content over and leaves the builder empty.
  std::string TakeString() {
    std::string out = std::move(Buffer);
    Buffer.clear();
    return out;
  }

 private:
  std::string Buffer;
};

}  // namespace fl
