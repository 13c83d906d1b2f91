/*
 * Plain song records whose defaulted == compares every field in turn, so two documents are equal
 * only when header, fonts, link, tracks and bar infos all match.
 */
#pragma once
// The song record and its header.
#include <cstdint>
#include <string>
#include <vector>

#include "document/bar.h"
#include "document/track.h"
#include "document/truth.h"

namespace fl {

struct FontInfo {
  TruthValue Bold = kFalse;
  TruthValue Italic = kFalse;
  std::string Name;
  std::int16_t Size = 0;
  TruthValue Strikethrough = kFalse;
  TruthValue Underline = kFalse;
  std::int32_t Color = 0;  // 0x00BBGGRR
  bool operator==(const FontInfo&) const = default;
};

struct SongInfo {
  std::string Title;
  TruthValue HasPassword = kFalse;
  std::string Password;  // a one-way digest of the edit password, never the password itself
  std::string Subtitle;
  std::string Author;
  std::string Artist;
  std::string Album;
  std::string Copyright;
  std::string Transcriber;
  std::string Instructions;
  std::string Notice;
  std::string Notes;
  float Tempo = 0;  // beats per minute
  TruthValue Shuffle = kFalse;
  std::int16_t RowSpacing = 0;
  TruthValue AlwaysDrawChordCharts = kFalse;
  TruthValue AlwaysDrawHeaders = kFalse;
  FontInfo HeaderFont;
  std::int32_t LineColor = 0;
  FontInfo BodyFont;
  bool operator==(const SongInfo&) const = default;
};

struct Document {
  std::string LinkAddress;
  std::string LinkText;
  // DeleteLastBeat removes a whole bar together with its BarInfos entry only while this holds
  // exactly one track.
  std::vector<Track> Tracks;
  // Indexed by bar number alongside the tracks' Bars; DeleteLastBeat erases an entry only when one
  // exists at that index, so this list may be shorter than a track's bar list.
  std::vector<BarInfo> BarInfos;
  SongInfo Info;
  bool operator==(const Document&) const = default;
};

}  // namespace fl
