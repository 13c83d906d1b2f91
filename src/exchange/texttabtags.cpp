#include "exchange/texttabtags.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <numeric>
#include <set>
#include <unordered_map>
#include <vector>

namespace fl::texttab_detail {

namespace {

// The deletion of a tag's every occurrence, told by positions: a tag runs from a "<" to the first
// ">" after it, and holds no other ">", so its occurrences are exactly the "<"s whose own tag is the
// same text, and they never overlap. A pass thus deletes the regions of those "<"s; it changes the
// tags only of the "<"s whose tag held a deleted region (those after the last ">" before it).
class TagIndex {
 public:
  explicit TagIndex(const TabText& text) : s_(text), next_(text.size() + 1), budget_(8 * text.size() + 4096) {
    std::iota(next_.begin(), next_.end(), std::size_t{0});
    for (std::size_t i = 0; i < s_.size(); ++i) {
      if (s_[i] == U'<') opens_.insert(i);
      if (s_[i] == U'>') closes_.insert(i);
    }
  }

  // False when the index grew past its budget.
  bool Run() {
    for (const std::size_t open : opens_) {
      if (!Index(open)) return false;
    }
    while (!opens_.empty()) {
      const std::size_t first = *opens_.begin();
      const auto key = keyOf_.at(first);
      if (key == byTag_.end()) throw TextImportError("a tag opened with \"<\" is never closed with \">\"");
      const std::vector<std::size_t> starts(key->second.begin(), key->second.end());
      std::vector<std::pair<std::size_t, std::size_t>> regions;
      std::vector<std::size_t> changed;
      for (const std::size_t start : starts) {
        const auto close = closes_.lower_bound(start);
        regions.emplace_back(start, *close);
        const std::size_t after = close == closes_.begin() ? 0 : *std::prev(close) + 1;
        for (auto o = opens_.lower_bound(after); o != opens_.end() && *o < start; ++o) changed.push_back(*o);
      }
      for (const auto& [start, end] : regions) Kill(start, end);
      for (const std::size_t open : changed) {
        Unindex(open);
        if (!Index(open)) return false;
      }
    }
    return true;
  }

  TabText Result() {
    TabText out;
    for (std::size_t i = Alive(0); i < s_.size(); i = Alive(i + 1)) out.push_back(s_[i]);
    return out;
  }

 private:
  using Tags = std::map<TabText, std::set<std::size_t>>;

  // The first character at or after i that is still in the text (s_.size() for none).
  std::size_t Alive(std::size_t i) {
    std::size_t root = i;
    while (next_[root] != root) root = next_[root];
    while (next_[i] != root) {
      const std::size_t up = next_[i];
      next_[i] = root;
      i = up;
    }
    return root;
  }

  void Kill(std::size_t start, std::size_t end) {
    for (std::size_t i = Alive(start); i <= end; i = Alive(i + 1)) {
      if (s_[i] == U'<') {
        Unindex(i);
        opens_.erase(i);
      } else if (s_[i] == U'>') {
        closes_.erase(i);
      }
      next_[i] = i + 1;
    }
  }

  bool Index(std::size_t open) {
    const auto close = closes_.lower_bound(open);
    if (close == closes_.end()) {
      keyOf_[open] = byTag_.end();
      return true;
    }
    TabText tag;
    for (std::size_t i = Alive(open); i <= *close; i = Alive(i + 1)) tag.push_back(s_[i]);
    spent_ += tag.size();
    if (spent_ > budget_) return false;
    const auto entry = byTag_.try_emplace(std::move(tag)).first;
    entry->second.insert(open);
    keyOf_[open] = entry;
    return true;
  }

  void Unindex(std::size_t open) {
    const auto k = keyOf_.find(open);
    if (k == keyOf_.end()) return;
    if (k->second != byTag_.end()) {
      k->second->second.erase(open);
      if (k->second->second.empty()) byTag_.erase(k->second);
    }
    keyOf_.erase(k);
  }

  const TabText& s_;
  std::vector<std::size_t> next_;
  std::set<std::size_t> opens_, closes_;
  Tags byTag_;
  std::unordered_map<std::size_t, Tags::iterator> keyOf_;
  std::size_t spent_ = 0;
  std::size_t budget_;
};

}  // namespace

TabText StripTagsPassByPass(const TabText& text) {
  TabText out = text;
  std::size_t open = out.find(U'<');
  while (open != TabText::npos) {
    const std::size_t close = out.find(U'>', open);
    if (close == TabText::npos) throw TextImportError("a tag opened with \"<\" is never closed with \">\"");
    const TabText tag = out.substr(open, close - open + 1);
    // Nothing before the first "<" holds one, so every occurrence of the tag lies from there on.
    std::size_t read = open, write = open;
    while (true) {
      const std::size_t at = out.find(tag, read);
      const std::size_t stop = at == TabText::npos ? out.size() : at;
      std::copy(out.begin() + static_cast<std::ptrdiff_t>(read), out.begin() + static_cast<std::ptrdiff_t>(stop),
                out.begin() + static_cast<std::ptrdiff_t>(write));
      write += stop - read;
      if (at == TabText::npos) break;
      read = at + tag.size();
    }
    out.resize(write);
    open = out.find(U'<', open);
  }
  return out;
}

std::optional<TabText> StripTagsIndexed(const TabText& text) {
  TagIndex index(text);
  if (!index.Run()) return std::nullopt;
  return index.Result();
}

}  // namespace fl::texttab_detail
