#pragma once
// The file properties window's first page: the song header it shows and what Apply writes back,
// the tempo's name, and the edit password's box, confirmation and storing. The password and its
// digest are never shown, put back into a box, or written anywhere but the song.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "document/document.h"
#include "editing/songdefaults.h"
#include "platform/prompter.h"
#include "platform/settingsstore.h"

namespace fl {

// "(Grave)" below 42 beats per minute, "(Largo)" from 42, "(Adagio)" from 60, "(Andante)" from 70,
// "(Lento)" from 80, "(Allegro)" from 100, "(Presto)" from 130, "(Prestissimo)" from 140.
std::string TempoName(double Tempo);

// chkPassword, txtPassword and whether the song's stored password stays in force while the box is
// empty.
struct PasswordBox {
  bool Ticked = false;
  std::string Typed;
  bool KeepStoredPassword = false;
  bool operator==(const PasswordBox&) const = default;
};
// Ticked exactly when the song has a password; the box stays empty.
PasswordBox PasswordBoxOnLoad(const SongInfo& Info);
// Typing ticks the box while it holds text and unticks it once it is empty.
PasswordBox AfterPasswordTyped(PasswordBox box, std::string Typed);
// Unticking empties the box and lets the stored password go.
PasswordBox AfterPasswordTicked(PasswordBox box, bool Ticked);

// The controls of the first page, as Apply reads them.
struct FileHeaderEntries {
  // txtTitle, txtSubTitle, txtArtist, txtAlbum, txtAuthor, txtCopyright, txtTab, txtInstructions,
  // txtNotice, txtNotes.
  std::array<std::string, 10> Texts;
  std::string Tempo;  // valBox1
  bool AlwaysDrawChordCharts = false;
  bool AlwaysDrawHeaders = false;
  bool Shuffle = false;
  std::int16_t RowSpacing = 0;  // vbRowSpacing
  FontChoice HeaderFont;        // lblFont(0)
  FontChoice BodyFont;          // lblFont(1)
  std::int32_t LineColor = 0;   // lblLine
  PasswordBox Password;
};
FileHeaderEntries FileHeaderEntriesOf(const SongInfo& Info);

struct FilePropertiesTexts {
  std::string ReEnterPassword, ValidatePassword, PasswordDidNotMatch, Warning, PasswordOK, PasswordValidated,
      InvalidTempo, Error;
};

using PasswordAsker = std::function<std::optional<std::string>(const std::string& Prompt, const std::string& Title)>;

// What Apply leaves in the window.
struct FileApplyOutcome {
  bool CloseAfterApply = false;
  std::string TempoText;     // valBox1 now
  std::string DefaultTempo;  // the defaults page's tempo box after its test
  PasswordBox Password;      // the password controls now
};

// The confirmation, asked for only when Apply runs for OK with the box ticked: AskAgain asks for the
// password once more in a masked box, with the prompt and title given (no value when cancelled). An
// empty or cancelled answer keeps the window open; a wrong one keeps it open too, with a warning.
// Either way the song keeps the password state it had. A right one is confirmed. Then the fonts,
// colour, texts, row spacing, flags, tempo and password go into Info. A tempo that is not a number
// above 0 (or is too large) is refused with a message and the default tempo (key "12") takes its
// place.
FileApplyOutcome ApplyFileProperties(SongInfo& Info, const FileHeaderEntries& Entries, bool CloseAfterApply,
                                     std::string_view DefaultTempoBox, const SettingsStore& Store, Prompter& Ask,
                                     const PasswordAsker& AskAgain,
                                     const FilePropertiesTexts& Texts);

}  // namespace fl
