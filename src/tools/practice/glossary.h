#pragma once
// The music glossary: Data/Glossary.txt read letter by letter. A line belongs to letter X when it
// holds the tag "<X>" (capital letters only); "<TITLE>" marks a term's title, shown bold after an
// empty line; every other line of the letter is its explanation. Lines without a letter's tag are
// never shown.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

std::filesystem::path GlossaryFile();

// The letter's lines in file order, its tag removed; they start as one empty line, which the first
// line of the letter replaces. found tells whether any line carried the tag.
struct GlossaryLetter {
  std::vector<std::string> Lines{std::string()};
  bool Found = false;
};
GlossaryLetter CollectGlossaryLetter(const std::vector<std::string>& fileLines, std::string_view letter);

// One line printed on the page, from the top: each moves down by one line of the window's font.
struct GlossaryPrintLine {
  std::string Text;
  bool Bold = false;
  bool operator==(const GlossaryPrintLine&) const = default;
};
// The page from collected line first on: a title gets an empty line above it and is bold, without
// its tag. A letter without lines shows an empty line, noTerms in bold and toAdd instead.
std::vector<GlossaryPrintLine> GlossaryPage(const GlossaryLetter& letter, int first, const std::string& noTerms,
                                            const std::string& toAdd);

// The lines that fit the window: (inner height - 100) / line height - 8.
double GlossaryVisibleLineCount(double innerHeight, double lineHeight);
// The scroll bar's maximum: the last collected index less the lines that fit, rounded (halves to
// even), and 0 when that is negative.
int GlossaryScrollMax(const GlossaryLetter& letter, double visibleLineCount);

// Reads the glossary. False, with the reason, when it is missing, unreadable or unreasonably large.
bool ReadGlossary(const std::filesystem::path& file, std::vector<std::string>& lines, std::string& error);

}  // namespace fl
