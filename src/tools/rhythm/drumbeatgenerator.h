#pragma once
// The Generate Drumbeat dialog's rules, without the window: the instruments to use (one grid row
// each), the step patterns a row may follow, the number of columns and their note value, and
// Generate, which replaces the drum machine's beat through its public procedures.
//
// A row gets hits one time in three. Its step s is drawn among the checked patterns: 1 to 8 put a
// hit on every s-th column from a random phase; 9 improvises, a random gap of 1 to 8 columns after
// every hit.
#include <array>
#include <string>
#include <vector>

#include "language/generated/messages.h"
#include "platform/prompter.h"
#include "tools/drums/drumbeat.h"
#include "tools/drums/drumpublic.h"
#include "tools/rhythm/randomsource.h"

namespace fl {

inline constexpr int kGeneratorDrumCount = 46;
inline constexpr int kGeneratorPatterns = 9;
inline constexpr int kGeneratorColumnChoices = 5;
// The most instruments the chosen list takes: the drum machine's rows.
inline constexpr int kGeneratorMaxRows = kMaxLastRow + 1;

// lstDrums: the percussion names the dialog offers, in its order.
const std::array<std::string, kGeneratorDrumCount>& GeneratorDrumNames();
// The "Default" instruments, 16 rows.
const std::vector<std::string>& GeneratorDefaultDrums();
// The captions of the column counts (optBeats) and of the note values (Combo1, entry k the drum
// machine's timing status k).
const std::array<std::string, kGeneratorColumnChoices>& GeneratorColumnCaptions();
const std::array<std::string, 7>& GeneratorNoteValues();

class DrumBeatGenerator {
 public:
  DrumBeatGenerator(Prompter& ask, const frmDrumBeatGeneratorMessages& texts, RandomSource& random);

  std::vector<std::string> lstUse;
  int lstUseIndex = -1;
  int lstDrumsIndex = -1;
  std::array<bool, kGeneratorPatterns> chkBeat{};
  int optBeats = 2;        // "32"
  int Combo1Index = -1;    // the selected note value

  // The design state: the default instruments, every 2, 4 and 8 beats, 32 columns of sixteenths.
  void Form_Load();
  // The note value's text was edited away from its entries: "16th" again.
  void Combo1_Change();
  void Command1_Click();  // default instruments
  void Command2_Click();  // random instruments
  void Command3_Click();  // ">" (nothing once the list holds kGeneratorMaxRows)
  void Command4_Click();  // "<"
  void Command5_Click();  // random patterns
  void Command6_Click();  // default patterns
  // Generate: true when the beat was written and the dialog closes. With no drum machine nothing is
  // written and the dialog stays.
  bool Command7_Click(DrumMachineWindow* drums);
  bool IsDrumInUse(int DrumIndex) const;
  // The columns of the chosen count, less one.
  int LastColumn() const;

 private:
  Prompter& ask_;
  const frmDrumBeatGeneratorMessages& texts_;
  RandomSource& random_;
};

}  // namespace fl
