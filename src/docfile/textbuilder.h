#pragma once
// clsAppend: the append-only text builder in which a document's bytes, and every bar's canonical
// text, are put together.
//
// The writer appends millions of pieces of one to a few bytes, so the builder keeps spare room
// behind its content and copies each piece straight into it; only running out of room costs a
// reallocation, and the room doubles each time.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace fl {

class clsAppend {
 public:
  // Empties the content (the room stays for what comes next).
  void ReInit() { UsedLength = 0; }
  // The content: every piece appended since the last ReInit or SetString, NULs included.
  std::string GetString() const { return Buffer.substr(0, UsedLength); }
  // The content becomes text.
  void SetString(std::string_view text) {
    Buffer.assign(text.data(), text.size());
    UsedLength = text.size();
  }
  // Appends text to the content.
  void SConcat(std::string_view text) {
    if (text.size() > Buffer.size() - UsedLength) Grow(text.size());
    if (!text.empty()) std::memcpy(Buffer.data() + UsedLength, text.data(), text.size());
    UsedLength += text.size();
  }
  void SConcat(char c) {
    if (UsedLength == Buffer.size()) Grow(1);
    Buffer[UsedLength++] = c;
  }

  std::size_t Length() const { return UsedLength; }
  // The content without a copy; valid until the next change.
  std::string_view View() const { return std::string_view(Buffer.data(), UsedLength); }
  char* MutableData() { return Buffer.data(); }
  void Reserve(std::size_t n) {
    if (n > Buffer.size()) Buffer.resize(n);
  }
  // Hands the content over and leaves the builder empty.
  std::string TakeString() {
    Buffer.resize(UsedLength);
    std::string out = std::move(Buffer);
    Buffer.clear();
    UsedLength = 0;
    return out;
  }

 private:
  void Grow(std::size_t atLeast) {
    std::size_t size = Buffer.size() < 64 ? 64 : Buffer.size() * 2;
    if (size < UsedLength + atLeast) size = UsedLength + atLeast;
    Buffer.resize(size);
  }

  std::string Buffer;  // the content, then spare room
  std::size_t UsedLength = 0;
};

}  // namespace fl
