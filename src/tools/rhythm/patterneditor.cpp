/*
 * Edits one rhythm pattern line, held as text in CurrentPattern, and keeps the drawn strip and the
 * scroll state in step with it. Loading fills lstRhythms with the names of the file's lines, and
 * choosing an entry rereads that line and draws it. Each click or +/- button edits a copy of the
 * pattern part, rebuilds the line under the same name and redraws. DrawPattern recomputes the
 * scroll range before drawing, so ScrollValue stays within it. Save As appends the pattern to the
 * file and reloads the list.
 */
#include "tools/rhythm/patterneditor.h"

#include <algorithm>
#include <cmath>

#include "common/drawing.h"
#include "render/glyphs/noteglyphs.h"

namespace fl {

namespace {

constexpr Colour kPatternInk = 0;

bool IsBlankName(const std::string& name) {
  // An empty name counts as blank too, since all_of holds when there are no characters.
  return std::all_of(name.begin(), name.end(), [](char ch) { return ch == ' '; });
}

}  // namespace

void DrawPatternBeat(Canvas& canvas, int X, int LengthCode, bool IsChord) {
  DrawBorderedBox(canvas, X, 0, kPatternCellHeight, kPatternCellWidth, kSysButtonShadow,
                  IsChord ? ButtonHoverFill : kSysButtonHighlight);
  switch (LengthCode) {
    case 0:
      DrawNoteHeadGlyph(canvas, X + 5, 28, kNoteGlyphWhole, kPatternInk);
      break;
    case 1:
      DrawNoteHeadGlyph(canvas, X + 5, 5, kNoteGlyphHalf, kPatternInk);
      break;
    case 2:
      DrawNoteHeadGlyph(canvas, X + 5, 5, kNoteGlyphQuarter, kPatternInk);
      break;
    default:
      // Eighth to sixty-fourth: icon kinds 1, 3, 5, 7.
      DrawNoteValueIcon(canvas, X + 5, 5, 2 * LengthCode - 5, kPatternInk);
      break;
  }
}

PatternEditor::PatternEditor(PatternEditorServices services) : s_(std::move(services)) {}

void PatternEditor::LoadRhythmList() {
  lstRhythms.clear();
  // The list and selection are emptied first, so an unreadable file, or one with a short header,
  // leaves an empty list.
  ListIndex = -1;
  const std::optional<RhythmFile> file = ReadRhythmFile(s_.File);
  if (!file || file->Header.size() < kRhythmFileHeaderLines) return;
  for (const std::string& line : file->Lines) lstRhythms.push_back(GetPatternName(line));
}

void PatternEditor::lstRhythms_Click(int index) {
  // An index outside the list is ignored and leaves the selection as it was.
  if (index < 0 || static_cast<std::size_t>(index) >= lstRhythms.size()) return;
  ListIndex = index;
  // The line is read from the file as it is now.
  const std::optional<RhythmFile> file = ReadRhythmFile(s_.File);
  // When the file no longer has that line, the previous pattern stays while the shown name
  // changes.
  if (file && static_cast<std::size_t>(index) < file->Lines.size()) {
    CurrentPattern = file->Lines[static_cast<std::size_t>(index)];
  }
  txtPatternName = lstRhythms[static_cast<std::size_t>(index)];
  DrawPattern();
}

void PatternEditor::lstRhythms_Change() {
  if (!lstRhythms.empty()) lstRhythms_Click(0);
}

int PatternEditor::GetVisibleBeats() const {
  // Rounded, so a cell counts once at least half of it shows: width 310 gives 12.4, hence 12.
  return static_cast<int>(std::nearbyint(static_cast<double>(s_.Strip().ScaleWidth()) / kPatternCellWidth));
}

void PatternEditor::UpdatePatternScroll() {
  // 20 beats with 12 visible give ScrollMax 8; fewer beats than visible give 0.
  ScrollMax = std::max(GetBeatCount(Pattern()) - GetVisibleBeats(), 0);
  ScrollValue = std::clamp(ScrollValue, 0, ScrollMax);
}

void PatternEditor::DrawPattern() {
  Canvas& strip = s_.Strip();
  strip.Cls();
  UpdatePatternScroll();
  const std::string pattern = Pattern();
  const int count = GetBeatCount(pattern);
  // Cells past the strip's right edge would be clipped: they are not drawn at all.
  const int last = std::min(count - 1, ScrollValue + GetVisibleBeats());
  // With ScrollValue 3 and 12 visible, beats 3 to 15 are drawn at x 0 to 300, and the last one is
  // cut off by the edge.
  for (int i = ScrollValue; i <= last; ++i) {
    DrawPatternBeat(strip, (i - ScrollValue) * kPatternCellWidth, GetBeatLength(pattern, i), IsChordBeat(pattern, i));
  }
  if (s_.FocusStrip) s_.FocusStrip();
}

void PatternEditor::ReplacePattern(const std::string& pattern) {
  // The line's name part is kept; only its pattern part is replaced.
  CurrentPattern = PatternLine(pattern, GetPatternName(CurrentPattern));
}

void PatternEditor::p_MouseDown(int Button, int Shift, double X) {
  if (CurrentPattern.empty()) return;
  // The offset of half a cell plus rounding maps each X inside a cell to that cell: X 40 gives (40
  // - 12.5) / 25 = 1.1, hence cell 1 plus ScrollValue.
  const int index = static_cast<int>(std::nearbyint((X - kPatternCellWidth / 2.0) / kPatternCellWidth)) + ScrollValue;
  std::string pattern = Pattern();
  if (index < 0 || index >= GetBeatCount(pattern)) return;
  if (Shift == kPatternShiftKey) {
    SetBeatChord(pattern, index, !IsChordBeat(pattern, index));
  } else if (Shift == 0) {
    const int code = GetBeatLength(pattern, index);
    // Codes 0 to 6 wrap: left adds one (6 becomes 0), right subtracts one (0 becomes 6).
    SetBeatLength(pattern, index, Button == kPatternLeftButton ? (code + 1) % 7 : (code + 6) % 7);
  } else {
    // Any other shift combination changes nothing.
    return;
  }
  ReplacePattern(pattern);
  DrawPattern();
}

void PatternEditor::HScroll1_Change(int value) {
  ScrollValue = std::clamp(value, 0, ScrollMax);
  DrawPattern();
}

void PatternEditor::Command2_Click() {
  std::string pattern = Pattern();
  if (CurrentPattern.empty() || GetBeatCount(pattern) >= kPatternMaxBeats) return;
  AddPatternBeat(pattern);
  ReplacePattern(pattern);
  DrawPattern();
}

void PatternEditor::Command5_Click() {
  std::string pattern = Pattern();
  if (CurrentPattern.empty()) return;
  // A pattern with kPatternMinBeats beats or fewer keeps them all.
  if (GetBeatCount(pattern) < kPatternMinBeats + 1) {
    s_.Ask.message(s_.Texts.str_PatternMustHave2Beats, s_.Texts.str_Error, PromptButtons::OK, PromptIcon::Critical);
    return;
  }
  RemovePatternBeat(pattern);
  ReplacePattern(pattern);
  DrawPattern();
}

void PatternEditor::Command7_Click() {
  const std::string name = txtPatternName;
  if (IsBlankName(name)) {
    s_.Ask.message(s_.Texts.str_NamePlease, s_.Texts.str_Error, PromptButtons::OK, PromptIcon::Critical);
    return;
  }
  for (const std::string& entry : lstRhythms) {
    // Each list entry equal to the name asks once, and No stops before anything is written.
    if (entry != name) continue;
    if (s_.Ask.message(s_.Texts.str_PatternExists1 + name + s_.Texts.str_PatternExists2,
                       s_.Texts.str_ConfirmationRequired, PromptButtons::YesNo,
                       PromptIcon::Question) == PromptAnswer::No) {
      return;
    }
  }
  if (const std::string error = AppendRhythmPattern(s_.File, Pattern(), name); !error.empty()) {
    s_.Ask.message(error, s_.Texts.str_Error, PromptButtons::OK, PromptIcon::Critical);
    return;
  }
  // LoadRhythmList resets ListIndex, so the selection is saved first and chosen again afterwards,
  // which rereads that entry's line.
  const int selected = ListIndex;
  LoadRhythmList();
  lstRhythms_Click(selected);
}

void PatternEditor::MouseWheel(int Delta) {
  // The value stays within 0 to ScrollMax, and there is no redraw when it would not change.
  const int value = Delta <= 0 ? std::min(ScrollValue + 1, ScrollMax) : std::max(ScrollValue - 1, 0);
  if (value != ScrollValue) HScroll1_Change(value);
}

}  // namespace fl
