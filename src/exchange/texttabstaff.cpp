// The staff lines of a text tab, found as such among titles, lyrics, chord names and comments.
#include <algorithm>
#include <optional>
#include <vector>

#include "exchange/texttab.h"

namespace fl {

namespace texttabstaff_detail {

constexpr std::u32string_view kLineBreak = U"\r\n";
// What stands between and after frets on a staff line: playing signs and the letters of hammer-ons,
// pull-offs, bends, releases, slides, vibrato, dead and ghost notes, taps, harmonics.
constexpr std::u32string_view kStaffSigns = U"hpbrs/\\~xX^().*tv<>";
// Staff lines have at least this many dashes; a shorter run is a rule or a word's hyphens.
constexpr int kLeastDashes = 4;
constexpr std::size_t kLeastStaffLines = 4;
constexpr std::size_t kMostStaffLines = 7;

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == 0xA0; }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

struct StaffLine {
  TabText Name;  // the string name before the staff ("e", "D#"), or empty
  TabText Body;  // from the first character after the name and its separator
};

// A staff line: blanks, an optional string name (a note letter, perhaps with a sharp or flat) with
// an optional ":" or "|" after it, then dashes, fret digits, bar lines and playing signs only, with
// at least four dashes. Text after the last bar line that holds no dash ("x4", "(repeat)") goes.
std::optional<StaffLine> ReadStaffLine(std::u32string_view line) {
  while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
  std::size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  StaffLine staff;
  const auto isNoteLetter = [](char32_t c) { return (c >= U'A' && c <= U'G') || (c >= U'a' && c <= U'g'); };
  if (i < line.size() && isNoteLetter(line[i])) {
    std::size_t j = i + 1;
    if (j < line.size() && (line[j] == U'#' || line[j] == U'b') && j + 1 < line.size() &&
        (line[j + 1] == U'|' || line[j + 1] == U':' || line[j + 1] == U'-' || IsBlank(line[j + 1]))) {
      ++j;
    }
    std::size_t k = j;
    while (k < line.size() && IsBlank(line[k])) ++k;
    if (k < line.size() && (line[k] == U'|' || line[k] == U':')) {
      staff.Name = TabText(line.substr(i, j - i));
      i = k + 1;
    } else if (k == j && k < line.size() && line[k] == U'-') {
      staff.Name = TabText(line.substr(i, j - i));
      i = j;
    } else {
      return std::nullopt;
    }
  } else if (i < line.size() && line[i] == U':') {
    ++i;
  }
  std::u32string_view body = line.substr(i);
  if (const std::size_t bar = body.rfind(U'|'); bar != std::u32string_view::npos) {
    const std::u32string_view after = body.substr(bar + 1);
    if (after.find(U'-') == std::u32string_view::npos) body = body.substr(0, bar + 1);
  }
  int dashes = 0;
  for (const char32_t c : body) {
    if (c == U'-') {
      ++dashes;
    } else if (!IsDigit(c) && c != U'|' && kStaffSigns.find(c) == std::u32string_view::npos) {
      return std::nullopt;
    }
  }
  if (dashes < kLeastDashes) return std::nullopt;
  staff.Body = TabText(body);
  return staff;
}

bool IsRule(const StaffLine& line) {
  return std::all_of(line.Body.begin(), line.Body.end(), [](char32_t c) { return c == U'-'; });
}

// A run of staff lines as staves: a rule of dashes alone at either end that is not as long as the
// staff lines (a heading's underline) is no string; a run of more lines than a staff has is cut
// where its first string name comes again.
std::vector<std::vector<StaffLine>> StavesOf(std::vector<StaffLine> run) {
  const auto typicalLength = [&run] {
    std::vector<std::size_t> lengths;
    for (const StaffLine& l : run) lengths.push_back(l.Body.size());
    std::nth_element(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2), lengths.end());
    return lengths[lengths.size() / 2];
  };
  while (run.size() > kLeastStaffLines && IsRule(run.front()) && run.front().Body.size() != typicalLength()) {
    run.erase(run.begin());
  }
  while (run.size() > kLeastStaffLines && IsRule(run.back()) && run.back().Body.size() != typicalLength()) {
    run.pop_back();
  }
  std::vector<std::vector<StaffLine>> staves;
  std::size_t start = 0;
  for (std::size_t k = 1; k <= run.size(); ++k) {
    const bool repeat = k < run.size() && k - start >= kLeastStaffLines && !run[start].Name.empty() &&
                        run[k].Name == run[start].Name;
    if (k == run.size() || repeat) {
      staves.emplace_back(run.begin() + static_cast<std::ptrdiff_t>(start), run.begin() + static_cast<std::ptrdiff_t>(k));
      start = k;
    }
  }
  return staves;
}

// The staff's lines as the conversion reads them: aligned at the start of their staff, the
// columns that are a bar line on every line left out, every character but an accepted digit a
// dash, and all as long as the longest.
TabText StaffText(const std::vector<StaffLine>& staff, std::u32string_view accepted) {
  std::size_t width = 0;
  for (const StaffLine& l : staff) width = std::max(width, l.Body.size());
  std::vector<TabText> lines(staff.size());
  for (std::size_t column = 0; column < width; ++column) {
    const bool barLine = std::all_of(staff.begin(), staff.end(), [column](const StaffLine& l) {
      return column >= l.Body.size() || l.Body[column] == U'|';
    });
    if (barLine) continue;
    for (std::size_t k = 0; k < staff.size(); ++k) {
      const char32_t c = column < staff[k].Body.size() ? staff[k].Body[column] : U'-';
      lines[k].push_back(IsDigit(c) && !NotInAcceptedChars(c, accepted) ? c : U'-');
    }
  }
  TabText out;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k != 0) out += kLineBreak;
    out += lines[k];
  }
  return out;
}

}  // namespace texttabstaff_detail

namespace tsd = texttabstaff_detail;

TabText KeepStaffLines(const TabText& text, std::u32string_view accepted, const ImportProgress& progress) {
  if (progress) progress(33);
  std::vector<TabText> staves;
  std::vector<tsd::StaffLine> run;
  const auto endRun = [&] {
    if (run.empty()) return;
    for (const std::vector<tsd::StaffLine>& staff : tsd::StavesOf(std::move(run))) {
      if (staff.size() >= tsd::kLeastStaffLines && staff.size() <= tsd::kMostStaffLines) {
        staves.push_back(tsd::StaffText(staff, accepted));
      }
    }
    run.clear();
  };
  // Lines end at CR LF, LF or a lone CR.
  std::size_t from = 0;
  while (from <= text.size()) {
    std::size_t end = text.find_first_of(U"\r\n", from);
    if (end == TabText::npos) end = text.size();
    if (std::optional<tsd::StaffLine> staff = tsd::ReadStaffLine(std::u32string_view(text.data() + from, end - from))) {
      run.push_back(std::move(*staff));
    } else {
      endRun();
    }
    if (end == text.size()) break;
    from = end + (text.compare(end, 2, U"\r\n") == 0 ? 2 : 1);
  }
  endRun();
  if (progress) progress(66);
  TabText out;
  for (std::size_t k = 0; k < staves.size(); ++k) {
    if (k != 0) out += U"\r\n\r\n\r\n";
    out += staves[k];
  }
  return out;
}

}  // namespace fl
