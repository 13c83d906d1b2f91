#pragma once
// The Music Generator dialog's rules, without the window: the mode, the bar range, the chord
// library list with its filter and the pool of chords to draw from, the pattern editor, and OK,
// which checks the track and hands over to the generator. The generator writes the bars as one
// edit of the song (one undo step) and redraws it.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/editstate.h"
#include "document/undo.h"
#include "language/generated/messages.h"
#include "platform/prompter.h"
#include "tools/chords/chordfile.h"
#include "tools/rhythm/backinggenerator.h"
#include "tools/rhythm/patterneditor.h"
#include "tools/rhythm/randomsource.h"

namespace fl {

struct RandomBackingServices {
  Prompter& Ask;
  const kvex_frmRandomBackingMessages& Texts;
  Document& Doc;
  EditState& Edit;
  RandomSource& Random;
  // The chord library's file list (lstRealChords) and the folder of its files.
  std::function<std::vector<std::string>()> ChordLibrary;
  std::filesystem::path ChordFolder;
  std::function<void(UndoRecord)> StoreUndoStep;
  std::function<void()> DrawDocument;
  // The pattern strip and Data/Rhythms.txt.
  std::function<Canvas&()> Strip;
  std::function<void()> FocusStrip;
  std::filesystem::path RhythmFile;
};

class RandomBacking {
 public:
  explicit RandomBacking(RandomBackingServices services);

  PatternEditor Pattern;
  BackingMode Mode = BackingMode::Chord;  // Option1 "Chord", Option2 "Bassline", Option3 "Random"
  std::string txtFromBar = "0";
  std::string txtToBar = "0";
  std::string Text2;  // the library filter
  std::vector<std::string> lstChords;
  int lstChordsIndex = -1;
  std::vector<std::string> lstTrueChords;  // the pool
  int lstTrueChordsIndex = -1;
  std::string LastChord;

  // Loading: the bar range at the cursor bar, the library, the patterns and a random one of them.
  void Form_Load();
  void FillLibraryList();
  void Text2_Change(const std::string& text);
  void Command3_Click();  // ">"
  void Command4_Click();  // "<"
  // OK: true when the bars were written and the dialog closes.
  bool Command1_Click();
  bool GenerateBackingTrack();
  // A chord of the pool; never the last one drawn while the pool holds two names or more.
  bool PickRandomChord(ChordRecord& chord, std::string& error);
  ChordReadResult LoadChordFile(const std::string& FileName) const;
  void MouseWheel(int Delta) { Pattern.MouseWheel(Delta); }

 private:
  void Refuse(const std::string& text);
  RandomBackingServices s_;
};

}  // namespace fl
