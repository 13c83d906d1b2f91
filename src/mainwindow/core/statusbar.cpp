/*
 * Builds the status bar's texts and the message for the fill-state panel. They come from the
 * cursor bar's nominal and filled lengths, its fill status, the track's playing time and the
 * cursor position. Numbers are printed in the C locale, and their decimal point is then swapped
 * for the caller's separator.
 */
#include "mainwindow/core/statusbar.h"

#include <clocale>
#include <cmath>
#include <cstdio>

#include "document/barlength.h"
#include "document/songlists.h"
#include "playback/playingtime.h"

namespace fl {

namespace {

// snprintf writes the C locale's '.' here: the program never changes LC_NUMERIC for printing, and
// the separator is swapped afterwards.
std::string WithSeparator(std::string text, char sep) {
  for (char& c : text) {
    // Both '.' and ',' become sep, so any point in the printed number ends up as the caller's
    // separator.
    if (c == '.' || c == ',') c = sep;
  }
  return text;
}

std::string CountText(long long n) { return std::to_string(n); }

}  // namespace

std::string FormatBarLength(double value, char DecimalSeparator) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", value);
  std::string s = buf;
  const std::size_t dot = s.find_first_of(".,");
  if (dot != std::string::npos) {
    while (s.size() > dot + 2 && s.back() == '0') s.pop_back();
  }
  // A small negative value such as -0.0001 prints as "-0.000", is trimmed to "-0.0", and is shown
  // as zero.
  if (s == "-0.0") s = "0.0";
  return WithSeparator(s, DecimalSeparator);
}

std::string FormatDefaultNumber(double value, char DecimalSeparator) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  std::string s = buf;
  // %.15g gives "42.6666666666667" for 128/3 and "-0" for negative zero, which is shown as "0".
  if (s == "-0") s = "0";
  return WithSeparator(s, DecimalSeparator);
}

StatusTexts ComputeStatusTexts(const Document& doc, const EditState& edit, const frmMainMessages& m,
                               char DecimalSeparator, TrackTimeCache* Times) {
  StatusTexts out;
  const std::int16_t track = edit.CursorTrack, bar = edit.CursorBar;
  const double nominal = BarNominalLength(doc, track, bar);
  const double filled = BarFilledLength(doc, track, bar);
  out.Panels[0] = m.str_CorrectBarLength + " " + FormatBarLength(nominal, DecimalSeparator) + " 64ths" + " -- " +
                  m.str_CurrentBarLength + " " + FormatBarLength(filled, DecimalSeparator) + " 64ths";
  // Underfull, exact and any other status each choose a text and a picture; the two trailing
  // blanks are part of the panel text.
  switch (BarFillStatus(doc, track, bar)) {
    case kBarUnderfull:
      out.Panels[1] = m.str_IncompleteBar + "  ";
      out.Picture = FillPicture::Neither;
      break;
    case kBarExact:
      out.Panels[1] = m.str_CompleteBar + "  ";
      out.Picture = FillPicture::Good;
      break;
    default:
      out.Panels[1] = m.str_ExceededBar + "  ";
      out.Picture = FillPicture::Bad;
      break;
  }
  // str_Short_Track is joined to the time with no blank between them.
  out.Panels[2] = m.str_Short_Track + (Times != nullptr ? Times->PlayingTime(doc, track) : GetTrackPlayingTime(doc, track));
  // Zero-based positions are shown plus one, and one is added to each total as well: bar 0 with
  // NumberOfBars 3 shows "1/4". The string count is shown as stored.
  out.Panels[3] = m.str_Short_Bar + " " + CountText(bar + 1LL) + "/" + CountText(NumberOfBars(doc, track) + 1LL);
  out.Panels[4] = m.str_Short_Beat + " " + CountText(edit.CursorBeat + 1LL) + "/" +
                  CountText(NumberOfBeats(doc, track, bar) + 1LL);
  out.Panels[5] = m.str_Short_String + " " + CountText(edit.CursorString + 1LL) + "/" +
                  CountText(doc.Tracks[static_cast<std::size_t>(track)].Header.StringCount);
  return out;
}

std::string PageCountText(const frmMainMessages& m, int PageCount) {
  return m.str_PagesLabel + " " + CountText(PageCount);
}

FillStateMessage FillStateMessageOf(const Document& doc, const EditState& edit, const frmMainMessages& m,
                                    char DecimalSeparator) {
  const std::int16_t track = edit.CursorTrack, bar = edit.CursorBar;
  const std::string nominal = FormatDefaultNumber(BarNominalLength(doc, track, bar), DecimalSeparator);
  const std::string filled = FormatDefaultNumber(BarFilledLength(doc, track, bar), DecimalSeparator);
  // An exact bar shows only its fixed texts; the other cases name the filled and nominal lengths
  // at full precision.
  switch (BarFillStatus(doc, track, bar)) {
    case kBarUnderfull:
      return {m.str_barIncomplete1 + " " + filled + " " + m.str_BarShouldBe + " " + nominal + " " + m.str_notesLong,
              m.str_BarIncomplete};
    case kBarExact:
      return {m.str_barComplete1, m.str_BarComplete};
    default:
      return {m.str_barTooLong1 + " " + filled + " " + m.str_BarShouldBe + " " + nominal + " " + m.str_notesLong,
              m.str_BarExceeded};
  }
}

}  // namespace fl
