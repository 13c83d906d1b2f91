#include "tools/practice/richtext.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <optional>

#include "common/windows1252.h"
#include "tools/practice/practicefiles.h"

namespace fl {
namespace richtext_detail {

// Text goes onto the page; FontTable and ColourTable feed the tables; Skip drops everything, and
// because a group starts as a copy of its parent's state, the groups nested inside a skipped one
// are skipped too.
enum class Destination { Text, FontTable, ColourTable, Skip };

// A copy is pushed on each '{' and restored on the matching '}', so formatting and destination set
// inside a group end with it.
struct GroupState {
  Destination Dest = Destination::Text;
  bool Bold = false, Italic = false, Underline = false;
  int Font = -1;       // -1: the document's default font
  int HalfPoints = 0;  // 0: the box's size
  int ColourIndex = 0;
  int UnicodeSkip = 1;
  RichAlignment Alignment = RichAlignment::Left;
};

// Groups nested deeper than this are passed over: no lesson needs them, and a file of nothing but
// opening braces must not cost memory without end.
constexpr std::size_t kMaxGroupDepth = 1024;

// Destinations whose text is not part of the page.
bool IsSkippedDestination(std::string_view word) {
  // The words are wrapped in blanks so that only whole words match: " header " is found, but a
  // search for " head " is not.
  static constexpr std::string_view kSkipped =
      " stylesheet info pict header headerl headerr headerf footer footerl footerr footerf footnote object"
      " fldinst themedata listtable listoverridetable rsidtbl generator xmlnstbl latentstyles datastore"
      " colorschememapping filetbl revtbl nonshppict bkmkstart ";
  return !word.empty() && kSkipped.find(" " + std::string(word) + " ") != std::string_view::npos;
}

class RtfReader {
 public:
  // The document starts with one empty paragraph, so Paragraphs.back() is valid from the first
  // character on.
  explicit RtfReader(std::string_view bytes) : in_(bytes) { doc_.Paragraphs.emplace_back(); }

  RichDocument Read() {
    while (pos_ < in_.size()) {
      const char c = in_[pos_++];
      if (c == '{') {
        OpenGroup();
      } else if (c == '}') {
        CloseGroup();
      } else if (c == '\\') {
        ControlAfterBackslash();
      } else if (c == '\r' || c == '\n') {
        // Line ends in the file are layout of the file only.
      } else {
        Character(static_cast<unsigned char>(c));
      }
    }
    Paragraphs& paragraphs = doc_.Paragraphs;
    // A closing \par leaves an empty last paragraph, which is dropped; "{\rtf1 a\par}" gives one
    // paragraph "a", while a file with no text keeps its single empty paragraph.
    if (paragraphs.size() > 1 && paragraphs.back().Runs.empty()) paragraphs.pop_back();
    return std::move(doc_);
  }

 private:
  using Paragraphs = std::vector<RichParagraph>;

  void OpenGroup() {
    // Past the depth limit the state is still pushed, so the braces stay balanced, but the new
    // group reads nothing.
    stack_.push_back(state_);
    if (stack_.size() > kMaxGroupDepth) state_.Dest = Destination::Skip;
  }

  void CloseGroup() {
    // A font name that is not ended by ';' is still stored when its group closes.
    if (state_.Dest == Destination::FontTable && !fontName_.empty()) EndFontName();
    // A '}' with no group open is ignored and the state stays as it is.
    if (stack_.empty()) return;
    state_ = stack_.back();
    stack_.pop_back();
  }

  void ControlAfterBackslash() {
    // A backslash as the last byte of the file is dropped.
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      ControlWord();
      return;
    }
    ++pos_;
    switch (c) {
      case '\'': {
        // Fewer than two bytes after \' means the escape is dropped and the byte left over is read
        // next as ordinary text.
        if (pos_ + 2 > in_.size()) return;
        const std::string hex(in_.substr(pos_, 2));
        pos_ += 2;
        char* end = nullptr;
        const long byte = std::strtol(hex.c_str(), &end, 16);
        // Both characters must be hex digits: "\'4g" uses up both but writes nothing.
        if (end == hex.c_str() + 2) Character(static_cast<unsigned char>(byte));
        return;
      }
      case '\\':
      case '{':
      case '}':
        Character(static_cast<unsigned char>(c));
        return;
      case '~':
        CodePoint(0x00A0);
        return;
      case '_':
        CodePoint(0x2011);
        return;
      // \* makes the rest of the current group skipped, whatever control word follows it.
      case '*':
        state_.Dest = Destination::Skip;
        return;
      // A backslash directly before a line end starts a new paragraph, as \par does.
      case '\r':
      case '\n':
        NewParagraph();
        return;
      default:
        return;  // \- (optional hyphen) and symbols no lesson needs
    }
  }

  // Reads the letters, then an optional '-' and digits as the parameter, then one blank, which
  // belongs to the control word and is not text.
  void ControlWord() {
    const std::size_t start = pos_;
    while (pos_ < in_.size() && ((in_[pos_] >= 'a' && in_[pos_] <= 'z') || (in_[pos_] >= 'A' && in_[pos_] <= 'Z')))
      ++pos_;
    const std::string_view word = in_.substr(start, pos_ - start);
    std::optional<long> param;
    const std::size_t numberStart = pos_;
    if (pos_ < in_.size() && in_[pos_] == '-') ++pos_;
    const std::size_t digits = pos_;
    while (pos_ < in_.size() && in_[pos_] >= '0' && in_[pos_] <= '9' && pos_ - digits < 9) ++pos_;
    if (pos_ > digits) {
      param = std::strtol(std::string(in_.substr(numberStart, pos_ - numberStart)).c_str(), nullptr, 10);
    } else {
      // A '-' with no digits after it is not a parameter; the position goes back so the '-' is
      // read as text.
      pos_ = numberStart;
    }
    // Skip any further digits of an absurd number.
    while (pos_ < in_.size() && in_[pos_] >= '0' && in_[pos_] <= '9') ++pos_;
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    Apply(word, param);
  }

  void Apply(std::string_view word, std::optional<long> param) {
    // A toggle with no parameter or a nonzero one turns on; \b turns bold on and \b0 turns it off.
    const bool on = !param || *param != 0;
    const long value = param.value_or(0);
    if (word == "fonttbl") {
      state_.Dest = Destination::FontTable;
      return;
    }
    if (word == "colortbl") {
      state_.Dest = Destination::ColourTable;
      // A new colour table replaces the old one; -1 marks a channel that has not been given yet.
      colours_.clear();
      red_ = green_ = blue_ = -1;
      return;
    }
    if (IsSkippedDestination(word)) {
      state_.Dest = Destination::Skip;
      return;
    }
    // Inside the font table only \f matters: it numbers the name that follows it.
    if (state_.Dest == Destination::FontTable) {
      if (word == "f") fontNumber_ = static_cast<int>(value);
      return;
    }
    if (state_.Dest == Destination::ColourTable) {
      const int channel = static_cast<int>(value < 0 ? 0 : (value > 255 ? 255 : value));
      if (word == "red") red_ = channel;
      if (word == "green") green_ = channel;
      if (word == "blue") blue_ = channel;
      return;
    }
    if (word == "deff") {
      defaultFont_ = static_cast<int>(value);
      return;
    }
    if (word == "uc") {
      state_.UnicodeSkip = static_cast<int>(value < 0 ? 0 : (value > 10 ? 10 : value));
      return;
    }
    if (word == "u") {
      long cp = value < 0 ? value + 65536 : value;
      UnicodeUnit(static_cast<char32_t>(cp & 0xFFFF));
      pendingSkip_ = state_.UnicodeSkip;
      return;
    }
    if (state_.Dest == Destination::Skip) return;
    // Section and page breaks also just start a new paragraph.
    if (word == "par" || word == "sect" || word == "page") {
      NewParagraph();
      return;
    }
    if (word == "line") {
      CodePoint(0x2028);
      return;
    }
    if (word == "tab") {
      CodePoint('\t');
      return;
    }
    if (word == "emdash") {
      CodePoint(0x2014);
      return;
    }
    if (word == "endash") {
      CodePoint(0x2013);
      return;
    }
    if (word == "bullet") {
      CodePoint(0x2022);
      return;
    }
    if (word == "lquote") {
      CodePoint(0x2018);
      return;
    }
    if (word == "rquote") {
      CodePoint(0x2019);
      return;
    }
    if (word == "ldblquote") {
      CodePoint(0x201C);
      return;
    }
    if (word == "rdblquote") {
      CodePoint(0x201D);
      return;
    }
    // \pard resets the paragraph to left alignment; the other paragraph properties are not kept
    // anyway.
    if (word == "pard") {
      SetAlignment(RichAlignment::Left);
      return;
    }
    if (word == "ql") {
      SetAlignment(RichAlignment::Left);
      return;
    }
    if (word == "qc") {
      SetAlignment(RichAlignment::Center);
      return;
    }
    if (word == "qr") {
      SetAlignment(RichAlignment::Right);
      return;
    }
    if (word == "qj") {
      SetAlignment(RichAlignment::Justify);
      return;
    }
    // \plain resets only the character format; the alignment stays.
    if (word == "plain") {
      state_.Bold = state_.Italic = state_.Underline = false;
      state_.Font = -1;
      state_.HalfPoints = 0;
      state_.ColourIndex = 0;
      return;
    }
    if (word == "b") {
      state_.Bold = on;
      return;
    }
    if (word == "i") {
      state_.Italic = on;
      return;
    }
    if (word == "ul") {
      state_.Underline = on;
      return;
    }
    if (word == "ulnone") {
      state_.Underline = false;
      return;
    }
    if (word == "fs") {
      // The size is in half points, clamped to 0..3276, so at most 1638 points.
      state_.HalfPoints = static_cast<int>(value < 0 ? 0 : (value > 3276 ? 3276 : value));
      return;
    }
    if (word == "f") {
      state_.Font = static_cast<int>(value);
      return;
    }
    if (word == "cf") {
      state_.ColourIndex = static_cast<int>(value);
      return;
    }
  }

  // The alignment is set on the current paragraph and in the state, so the paragraphs after it
  // start with it too.
  void SetAlignment(RichAlignment a) {
    state_.Alignment = a;
    doc_.Paragraphs.back().Alignment = a;
  }

  void NewParagraph() {
    // A paragraph mark ends any fallback characters still waiting to be skipped.
    pendingSkip_ = 0;
    doc_.Paragraphs.emplace_back();
    doc_.Paragraphs.back().Alignment = state_.Alignment;
  }

  // A byte of text: Windows-1252, as RTF writes its characters.
  void Character(unsigned char byte) {
    if (pendingSkip_ > 0) {
      --pendingSkip_;
      return;
    }
    if (state_.Dest == Destination::FontTable) {
      // ';' ends a font entry and stores the name under the last \f number.
      if (byte == ';') {
        EndFontName();
      } else {
        AppendUtf8(fontName_, Windows1252ToCodePoint(byte));
      }
      return;
    }
    if (state_.Dest == Destination::ColourTable) {
      if (byte == ';') {
        // An entry with no channel given is the automatic colour and is stored as empty; a missing
        // channel counts as 0, so "\red255;" gives 0x0000FF.
        colours_.push_back(red_ < 0 && green_ < 0 && blue_ < 0
                               ? std::nullopt
                               : std::optional<Colour>(static_cast<Colour>(std::max(red_, 0)) |
                                                       (static_cast<Colour>(std::max(green_, 0)) << 8) |
                                                       (static_cast<Colour>(std::max(blue_, 0)) << 16)));
        red_ = green_ = blue_ = -1;
      }
      return;
    }
    CodePoint(Windows1252ToCodePoint(byte));
  }

  // A high surrogate is held until a low one follows. A lone low surrogate is dropped, and a held
  // high surrogate is dropped by any other unit. For example, 0xD83D followed by 0xDE00 gives
  // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
  void UnicodeUnit(char32_t unit) {
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      highSurrogate_ = unit;
      return;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      if (highSurrogate_ != 0) CodePoint(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00));
      highSurrogate_ = 0;
      return;
    }
    highSurrogate_ = 0;
    CodePoint(unit);
  }

  void EndFontName() {
    while (!fontName_.empty() && fontName_.back() == ' ') fontName_.pop_back();
    // A later entry with the same number replaces the earlier name.
    fonts_[fontNumber_] = fontName_;
    fontName_.clear();
  }

  void CodePoint(char32_t cp) {
    // Characters go onto the page only in the Text destination; table and skipped text ends here.
    if (state_.Dest != Destination::Text) return;
    RichRun format;
    format.Bold = state_.Bold;
    format.Italic = state_.Italic;
    format.Underline = state_.Underline;
    // Font -1 falls back to the \deff font; a number missing from the table leaves FontName empty,
    // which means the box's font.
    const auto font = fonts_.find(state_.Font >= 0 ? state_.Font : defaultFont_);
    if (font != fonts_.end()) format.FontName = font->second;
    format.PointSize = state_.HalfPoints / 2.0;
    // Index 0, an index outside the table and the automatic entry all leave HasColour false.
    if (state_.ColourIndex > 0 && static_cast<std::size_t>(state_.ColourIndex) < colours_.size() &&
        colours_[static_cast<std::size_t>(state_.ColourIndex)]) {
      format.HasColour = true;
      format.Color = *colours_[static_cast<std::size_t>(state_.ColourIndex)];
    }
    std::vector<RichRun>& runs = doc_.Paragraphs.back().Runs;
    // Characters in an unchanged format extend the last run; any change of format starts a new
    // run.
    if (runs.empty() || !SameFormat(runs.back(), format)) runs.push_back(std::move(format));
    AppendUtf8(runs.back().Text, cp);
  }

  static bool SameFormat(const RichRun& a, const RichRun& b) {
    return a.Bold == b.Bold && a.Italic == b.Italic && a.Underline == b.Underline && a.FontName == b.FontName &&
           a.PointSize == b.PointSize && a.HasColour == b.HasColour && a.Color == b.Color;
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  RichDocument doc_;
  GroupState state_;
  std::vector<GroupState> stack_;
  std::map<int, std::string> fonts_;
  int fontNumber_ = 0;
  std::string fontName_;
  int defaultFont_ = 0;
  std::vector<std::optional<Colour>> colours_;
  int red_ = -1, green_ = -1, blue_ = -1;
  int pendingSkip_ = 0;
  char32_t highSurrogate_ = 0;
};

}  // namespace richtext_detail

std::string RichDocument::PlainText() const {
  std::string text;
  for (std::size_t p = 0; p < Paragraphs.size(); ++p) {
    if (p > 0) text += '\n';
    for (const RichRun& run : Paragraphs[p].Runs) text += run.Text;
  }
  return text;
}

bool LooksLikeRtf(std::string_view bytes) {
  const std::size_t start = bytes.find_first_not_of(" \t\r\n");
  // The match is case-sensitive, and only blanks and line ends may come before "{\rtf".
  return start != std::string_view::npos && bytes.substr(start, 5) == "{\\rtf";
}

bool ReadRtf(std::string_view bytes, RichDocument& document, std::string& error) {
  if (!LooksLikeRtf(bytes)) {
    error = "the file is not in the rich text format";
    return false;
  }
  // The reader reports no errors of its own, so any file with an RTF header gives a document.
  document = richtext_detail::RtfReader(bytes).Read();
  error.clear();
  return true;
}

RichDocument PlainTextDocument(std::string_view text) {
  RichDocument document;
  for (std::string& line : SplitTextLines(TextOfFileBytes(text))) {
    RichParagraph paragraph;
    // An empty line still becomes a paragraph, only with no runs, so blank lines are kept.
    if (!line.empty()) {
      RichRun run;
      run.Text = std::move(line);
      paragraph.Runs.push_back(std::move(run));
    }
    document.Paragraphs.push_back(std::move(paragraph));
  }
  // An empty text still gives one empty paragraph, as the RTF reader does.
  if (document.Paragraphs.empty()) document.Paragraphs.emplace_back();
  return document;
}

}  // namespace fl
