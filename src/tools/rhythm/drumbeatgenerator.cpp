/*
 * Holds the Generate Drumbeat dialog's state as plain fields and the commands that change it. The
 * window copies these fields to and from its widgets. Command7_Click reads the instrument list,
 * the checked step patterns, the column choice and the note value. It draws rows and phases from
 * the RandomSource and writes a fresh beat into the drum machine through its public procedures.
 * Form_Load sets the design state; before it runs, Combo1Index is -1 and no instrument or pattern
 * is chosen.
 */
#include "tools/rhythm/drumbeatgenerator.h"

#include <algorithm>

namespace fl {

namespace {

// Index of "16th" in GeneratorNoteValues, the value that every note choice outside the entries
// falls back to.
constexpr int kSixteenthItem = 4;
// Pattern step 9 (checkbox 8) has no fixed step: Command7_Click draws a new gap after every hit.
constexpr int kImprovised = 9;
// Last column index for each optBeats choice, the caption's count less one: choice 2, "32", gives
// 31.
constexpr std::array<int, kGeneratorColumnChoices> kLastColumns = {7, 15, 31, 63, 127};

}  // namespace

const std::array<std::string, kGeneratorDrumCount>& GeneratorDrumNames() {
  static const std::array<std::string, kGeneratorDrumCount> names = {
      "Acoustic Bass Drum", "Bass Drum 1",     "Side Stick",      "Acoustic Snare",  "Hand Clap",
      "Electric Snare",     "Low Floor Tom",   "Closed High-Hat", "High Floor Tom",  "Pedal High-Hat",
      "Low Tom",            "Open High-Hat",   "Low-Mid Tom",     "High-Mid Tom",    "Crash Cymbal 1",
      "High Tom",           "Ride Cymbal 1",   "Chinese Cymbal",  "Ride Bell",       "Tambourine",
      "Crash Cymbal 2",     "Cowbell",         "Splash Cymbal",   "Vibraslap",       "Ride Cymbal 2",
      "High Bongo",         "Low Bongo",       "Mute High Conga", "Open High Conga", "Low Conga",
      "High Timbale",       "Low Timbale",     "High Agogo",      "Cabasa",          "Maracas",
      "Short Whistle",      "Long Whistle",    "Short Guiro",     "Long Guiro",      "Claves",
      "High Wood Block",    "Low Wood Block",  "Mute Cuica",      "Open Cuica",      "Mute Triangle",
      "Open Triangle"};
  return names;
}

const std::vector<std::string>& GeneratorDefaultDrums() {
  static const std::vector<std::string> drums = {
      "Crash Cymbal 1", "Crash Cymbal 2",  "Splash Cymbal",  "Chinese Cymbal", "Cowbell",    "Ride Bell",
      "Ride Cymbal 2",  "Open High-Hat",   "Closed High-Hat", "Pedal High-Hat", "Side Stick", "Acoustic Snare",
      "Low-Mid Tom",    "Low Tom",         "High Floor Tom", "Acoustic Bass Drum"};
  return drums;
}

const std::array<std::string, kGeneratorColumnChoices>& GeneratorColumnCaptions() {
  static const std::array<std::string, kGeneratorColumnChoices> captions = {"8", "16", "32", "64", "128"};
  return captions;
}

const std::array<std::string, 7>& GeneratorNoteValues() {
  static const std::array<std::string, 7> values = {"1st", "2nd", "4th", "8th", "16th", "32nd", "64th"};
  return values;
}

DrumBeatGenerator::DrumBeatGenerator(Prompter& ask, const frmDrumBeatGeneratorMessages& texts, RandomSource& random)
    : ask_(ask), texts_(texts), random_(random) {}

void DrumBeatGenerator::Form_Load() {
  Combo1Index = kSixteenthItem;
  optBeats = 2;
  Command6_Click();
  Command1_Click();
}

void DrumBeatGenerator::Combo1_Change() {
  // Typed text that matches no entry arrives as -1 and falls back to 16th; the index of a matching
  // entry is kept.
  if (Combo1Index < 0) Combo1Index = kSixteenthItem;
}

void DrumBeatGenerator::Command1_Click() {
  lstUse = GeneratorDefaultDrums();
  lstUseIndex = -1;
}

bool DrumBeatGenerator::IsDrumInUse(int DrumIndex) const {
  // Indices out of range count as not in use. A drum is in use when its name is in lstUse, so the
  // match is by name, not by position.
  if (DrumIndex < 0 || DrumIndex >= kGeneratorDrumCount) return false;
  const std::string& name = GeneratorDrumNames()[static_cast<std::size_t>(DrumIndex)];
  return std::find(lstUse.begin(), lstUse.end(), name) != lstUse.end();
}

void DrumBeatGenerator::Command2_Click() {
  lstUse.clear();
  lstUseIndex = -1;
  // n + 1 drums are drawn, since the loop runs for k = 0 to n inclusive.
  const int n = RandomIndex(random_, 11) + 5;
  for (int k = 0; k <= n; ++k) {
    // Drawing among the drums not yet chosen gives each the chance that drawing again until an
    // unused one comes would give it.
    std::vector<int> unused;
    for (int d = 0; d < kGeneratorDrumCount; ++d) {
      if (!IsDrumInUse(d)) unused.push_back(d);
    }
    const int drum = unused[static_cast<std::size_t>(RandomIndex(random_, static_cast<int>(unused.size())))];
    lstUse.push_back(GeneratorDrumNames()[static_cast<std::size_t>(drum)]);
  }
}

void DrumBeatGenerator::Command3_Click() {
  // Each instrument is a row of the drum machine, which holds no more rows than this: a longer list
  // would leave the grid at its old size, half written.
  if (lstUse.size() >= static_cast<std::size_t>(kGeneratorMaxRows)) return;
  // With no drum selected (-1), or an index past the list, the first drum is added.
  if (lstDrumsIndex < 0 || lstDrumsIndex >= kGeneratorDrumCount) lstDrumsIndex = 0;
  lstUse.push_back(GeneratorDrumNames()[static_cast<std::size_t>(lstDrumsIndex)]);
}

void DrumBeatGenerator::Command4_Click() {
  if (lstUse.empty() || lstUseIndex < 0 || static_cast<std::size_t>(lstUseIndex) >= lstUse.size()) return;
  lstUse.erase(lstUse.begin() + lstUseIndex);
  lstUseIndex = -1;
}

void DrumBeatGenerator::Command5_Click() {
  do {
    // Each box gets an even draw. A draw that leaves every box clear is redone, so Generate finds
    // at least one pattern.
    for (bool& box : chkBeat) box = RandomIndex(random_, 2) == 1;
  } while (std::none_of(chkBeat.begin(), chkBeat.end(), [](bool b) { return b; }));
}

void DrumBeatGenerator::Command6_Click() {
  chkBeat.fill(false);
  // Boxes 1, 3 and 7 stand for steps 2, 4 and 8, since Command7_Click uses box k as step k + 1.
  chkBeat[1] = chkBeat[3] = chkBeat[7] = true;
}

int DrumBeatGenerator::LastColumn() const {
  return kLastColumns[static_cast<std::size_t>(std::clamp(optBeats, 0, kGeneratorColumnChoices - 1))];
}

// The checks run in order: instruments, patterns, then the user's confirmation. The old beat is
// cleared only after a Yes and with a drum machine present, so each early return leaves the drum
// machine untouched.
bool DrumBeatGenerator::Command7_Click(DrumMachineWindow* drums) {
  if (lstUse.empty()) {
    ask_.message(texts_.str_PleaseChooseAtLeastOneInstrument, texts_.str_Error, PromptButtons::OK, PromptIcon::Critical);
    return false;
  }
  std::vector<int> steps;
  for (int k = 0; k < kGeneratorPatterns; ++k) {
    if (chkBeat[static_cast<std::size_t>(k)]) steps.push_back(k + 1);
  }
  if (steps.empty()) {
    ask_.message(texts_.str_PleaseChooseAtLeastOnePattern, texts_.str_Error, PromptButtons::OK, PromptIcon::Critical);
    return false;
  }
  if (ask_.message(texts_.str_currBeatWillBeLost, texts_.str_ConfirmationRequired, PromptButtons::YesNo,
                   PromptIcon::Question) == PromptAnswer::No) {
    return false;
  }
  if (drums == nullptr) return false;
  drums->ClearFile();
  const int lastColumn = LastColumn();
  const int lastRow = static_cast<int>(lstUse.size()) - 1;
  // One grid row per chosen instrument: 16 instruments and "32" give ResizeFileTo(31, 15).
  drums->ResizeFileTo(lastColumn, lastRow);
  for (int r = 0; r <= lastRow; ++r) {
    drums->SetTrackNameTo(r, lstUse[static_cast<std::size_t>(r)]);
    // Two rows in three keep their name but get no hits.
    if (RandomIndex(random_, 3) != 0) continue;
    // A start of 0 down to -8 shifts the phase, and negative columns are stepped over without a
    // hit. Start -3 with step 4 puts hits on columns 1, 5, 9 and onward.
    const int start = -RandomIndex(random_, 9);
    const int step = steps[static_cast<std::size_t>(RandomIndex(random_, static_cast<int>(steps.size())))];
    for (int c = start; c <= lastColumn;) {
      if (c >= 0) drums->SetFileStatusTo(c, r, true);
      c += step == kImprovised ? RandomIndex(random_, 8) + 1 : step;
    }
  }
  // Every column gets the same timing status.
  const int status = Combo1Index >= 0 && Combo1Index <= 6 ? Combo1Index : kSixteenthItem;
  for (int c = 0; c <= lastColumn; ++c) drums->SetTimingStatusTo(c, status);
  drums->FullRefresh();
  return true;
}

}  // namespace fl
