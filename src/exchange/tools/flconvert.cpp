/*
 * Sorts file names into the kinds flconvert reads and writes, then reads or converts a song with
 * the settings of a fresh installation. ReadSong checks the input's kind and existence before
 * reading, and Convert checks the output's kind before calling ReadSong. ReportFailure flattens
 * any failure reason into one line on standard error.
 */
#include "exchange/tools/flconvert.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "playback/playbacksettings.h"

namespace fl::flconvert {

namespace {

std::string LowerExtension(const std::string& path) {
  // The extension keeps its dot and is "" for a name without one; only ASCII capitals are lowered,
  // so "Song.MID" gives ".mid".
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return ext;
}

}  // namespace

std::optional<ConversionSource> SourceKindOf(const std::string& path) {
  const std::string ext = LowerExtension(path);
  // .fl4, .midi and .tab are read but never written: ResultKindOf has no case for them.
  if (ext == ".flm" || ext == ".fl4") return ConversionSource::Document;
  if (ext == ".mid" || ext == ".midi") return ConversionSource::MIDI;
  if (ext == ".txt" || ext == ".tab") return ConversionSource::Text;
  return std::nullopt;
}

std::optional<ConversionResult> ResultKindOf(const std::string& path) {
  const std::string ext = LowerExtension(path);
  if (ext == ".flm") return ConversionResult::Document;
  if (ext == ".mid") return ConversionResult::MIDI;
  if (ext == ".txt") return ConversionResult::Text;
  if (ext == ".htm" || ext == ".html") return ConversionResult::WebPage;
  if (ext == ".pdf") return ConversionResult::PDF;
  return std::nullopt;
}

// The header font of new songs and the export settings are the program's start-up values; the
// settings store is empty, as on a machine where the program never ran.
DefaultConversion::DefaultConversion()
    : Context{Store, "Times New Roman", 22, TextExportOptions{}, MidiExportSettingsOf(PlaybackSettings{}), {}} {}

std::string ReadSong(const std::string& path, Document& doc, EditState& state) {
  const std::optional<ConversionSource> kind = SourceKindOf(path);
  if (!kind) return path + ": not a kind of file flconvert reads (.flm .fl4 .mid .midi .txt .tab)";
  std::error_code ec;
  // The error_code form never throws; a folder, a missing path or an unreadable one all give "no
  // such file".
  if (!std::filesystem::is_regular_file(path, ec)) return path + ": no such file";
  const DefaultConversion defaults;
  std::string reason = ReadConversionSource(*kind, path, doc, state, defaults.Options, defaults.Context);
  if (!reason.empty()) return path + ": " + reason;
  return {};
}

std::string Convert(const std::string& in, const std::string& out) {
  const std::optional<ConversionResult> result = ResultKindOf(out);
  // The output kind is checked before anything is read, so a bad output name fails without
  // touching the input.
  if (!result) return out + ": not a kind of file flconvert writes (.flm .mid .txt .htm .html .pdf)";
  Document doc;
  EditState state;
  if (std::string reason = ReadSong(in, doc, state); !reason.empty()) return reason;
  const DefaultConversion defaults;
  // Unlike ReadSong's reasons, the writer's reason is returned without the path in front.
  return WriteConversionResult(*result, doc, state, out, defaults.Context);
}

void ReportFailure(const std::string& reason) {
  std::string line = reason.empty() ? std::string("the conversion failed") : reason;
  std::string flat;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\r' || c == '\n') {
      // Each run of CR and LF becomes one "; ", so "a\r\n\nb" gives "a; b"; no separator is added
      // after a space or at the start.
      if (!flat.empty() && flat.back() != ' ') flat += "; ";
      while (i + 1 < line.size() && (line[i + 1] == '\r' || line[i + 1] == '\n')) ++i;
    } else {
      flat += c;
    }
  }
  while (!flat.empty() && (flat.back() == ' ' || flat.back() == ';')) flat.pop_back();
  std::fprintf(stderr, "flconvert: %s\n", flat.c_str());
}

}  // namespace fl::flconvert
