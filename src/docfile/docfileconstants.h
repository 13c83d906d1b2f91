#pragma once
// The fixed names and limits of the document file.
#include <cstddef>
#include <string_view>

namespace fl {

// The first line that the writer writes, and the name that the reader accepts in front of any
// four further characters ("Fretloom 4.0", "Fretloom 4.1").
inline constexpr std::string_view kDocumentHeaderLine = "Fretloom 4.0";
inline constexpr std::string_view kDocumentHeaderName = "Fretloom";

// The setting that holds the document pass phrase, and the phrase the program ships with.
inline constexpr const char* kDocumentFileSection = "DocumentFile";
inline constexpr const char* kDocumentPassPhraseKey = "DocumentPassPhrase";
inline constexpr std::string_view kDefaultDocumentPassPhrase = "pindol";

// What the reader takes at most. A plain beat of the song holds about 800 bytes (its rare parts are
// kept out of line), so a song of plain beats at these limits holds under half a gigabyte; the
// largest real songs stay well below them. The writer refuses a song above them, so that every saved
// song opens again.
inline constexpr std::size_t kMaxDocumentFileBytes = std::size_t{256} << 20;
inline constexpr std::size_t kMaxListIndex = 32767;   // tracks, bars, beats of one bar (16-bit indices)
inline constexpr std::size_t kMaxSongBars = 65536;    // bars of all tracks together
inline constexpr std::size_t kMaxSongBeats = 524288;  // beats of all bars of all tracks together

}  // namespace fl
