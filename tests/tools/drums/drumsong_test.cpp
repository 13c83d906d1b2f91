// The drum beat into the song and back: line assignments, bar filling, the header of a written
// track, the overwrite, and the grid a percussion track gives.
#include <gtest/gtest.h>

#include "../../document/songbuilder.h"
#include "document/barlength.h"
#include "tools/drums/drumkit.h"
#include "tools/drums/drumsong.h"

namespace fl {
namespace drumsong_test {

using test::MakeBeat;
using test::SongOf;

// A beat of sixteenths over the named rows; 'x' marks a hit.
DrumBeat BeatOf(std::initializer_list<std::pair<const char*, std::string>> rows) {
  DrumBeat beat;
  // The first row's length sets the column count, so the list must not be empty and every row
  // string must be at least as long as the first.
  const int columns = static_cast<int>(rows.begin()->second.size());
  // The grid is sized by its last column and last row index, not by counts: four columns over six
  // rows give HitGrid(3, 5).
  beat.GridHits = HitGrid(columns - 1, static_cast<int>(rows.size()) - 1);
  // Every column gets duration 4, the sixteenth the tests write against; in the dotted-eighth case
  // below, 3 is the eighth.
  ResizeColumnArrays(beat, columns - 1, 4);
  int r = 0;
  for (const auto& [name, hits] : rows) {
    beat.TrackNames.push_back(name);
    // Each row is written at full volume 127, the volume the tests also expect back when a beat is
    // read from a track.
    beat.TrackVolumes.push_back(127);
    // Only a lower-case 'x' is a hit; '.', 'X' or any other character leaves the cell empty.
    for (int c = 0; c < columns; ++c) beat.GridHits.Set(c, r, hits[static_cast<std::size_t>(c)] == 'x');
    ++r;
  }
  return beat;
}

// Gives the beats per bar in bar order, so a whole track's layout can be compared with one
// expected vector.
std::vector<std::size_t> BeatCounts(const Track& track) {
  std::vector<std::size_t> counts;
  for (const Bar& bar : track.Bars) counts.push_back(bar.Beats().size());
  return counts;
}

TEST(DrumBeatIntoSong, UsedRowsBecomeLinesOfANewTrack) {
  Document doc = SongOf(2, 2);
  EditState state;
  state.CursorTrack = 1;
  state.CursorString = 3;
  // Of these six rows only the snare and the bass drum have hits; the other rows, the unnamed one
  // included, become no line.
  const DrumBeat beat = BeatOf({{"Crash Cymbal 1", "...."},
                                {"Cowbell", "...."},
                                {"Acoustic Snare", "x..x"},
                                {"Ride Bell", "...."},
                                {"", "...."},
                                {"Bass Drum 1", ".x.."}});
  const std::int16_t t = AddBeatAsNewTrack(doc, state, beat);
  ASSERT_EQ(t, 2);
  ASSERT_EQ(doc.Tracks.size(), 3u);
  const Track& track = doc.Tracks[2];
  EXPECT_TRUE(IsTrue(track.IsPercussion));
  // Two used rows still give four lines: four is the least a new percussion track gets, as the
  // one-row count in the seven-row test also shows.
  EXPECT_EQ(track.Header.StringCount, 4);
  // Drum codes are General MIDI keys less 34, kept in letter slot 2, the slot of 'x'. The snare is
  // key 38, so 4; Bass Drum 1 is 36, so 2. The lines follow the row order.
  EXPECT_EQ(track.Header.PercussionLines[0].DrumNote[2], 38 - 34);
  EXPECT_EQ(track.Header.PercussionLines[1].DrumNote[2], 36 - 34);
  // The third line only makes up the four lines and carries no drum in any letter slot.
  EXPECT_EQ(track.Header.PercussionLines[2].DrumNote, (std::array<std::int16_t, 12>{}));
  EXPECT_EQ(track.Header.PercussionLines[0].DrumNote[0], 0) << "only the letter x is assigned";
  EXPECT_EQ(track.Header.Name, "New Track");
  // The rest of the header is the fixed default of a new track and is not taken from the beat.
  EXPECT_EQ(track.Header.InstrumentName, "A. Guitar (Nylon)");
  EXPECT_EQ(track.Header.Instrument, 24);
  EXPECT_EQ(track.Header.Volume, 50);
  EXPECT_EQ(track.Header.ChordVolume, 30);
  EXPECT_TRUE(IsTrue(track.ShowTreble) && IsTrue(track.ShowTab) && !IsTrue(track.ShowBass));
  EXPECT_EQ(track.Header.TuningOffset, (std::array<std::int16_t, 7>{}));
  // Four sixteenths, and nothing after the last column.
  ASSERT_EQ(track.Bars[0].Beats().size(), 4u);
  const auto& beats = track.Bars[0].Beats();
  EXPECT_EQ(beats[0].Notes[0].Fret, "x");
  EXPECT_EQ(beats[0].Notes[1].Fret, "");
  EXPECT_EQ(beats[1].Notes[1].Fret, "x");
  EXPECT_EQ(beats[3].Notes[0].Fret, "x");
  EXPECT_EQ(beats[3].Duration, 4);
  EXPECT_EQ(track.Bars[1].Beats().size(), 1u);
  EXPECT_EQ(track.Bars[1].Beats()[0].Duration, 6) << "a bar no column reaches keeps its sixty-fourth rest";
  EXPECT_EQ(state.CursorTrack, 2);
  EXPECT_EQ(state.CursorString, 0);
  EXPECT_EQ(state.RelayoutNeeded, 1);
}

TEST(DrumBeatIntoSong, ColumnsFillTheBarsInTurn) {
  struct Case {
    const char* what;
    int columns;
    int songBars;
    std::vector<std::size_t> beatsPerBar;
  };
  // Worked case: 20 columns in a four-bar song fill bar 1 with 16 beats and bar 2 with 4. Bars 3
  // and 4 keep their single rest, and no bar is appended.
  const Case cases[] = {
      {"32 sixteenths in two bars: no bar is added after the last column", 32, 2, {16, 16}},
      {"20 sixteenths in four bars: nothing after the last column", 20, 4, {16, 4, 1, 1}},
      {"16 sixteenths in one bar", 16, 1, {16}},
      {"20 sixteenths in one bar: a bar is added for the columns past it", 20, 1, {16, 4}},
  };
  for (const Case& c : cases) {
    Document doc = SongOf(1, c.songBars);
    EditState state;
    const DrumBeat beat = BeatOf({{"Cowbell", std::string(static_cast<std::size_t>(c.columns), 'x')}});
    AddBeatAsNewTrack(doc, state, beat);
    EXPECT_EQ(BeatCounts(doc.Tracks[1]), c.beatsPerBar) << c.what;
    // Bars appended for the drum track are appended to every other track and to BarInfos too, so
    // all three sizes agree.
    EXPECT_EQ(doc.Tracks[0].Bars.size(), c.beatsPerBar.size()) << c.what << ": every track keeps the song's length";
    EXPECT_EQ(doc.BarInfos.size(), c.beatsPerBar.size()) << c.what;
  }
}

TEST(DrumBeatIntoSong, ARowThatNamesNoDrumGetsNoDrum) {
  Document doc = SongOf(1, 1);
  EditState state;
  const std::int16_t t = AddBeatAsNewTrack(doc, state, BeatOf({{"Typed by hand", "x..."}, {"Cowbell", ".x.."}}));
  const Track& track = doc.Tracks[static_cast<std::size_t>(t)];
  // A row name that matches no drum gives code 0, but its line still exists and keeps its place.
  // Cowbell is key 56, so its code is 22.
  EXPECT_EQ(track.Header.PercussionLines[0].DrumNote[2], 0);
  EXPECT_EQ(track.Header.PercussionLines[1].DrumNote[2], 56 - 34);
}

TEST(DrumBeatIntoSong, AColumnThatDoesNotFitIsWrittenWhole) {
  Document doc = SongOf(1, 2);
  EditState state;
  // Seventeen columns against a song whose bars take sixteen sixteenths.
  DrumBeat beat = BeatOf({{"Cowbell", std::string(17, 'x')}});
  beat.BeatDuration[15] = 3;
  beat.BeatDotted[15] = true;  // a dotted eighth where a sixteenth is left
  // Columns 0 to 14 and the dotted eighth need eighteen sixteenths, more than the bar holds.
  // Column 15 still goes into bar 0 whole, and only column 16 moves on to bar 1.
  AddBeatAsNewTrack(doc, state, beat);
  const Track& track = doc.Tracks[1];
  ASSERT_EQ(track.Bars[0].Beats().size(), 16u);
  EXPECT_EQ(BarFillStatus(doc, 1, 0), kBarOverfull);
  EXPECT_TRUE(IsTrue(track.Bars[0].Beats()[15].Dotted));
  EXPECT_EQ(track.Bars[1].Beats()[0].Duration, 4);
}

TEST(DrumBeatIntoSong, SevenRowsAreTheMost) {
  DrumBeat beat = BeatOf({{"Cowbell", "x"}, {"Claves", "x"}, {"Maracas", "x"}, {"Cabasa", "x"},
                          {"Low Tom", "x"}, {"High Tom", "x"}, {"Side Stick", "x"}});
  // Seven rows with hits give seven lines, the most this test asserts; a beat with no hit at all
  // still counts four.
  EXPECT_EQ(PercussionLineCount(beat), 7);
  Document doc = SongOf(1, 1);
  EditState state;
  AddBeatAsNewTrack(doc, state, beat);
  EXPECT_EQ(doc.Tracks[1].Header.StringCount, 7);
  // Side Stick, key 37, lands on the seventh line, so the line order follows the row order.
  EXPECT_EQ(doc.Tracks[1].Header.PercussionLines[6].DrumNote[2], 37 - 34);
  EXPECT_EQ(PercussionLineCount(BeatOf({{"Cowbell", "."}})), 4);
}

TEST(DrumBeatIntoSong, OverwriteKeepsTheTracksOwnSettings) {
  Document doc = SongOf(2, 2);
  Track& target = doc.Tracks[1];
  target.IsPercussion = kTrue;
  target.Header.Name = "Drums";
  target.Header.Channel = 9;
  target.Header.StringCount = 6;
  // These settings sit on the sixth line, to show that the overwrite clears assignments beyond the
  // beat's four lines.
  target.Header.PercussionLines[5].DrumNote[0] = 12;
  target.Bars[0].Beats().assign(3, MakeBeat(2));
  target.Bars[0].Beats()[1].Notes[5].Fret = "X";
  EditState state;
  // The overwrite replaces lines and bars in place. No track is added, the name and channel stay,
  // and the line count follows the beat.
  OverwriteTrackWithBeat(doc, state, BeatOf({{"Cowbell", "x.x."}}), 1);
  EXPECT_EQ(doc.Tracks.size(), 2u);
  EXPECT_EQ(target.Header.Name, "Drums");
  EXPECT_EQ(target.Header.Channel, 9);
  EXPECT_EQ(target.Header.StringCount, 4);
  EXPECT_EQ(target.Header.PercussionLines[5].DrumNote[0], 0);
  EXPECT_EQ(target.Header.PercussionLines[0].DrumNote[2], 56 - 34);
  ASSERT_EQ(target.Bars[0].Beats().size(), 4u) << "the four columns, nothing after them";
  EXPECT_EQ(target.Bars[0].Beats()[1].Notes[5].Fret, "") << "the old beats are gone";
  EXPECT_EQ(target.Bars[0].Beats()[2].Notes[0].Fret, "x");
  EXPECT_EQ(state.CursorTrack, 1);
}

// Puts a drum code into one letter slot of one line. As the callers' notes read, slot 0 is 'X', 1
// is 'o', 2 is 'x' and 4 is 'f'.
void Assign(Track& track, int line, int letter, std::int16_t code) {
  track.Header.PercussionLines[static_cast<std::size_t>(line)].DrumNote[static_cast<std::size_t>(letter)] = code;
}

TEST(DrumBeatFromSong, EachBeatIsAColumnAndEachLetterAHitInItsDrumsRow) {
  Document doc = SongOf(1, 2);
  Track& track = doc.Tracks[0];
  track.IsPercussion = kTrue;
  track.Header.StringCount = 3;
  Assign(track, 0, 0, 4);   // "X": Acoustic Snare, a kit drum
  Assign(track, 0, 2, 4);   // "x": the same drum again
  Assign(track, 1, 4, 5);   // "f": Hand Clap, outside the kit
  Assign(track, 1, 0, 30);  // "X": assigned but never played
  Assign(track, 2, 1, 99);  // "o": a code that names no drum
  // Bar 0 holds four beats whose duration, tuplet and dot flags should come back one per column;
  // bar 1 adds one more beat.
  track.Bars[0].Beats().assign({MakeBeat(2), MakeBeat(3, false, 0), MakeBeat(2, true), MakeBeat(2)});
  track.Bars[1].Beats().assign({MakeBeat(0)});
  auto& beats = track.Bars[0].Beats();
  beats[0].Notes[0].Fret = "X";
  beats[1].Notes[0].Fret = "x";
  beats[1].Notes[1].Fret = "f";
  beats[2].Notes[2].Fret = "o";
  beats[3].Notes[1].Fret = "F";  // a letter without a drum on its line
  beats[3].Notes[0].Fret = "7";  // not a hit letter
  DrumBeat beat;
  beat.BeatInterval = 7;
  ASSERT_TRUE(LoadBeatFromTrack(doc, 0, beat));
  EXPECT_EQ(beat.TrackNames, (std::vector<std::string>{"Acoustic Snare", "Hand Clap", ""}));
  EXPECT_EQ(beat.TrackVolumes, (std::vector<std::int16_t>{127, 127, 127}));
  // Columns run across bars: the four beats of bar 0 and the one beat of bar 1 give five columns,
  // last index 4.
  ASSERT_EQ(beat.LastColumn(), 4);
  EXPECT_EQ(beat.BeatDuration, (std::vector<std::int32_t>{2, 3, 2, 2, 0}));
  EXPECT_TRUE(beat.BeatIsTuplet[1]);
  EXPECT_EQ(beat.BeatTupletKind[1], 0);
  EXPECT_TRUE(beat.BeatDotted[2]);
  EXPECT_TRUE(beat.GridHits.Get(0, 0));
  EXPECT_TRUE(beat.GridHits.Get(1, 0));
  EXPECT_TRUE(beat.GridHits.Get(1, 1));
  EXPECT_TRUE(beat.GridHits.Get(2, 2));
  EXPECT_FALSE(beat.GridHits.Get(3, 0));
  EXPECT_FALSE(beat.GridHits.Get(3, 1));
  // A beat read from a song counts as untitled.
  EXPECT_EQ(beat.IsUntitled, 1);
}

TEST(DrumBeatFromSong, ATrackWithoutHitsKeepsItsRows) {
  Document doc = SongOf(1, 1);
  Track& track = doc.Tracks[0];
  track.IsPercussion = kTrue;
  // With zero lines no row can be read, so the load returns false even though one beat holds an
  // 'X'.
  track.Header.StringCount = 0;
  Assign(track, 0, 0, 5);  // not read: the track has no lines
  track.Bars[0].Beats().assign(40, MakeBeat(5));
  track.Bars[0].Beats()[3].Notes[0].Fret = "X";
  DrumBeat beat;
  EXPECT_FALSE(LoadBeatFromTrack(doc, 0, beat));
  // With no line read, the beat keeps sixteen rows (last index 15).
  EXPECT_EQ(beat.LastRow(), 15);
  EXPECT_EQ(beat.LastColumn(), 39) << "one column per beat, past the new beat's 32";
  EXPECT_EQ(beat.BeatDuration[39], 5);
  EXPECT_FALSE(beat.GridHits.Any());
}

TEST(DrumBeatFromSong, ABeatComesBackFromTheSongUnderItsNames) {
  DrumBeat written = BeatOf({{"Crash Cymbal 1", "x..."}, {"Ride Cymbal 2", ".x.."}, {"Splash Cymbal", "..x."},
                             {"Open Triangle", "...x"}, {"", "x..x"}});
  // The per-column durations differ, so the round trip can be checked column by column.
  written.BeatDuration = {2, 3, 4, 2};
  written.BeatDotted[0] = true;
  Document doc = SongOf(1, 1);
  EditState state;
  AddBeatAsNewTrack(doc, state, written);
  DrumBeat read;
  ASSERT_TRUE(LoadBeatFromTrack(doc, 1, read));
  ASSERT_EQ(read.LastColumn(), 3) << "the four columns, and nothing after them";
  // The kit's drums keep the kit's order; the others follow in line order. The row named no drum
  // went into the song as a line without a drum, and no row comes back from it.
  EXPECT_EQ(read.TrackNames, (std::vector<std::string>{"Crash Cymbal 1", "Splash Cymbal", "Ride Cymbal 2", "Open Triangle"}));
  // The rows come back in a different order, so each read row is matched to its written row by
  // name before the hits are compared.
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      const std::string& name = read.TrackNames[static_cast<std::size_t>(r)];
      int source = 0;
      while (written.TrackNames[static_cast<std::size_t>(source)] != name) ++source;
      EXPECT_EQ(read.GridHits.Get(c, r), written.GridHits.Get(c, source)) << name << " column " << c;
    }
    EXPECT_EQ(read.BeatDuration[static_cast<std::size_t>(c)], written.BeatDuration[static_cast<std::size_t>(c)]);
  }
  EXPECT_TRUE(read.BeatDotted[0]);
}

}  // namespace
}  // namespace fl
