#pragma once
// The "Pattern" frame of the Music Generator: the list of stored patterns (lstRhythms), the pattern
// being edited (CurrentPattern) drawn as a strip of 25-pixel beat cells on p, scrolled by HScroll1,
// edited with the mouse (left shorter, right longer, Shift the chord mark), "+" and "-" for beats,
// and "Save As:" that stores the pattern as a new entry of Data/Rhythms.txt.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "language/generated/messages.h"
#include "platform/prompter.h"
#include "render/canvas.h"
#include "tools/rhythm/rhythmpattern.h"

namespace fl {

inline constexpr int kPatternCellWidth = 25;
inline constexpr int kPatternCellHeight = 50;

// Mouse buttons and shift keys as the mouse handler receives them.
inline constexpr int kPatternLeftButton = 1;
inline constexpr int kPatternShiftKey = 1;

// One beat cell with its left edge at X: a box filled with the 3-D highlight (or the hover fill for
// a chord beat) and the note of LengthCode in black.
void DrawPatternBeat(Canvas& canvas, int X, int LengthCode, bool IsChord);

struct PatternEditorServices {
  Prompter& Ask;
  const kvex_frmRandomBackingMessages& Texts;
  // The strip p (its width decides how many beats are visible).
  std::function<Canvas&()> Strip;
  std::function<void()> FocusStrip;
  std::filesystem::path File;  // Data/Rhythms.txt
};

class PatternEditor {
 public:
  explicit PatternEditor(PatternEditorServices services);

  // The pattern line being edited; empty while no entry was loaded.
  std::string CurrentPattern;
  std::string txtPatternName = "New Pattern";
  // lstRhythms: the names of the file's pattern lines, and the selected entry.
  std::vector<std::string> lstRhythms;
  int ListIndex = -1;
  int ScrollValue = 0;
  int ScrollMax = 0;

  void LoadRhythmList();
  // Chooses entry index and loads its line from the file.
  void lstRhythms_Click(int index);
  // The combo's text was edited away from its entries: the first entry is chosen again.
  void lstRhythms_Change();
  void p_MouseDown(int Button, int Shift, double X);
  void HScroll1_Change(int value);
  void Command2_Click();  // "+"
  void Command5_Click();  // "-"
  void Command7_Click();  // "Save As:"
  // One step of the scroll bar per wheel event: towards the user (Delta <= 0) the later beats.
  void MouseWheel(int Delta);

  std::string Pattern() const { return GetPatternPart(CurrentPattern); }
  int GetVisibleBeats() const;
  void UpdatePatternScroll();
  void DrawPattern();

 private:
  void ReplacePattern(const std::string& pattern);

  PatternEditorServices s_;
};

}  // namespace fl
