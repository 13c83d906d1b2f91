/*
 * Serves the glossary window. ReadGlossary loads the file's lines, CollectGlossaryLetter keeps
 * those tagged with one letter, and GlossaryPage turns them into printed lines from a scroll
 * position. The two size helpers work out how many lines fit and how far the scroll bar reaches.
 */
#include "tools/practice/glossary.h"

#include <cmath>

#include "common/folders.h"
#include "tools/practice/practicefiles.h"

namespace fl {
namespace glossary_detail {

// The cap is passed to the line reader, so an oversized file is refused rather than loaded.
constexpr std::size_t kMaxGlossaryBytes = 8 * 1024 * 1024;

void RemoveAll(std::string& text, std::string_view tag) {
  // The search resumes where the erased tag began, so adjacent tags such as "<A><A>x" leave "x".
  for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at)) text.erase(at, tag.size());
}

}  // namespace glossary_detail

using namespace glossary_detail;

std::filesystem::path GlossaryFile() { return DataFolder() / "Glossary.txt"; }

GlossaryLetter CollectGlossaryLetter(const std::vector<std::string>& fileLines, std::string_view letter) {
  GlossaryLetter collected;
  const std::string tag = "<" + std::string(letter) + ">";
  for (const std::string& line : fileLines) {
    if (line.find(tag) == std::string::npos) continue;
    collected.Found = true;
    std::string shown = line;
    RemoveAll(shown, tag);
    // A tagged line that is empty once its tag is gone leaves the slot empty, so the next tagged
    // line takes its place.
    if (collected.Lines.front().empty()) {
      collected.Lines.front() = std::move(shown);
    } else {
      collected.Lines.push_back(std::move(shown));
    }
  }
  return collected;
}

std::vector<GlossaryPrintLine> GlossaryPage(const GlossaryLetter& letter, int first, const std::string& noTerms,
                                            const std::string& toAdd) {
  std::vector<GlossaryPrintLine> page;
  if (!letter.Found) return {{"", false}, {noTerms, true}, {toAdd, false}};
  // A negative first starts at the top; a first past the end gives an empty page.
  for (std::size_t i = first < 0 ? 0 : static_cast<std::size_t>(first); i < letter.Lines.size(); ++i) {
    std::string line = letter.Lines[i];
    if (line.find("<TITLE>") != std::string::npos) {
      RemoveAll(line, "<TITLE>");
      page.push_back({"", true});
      page.push_back({std::move(line), true});
    } else {
      page.push_back({std::move(line), false});
    }
  }
  return page;
}

double GlossaryVisibleLineCount(double innerHeight, double lineHeight) {
  // Guards the division, so a zero or negative line height fits nothing. Example: inner height
  // 6100 and line height 200 give 6000 / 200 - 8 = 22.
  if (lineHeight <= 0) return 0;
  return (innerHeight - 100) / lineHeight - 8;
}

int GlossaryScrollMax(const GlossaryLetter& letter, double visibleLineCount) {
  // Lines always holds at least its initial entry, so size - 1 does not wrap. Example: 40 lines
  // with 22.5 visible give 16.5, which rounds to 16.
  const double max = std::nearbyint(static_cast<double>(letter.Lines.size() - 1) - visibleLineCount);
  return max < 0 ? 0 : static_cast<int>(max);
}

bool ReadGlossary(const std::filesystem::path& file, std::vector<std::string>& lines, std::string& error) {
  return ReadTextFileLines(file, kMaxGlossaryBytes, lines, error);
}

}  // namespace fl
