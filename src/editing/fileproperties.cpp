#include "editing/fileproperties.h"

#include <utility>

#include "document/truth.h"
#include "editing/password.h"

namespace fl {

std::string TempoName(double Tempo) {
  struct Step {
    double From;
    const char* Name;
  };
  static constexpr Step kSteps[] = {{140, "(Prestissimo)"}, {130, "(Presto)"}, {100, "(Allegro)"}, {80, "(Lento)"},
                                    {70, "(Andante)"},      {60, "(Adagio)"},  {42, "(Largo)"}};
  for (const Step& step : kSteps) {
    if (Tempo >= step.From) return step.Name;
  }
  return "(Grave)";
}

PasswordBox PasswordBoxOnLoad(const SongInfo& Info) {
  PasswordBox box;
  box.Ticked = IsTrue(Info.HasPassword);
  box.KeepStoredPassword = box.Ticked;
  return box;
}

PasswordBox AfterPasswordTyped(PasswordBox box, std::string Typed) {
  box.Typed = std::move(Typed);
  if (!box.Typed.empty()) {
    box.Ticked = true;
    return box;
  }
  return box.Ticked ? AfterPasswordTicked(box, false) : box;
}

PasswordBox AfterPasswordTicked(PasswordBox box, bool Ticked) {
  box.Ticked = Ticked;
  if (!Ticked) {
    box.Typed.clear();
    box.KeepStoredPassword = false;
  }
  return box;
}

namespace {

std::array<std::string*, 10> HeaderTexts(SongInfo& i) {
  return {&i.Title,     &i.Subtitle,    &i.Artist,       &i.Album,  &i.Author,
          &i.Copyright, &i.Transcriber, &i.Instructions, &i.Notice, &i.Notes};
}

// Whether the answer is the password in effect: the one typed, else the stored one while it stays
// in force, else the empty password.
bool IsPasswordInEffect(const SongInfo& Info, const PasswordBox& box, const std::string& answer) {
  if (!box.Typed.empty()) return answer == box.Typed;
  if (box.KeepStoredPassword) return PasswordMatches(Info, answer);
  return answer.empty();
}

}  // namespace

FileHeaderEntries FileHeaderEntriesOf(const SongInfo& Info) {
  FileHeaderEntries e;
  SongInfo copy = Info;
  const auto texts = HeaderTexts(copy);
  for (std::size_t k = 0; k < texts.size(); ++k) e.Texts[k] = *texts[k];
  e.Tempo = ShortNumberText(Info.Tempo);
  e.AlwaysDrawChordCharts = IsTrue(Info.AlwaysDrawChordCharts);
  e.AlwaysDrawHeaders = IsTrue(Info.AlwaysDrawHeaders);
  e.Shuffle = IsTrue(Info.Shuffle);
  e.RowSpacing = Info.RowSpacing;
  e.HeaderFont = FontChoiceOf(Info.HeaderFont);
  e.BodyFont = FontChoiceOf(Info.BodyFont);
  e.LineColor = Info.LineColor;
  e.Password = PasswordBoxOnLoad(Info);
  return e;
}

FileApplyOutcome ApplyFileProperties(SongInfo& Info, const FileHeaderEntries& Entries, bool CloseAfterApply,
                                     std::string_view DefaultTempoBox, const SettingsStore& Store, Prompter& Ask,
                                     const PasswordAsker& AskAgain, const FilePropertiesTexts& Texts) {
  FileApplyOutcome out;
  out.CloseAfterApply = CloseAfterApply;
  out.Password = Entries.Password;
  out.TempoText = Entries.Tempo;
  // A confirmation that is cancelled, left empty or different keeps the window open with the box as
  // typed, and the song keeps the password state it had: neither the unconfirmed password (a typo
  // would lock the user out) nor its removal is applied.
  bool unconfirmed = false;
  if (CloseAfterApply && out.Password.Ticked) {
    const std::optional<std::string> answer = AskAgain ? AskAgain(Texts.ReEnterPassword, Texts.ValidatePassword)
                                                       : std::nullopt;
    if (!answer || answer->empty()) {
      out.CloseAfterApply = false;
      unconfirmed = true;
    } else if (!IsPasswordInEffect(Info, out.Password, *answer)) {
      out.CloseAfterApply = false;
      unconfirmed = true;
      Ask.message(Texts.PasswordDidNotMatch, Texts.Warning, PromptButtons::OK, PromptIcon::Critical);
    } else {
      Ask.message(Texts.PasswordOK, Texts.PasswordValidated, PromptButtons::OK, PromptIcon::Information);
    }
  }
  Info.BodyFont = FontInfoOf(Entries.BodyFont);
  Info.HeaderFont = FontInfoOf(Entries.HeaderFont);
  out.DefaultTempo = ValidDefaultTempo(DefaultTempoBox);
  Info.LineColor = Entries.LineColor;
  const auto texts = HeaderTexts(Info);
  for (std::size_t k = 0; k < texts.size(); ++k) *texts[k] = Entries.Texts[k];
  Info.RowSpacing = Entries.RowSpacing;
  Info.AlwaysDrawChordCharts = ToTruth(Entries.AlwaysDrawChordCharts);
  Info.AlwaysDrawHeaders = ToTruth(Entries.AlwaysDrawHeaders);
  if (!unconfirmed) Info.HasPassword = ToTruth(out.Password.Ticked);
  Info.Shuffle = ToTruth(Entries.Shuffle);
  if (const auto tempo = TempoOfText(Entries.Tempo)) {
    Info.Tempo = *tempo;
  } else {
    Ask.message(Texts.InvalidTempo, Texts.Error, PromptButtons::OK, PromptIcon::Critical);
    out.TempoText = DefaultTempoText(Store);
    Info.Tempo = DefaultTempo(Store);
  }
  // The cases of the password box in their order; two of them clear the password.
  if (unconfirmed) {
    // The stored password stays as it was.
  } else if (!out.Password.Ticked) {  // NOLINT(bugprone-branch-clone)
    Info.Password.clear();
  } else if (!out.Password.Typed.empty()) {
    Info.Password = MakePasswordDigest(out.Password.Typed);
  } else if (!out.Password.KeepStoredPassword) {
    Info.Password.clear();
  }
  return out;
}

}  // namespace fl
