// The selectors' key shifts and scale list, and the launchers' own rules.
#include <gtest/gtest.h>

#include "mainwindow/core/launchers.h"
#include "mainwindow/core/selectors.h"
#include "mainwindowtest.h"
#include "platform/settingsstore.h"

namespace fl {
namespace {

// The shift is (index + 5) mod 12: "E" at index 7 gives 12 mod 12 = 0, index 0 gives 5 and index
// 11 gives 16 mod 12 = 4; indexes outside 0..11 give 0, the same as E.
TEST(Selectors, KeyShiftsAboveE) {
  const int offsets[12] = {5, 6, 7, 8, 9, 10, 11, 0, 1, 2, 3, 4};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(GetKeyOffset(i), offsets[i]) << kKeyEntries[static_cast<std::size_t>(i)];
  EXPECT_EQ(kKeyEntries[7], "E");
  for (int none : {-1, 12, 100}) EXPECT_EQ(GetKeyOffset(none), 0) << none;
  // Of the display choices, only 3 enables the scale list.
  EXPECT_TRUE(ScaleSelectorEnabled(3));
  for (int other : {-1, 0, 1, 2}) EXPECT_FALSE(ScaleSelectorEnabled(other));
}

// The pictures cycle 0 → 1 → 2 → 0; only picture 1 carries the second value 0xFFFFFF, and any
// number outside 0..2, such as 7, starts the cycle again at 0.
TEST(Selectors, TheFretboardPictureCyclesAndTheStringsFollow) {
  EXPECT_EQ(NextFretboardPicture(0), (FretboardLookChoice{1, 0xFFFFFF}));
  EXPECT_EQ(NextFretboardPicture(1), (FretboardLookChoice{2, 0}));
  EXPECT_EQ(NextFretboardPicture(2), (FretboardLookChoice{0, 0}));
  EXPECT_EQ(NextFretboardPicture(7), (FretboardLookChoice{0, 0}));
}

// A missing folder yields an empty list; plain files are listed sorted by name, and the folder
// "sub" is left out.
TEST(Selectors, TheScaleListHoldsTheLibrarysFilesByName) {
  test::TempFolder folder;
  EXPECT_TRUE(ListScaleFiles(folder.path() / "none").empty());
  for (const char* name : {"Minor Pentatonic", "Blues", "Major", "Dorian"}) test::WriteBytes(folder.path() / name, "6\n");
  std::filesystem::create_directories(folder.path() / "sub");
  EXPECT_EQ(ListScaleFiles(folder.path()), (std::vector<std::string>{"Blues", "Dorian", "Major", "Minor Pentatonic"}));
}

// The export extension replaces the song's own; an empty path proposes nothing, and "abc", having
// neither folder nor extension, proposes the extension alone.
TEST(Launchers, ExportNamesFollowTheSongsPath) {
  const struct {
    const char* path;
    const char* ext;
    const char* proposed;
  } rows[] = {{"", ".txt", ""},
              {"/songs/blues.flm", ".txt", "/songs/blues.txt"},
              {"/songs/blues.flm", ".html", "/songs/blues.html"},
              {"/songs/blues.flm", ".pdf", "/songs/blues.pdf"},
              {"/songs/blues.flm", ".mid", "/songs/blues.mid"},
              {"abc", ".txt", ".txt"}};
  for (const auto& r : rows) EXPECT_EQ(ProposedExportName(r.path, r.ext), r.proposed) << r.path << r.ext;
}

TEST(Launchers, EveryRowNamesItsWindowModeAndLock) {
  const struct {
    const char* control;
    const char* form;
    LaunchMode mode;
    bool guarded;
  } rows[] = {
      {"mnuFileChords", "frmChordManager", LaunchMode::Modeless, false},
      {"mnuFileProperties", "frmFileProperties", LaunchMode::Modal, true},
      {"mnuFileImportTab", "kvex_frmASCIIImport", LaunchMode::Modal, true},
      {"mnuFileImportMIDI", "kvex_frmMIDIImport", LaunchMode::Modal, true},
      {"mnuEditFindReplace", "kvex_frmFindReplace", LaunchMode::Modal, true},
      {"mnuViewPiano", "", LaunchMode::None, true},
      {"mnuToolsMusicGenerator", "kvex_frmRandomBacking", LaunchMode::Modal, true},
      {"mnuViewShortCutKeys", "kvex_frmShortcuts", LaunchMode::Modeless, false},
      {"mnuToolsMusicPaper", "frmMusicPaper", LaunchMode::Modal, false},
      {"mnuOptions", "frmOptions", LaunchMode::Modal, false},
      {"mnuHelpHangman", "frmRegister", LaunchMode::Modal, false},
  };
  for (const auto& r : rows) {
    // FindLauncher returns null for a control without a row; the assertion stops at the first
    // missing one and names it.
    const LauncherRow* row = FindLauncher(r.control);
    ASSERT_NE(row, nullptr) << r.control;
    EXPECT_EQ(row->Form, r.form) << r.control;
    EXPECT_EQ(row->Mode, r.mode) << r.control;
    EXPECT_EQ(row->Guarded, r.guarded) << r.control;
  }
  // Not every menu item is a launcher; New has no row.
  EXPECT_EQ(FindLauncher("mnuFileNew"), nullptr);
  // The guarded ones change the song or its details: properties, the three imports, find and
  // replace, the piano panel and the music generator.
  int guarded = 0;
  // This count covers every row of the whole table, not just the eleven checked above.
  for (const LauncherRow& row : LauncherRows()) guarded += row.Guarded ? 1 : 0;
  EXPECT_EQ(guarded, 7);
}

TEST(Launchers, ThePercussionAssistantsNotesAndTheLinks) {
  Document doc = test::RiffSong();
  auto& drum = doc.Tracks[0].Header.PercussionLines[2].DrumNote;
  for (std::size_t k = 0; k < drum.size(); ++k) drum[k] = static_cast<std::int16_t>(100 + k);
  // The assistant reorders the twelve slots as 2, 1, 3, 4, 6, 8, 10, 0, 5, 9, 11, 7.
  EXPECT_EQ(PercussionAssistantNotes(doc, 0, 2),
            (std::array<std::int16_t, 12>{102, 101, 103, 104, 106, 108, 110, 100, 105, 109, 111, 107}));
  EXPECT_EQ(PercussionAssistantNotes(doc, 3, 2), (std::array<std::int16_t, 12>{}));
  EXPECT_EQ(PercussionAssistantNotes(doc, 0, 9), (std::array<std::int16_t, 12>{}));

  MemorySettingsStore store;
  // An empty store gives an empty home page.
  EXPECT_EQ(HomePage(store), "");
  store.set("Fretloom4", "Links", "SupportMail", "help@example.invalid");
  // The mail link is the stored address with a fixed Subject query.
  EXPECT_EQ(SupportMailLink(SupportMail(store)), "mailto:help@example.invalid?Subject=Technical Enquiry");
  // The help index lies under Data/Help in the program folder.
  EXPECT_EQ(HelpContentsFile("/opt/fl"), std::filesystem::path("/opt/fl/Data/Help/index.htm"));

  test::TempFolder chords;
  // A missing folder counts zero chords, and each file counts as one chord.
  EXPECT_EQ(CountChordFiles(chords.path() / "My Chords"), 0);
  test::WriteBytes(chords.path() / "A", "x");
  test::WriteBytes(chords.path() / "Am", "x");
  EXPECT_EQ(CountChordFiles(chords.path()), 2);
}

}  // namespace
}  // namespace fl
