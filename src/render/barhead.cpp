#include "render/barhead.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "render/keysignature.h"

namespace fl {

namespace {

constexpr int kClefEnd = 21;         // the clefs and the tablature letters end before this column
constexpr int kGapAfterClef = 5;     // between the clef and the key signature
constexpr int kGapInsideRow = 6;     // before a key change inside a row
constexpr int kGapBeforeTime = 1;    // the numbers are printed with a blank before them
constexpr int kTimeBlank = 5;        // that blank in "Arial" 13 bold
constexpr int kSharpStep = 7;        // a sharp is 5 columns wide
constexpr int kFlatStep = 6;         // a flat is 4
constexpr int kTimeDigitWidth = 10;  // one digit of "Arial" 13 bold
constexpr int kRoomAfterHead = 16;   // from the head's end to the first beat (room for repeat dots)

int Digits(std::int32_t value) { return static_cast<int>(std::to_string(value).size()); }

}  // namespace

BarHead BarHeadOf(const Document& doc, std::int16_t Track, std::int16_t Bar, bool RowStart) {
  BarHead head;
  if (Track < 0 || static_cast<std::size_t>(Track) >= doc.Tracks.size()) return head;
  const fl::Track& track = doc.Tracks[static_cast<std::size_t>(Track)];
  if (Bar < 0 || static_cast<std::size_t>(Bar) >= track.Bars.size()) return head;
  const auto b = static_cast<std::size_t>(Bar);

  const bool notation = !IsTrue(track.IsPercussion) && (IsTrue(track.ShowTreble) || IsTrue(track.ShowBass));
  const int key = notation ? KeySignatureCount(track.Bars[b].Key()) : 0;
  const bool keyChanged = b > 0 && notation && KeySignatureCount(track.Bars[b - 1].Key()) != key;

  const BarInfo* info = b < doc.BarInfos.size() ? &doc.BarInfos[b] : nullptr;
  // The song's first bar shows its time signature at the head of its row.
  bool time = b == 0 && info && RowStart;
  if (b > 0 && info && b - 1 < doc.BarInfos.size()) {
    const BarInfo& before = doc.BarInfos[b - 1];
    time = info->TimeSigNumerator != before.TimeSigNumerator || info->TimeSigDenominator != before.TimeSigDenominator;
  }

  head.Clef = RowStart;
  head.Key = RowStart || keyChanged ? key : 0;
  head.Time = time;

  int end = RowStart ? kClefEnd : 0;
  if (head.Key != 0) {
    head.KeyX = end + (RowStart ? kGapAfterClef : kGapInsideRow);
    const int n = std::abs(head.Key);
    end = head.KeyX + (head.Key > 0 ? kSharpStep * (n - 1) + 5 : kFlatStep * (n - 1) + 4);
  }
  if (head.Time) {
    head.TimeX = end + kGapBeforeTime;
    end = head.TimeX + kTimeBlank +
          kTimeDigitWidth * std::max(Digits(info->TimeSigNumerator), Digits(info->TimeSigDenominator));
  }
  head.End = end;
  head.Width = end > 0 ? end + kRoomAfterHead - kFirstBeatOffset : 0;
  return head;
}

int BarHeadWidth(const Document& doc, std::int16_t Track, std::int16_t Bar, bool RowStart) {
  return BarHeadOf(doc, Track, Bar, RowStart).Width;
}

}  // namespace fl
