#pragma once
// Creating the new song, and the sizes of its lists.
#include <cstdint>
#include <string>

#include "document/document.h"
#include "document/editstate.h"
#include "platform/settingsstore.h"

namespace fl {

// The application and section of the new-song defaults in the settings store.
inline constexpr const char* kSettingsApplication = "Fretloom4";
inline constexpr const char* kDefaultInfoSection = "DefaultInfo";

// Replaces the whole song by a new one: one track, one 4/4 bar holding a quarter rest, header
// texts, fonts, colour, tempo and flags from the settings store.
void NewDocument(Document& doc, EditState& state, const SettingsStore& settings,
                 const std::string& defaultHeaderFontName, std::int16_t defaultHeaderFontSize);

// Adds one bar at the end of every track and of BarInfos.
void AppendBar(Document& doc, EditState& state);

// The bar's beat list becomes indices 0..NewUpper; added beats are all zero.
void ResizeBeats(Document& doc, EditState& state, std::int16_t Track, std::int16_t Bar, std::int16_t NewUpper);

// The last index (count - 1) of the track's bar list. IndexError for a missing track.
std::int32_t NumberOfBars(const Document& doc, std::int16_t Track);

// The last index of the bar's beat list; 0 on any failure.
std::int16_t NumberOfBeats(const Document& doc, std::int16_t Track, std::int16_t Bar);

void SetTimeSignature(Document& doc, std::int16_t Track, std::int16_t Bar, std::int32_t Numerator,
                      std::int32_t Denominator);

// Offsets lowest string first: Tune6 goes to TuningOffset[6].
void SetTrackTuning(Document& doc, std::int16_t Track, std::int16_t Tune6, std::int16_t Tune5, std::int16_t Tune4,
                    std::int16_t Tune3, std::int16_t Tune2, std::int16_t Tune1, std::int16_t Tune0,
                    std::int16_t NumStrings);

// Resets a beat to a rest without effects, keeping its rhythm and its stored effect settings.
void InitBeat(Beat& beat);
void InitBeat(Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);

}  // namespace fl
