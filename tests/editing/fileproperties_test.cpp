// The rules of the file properties window: the tempo's name and test, what Apply writes into the
// song header, the edit password's box, confirmation and storing, and the new-song defaults of its
// second page.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editing/fileproperties.h"
#include "editing/password.h"
#include "editing/songdefaults.h"
#include "editortest.h"

namespace fl {
namespace {

TEST(FileProperties, NamesTheTempo) {
  const std::pair<double, const char*> cases[] = {
      {41.9, "(Grave)"},  {42, "(Largo)"},   {59.99, "(Largo)"}, {60, "(Adagio)"},   {79.99, "(Andante)"},
      {80, "(Lento)"},    {99, "(Lento)"},   {100, "(Allegro)"}, {129.5, "(Allegro)"}, {130, "(Presto)"},
      {139, "(Presto)"},  {140, "(Prestissimo)"}, {400, "(Prestissimo)"},
  };
  // The cases pin both sides of each name's boundary. For example, 59.99 is still Largo and 60 is
  // already Adagio.
  for (const auto& [tempo, name] : cases) EXPECT_EQ(TempoName(tempo), name) << tempo;
}

TEST(FileProperties, ATempoIsANumberAboveZeroThatATempoCanHold) {
  EXPECT_EQ(TempoOfText("95.5"), 95.5f);
  EXPECT_EQ(TempoOfText("120"), 120.0f);
  // 1e39 is above the largest float, and 1e-60 is below the smallest one, so a float tempo cannot
  // hold either.
  for (const char* refused : {"0", "-5", "abc", "", "1e39", "1e-60"}) EXPECT_EQ(TempoOfText(refused), std::nullopt) << refused;
}

class FileApply : public ::testing::Test {
 protected:
  // The entries are built from the test song's own header, so a test that changes nothing writes
  // the same header back. The eight texts are the prompt, title and message strings that the tests
  // compare against.
  FileApply() {
    info = test::TabSong().Info;
    entries = FileHeaderEntriesOf(info);
    texts = {"Once more:", "Validate", "No match", "Warning", "Matched", "Validated", "Bad tempo", "Error"};
  }
  // Apply as the Apply button (ok false) or the OK button runs it; answer is what the
  // confirmation box gives back.
  FileApplyOutcome Apply(bool ok, std::optional<std::string> answer = std::nullopt) {
    // The lambda answers the password confirmation request. It records "prompt|title" and returns
    // the fixture's answer, where nullopt acts as Cancel.
    return ApplyFileProperties(info, entries, ok, defaultsTempo, store, ask, [this, answer](const std::string& prompt, const std::string& title) {
      asked.push_back(prompt + "|" + title);
      return answer;
    }, texts);
  }
  // Neither the plain password nor its digest may appear in the text of any message box shown.
  void ExpectNothingShowsThePassword(const std::string& password) const {
    for (const auto& shown : ask.shown()) {
      EXPECT_EQ(shown.text.find(password), std::string::npos);
      EXPECT_EQ(shown.text.find(MakePasswordDigest(password)), std::string::npos);
    }
  }
  SongInfo info;
  FileHeaderEntries entries;
  // The tempo typed on the defaults page, which is tested on every Apply.
  std::string defaultsTempo = "120";
  // Holds the settings that a refused tempo falls back to, under key "12".
  MemorySettingsStore store;
  // Records each message box and gives back the answers queued on it.
  test::TestPrompter ask;
  FilePropertiesTexts texts;
  std::vector<std::string> asked;
};

TEST_F(FileApply, WritesTheHeaderAsTheBoxesHoldIt) {
  entries.Texts = {" Title ", "Sub", "Artist", "Album", "Author", "(c)", "Me", "Slowly", "Notice", "Notes"};
  entries.Tempo = "95.5";
  entries.RowSpacing = 140;
  entries.Shuffle = true;
  entries.AlwaysDrawHeaders = true;
  entries.AlwaysDrawChordCharts = false;
  entries.HeaderFont = {true, false, "Liberation Serif", 10.5, false, true, 255};
  entries.BodyFont.Size = 11.5;
  entries.LineColor = 0x00FF00;
  const FileApplyOutcome out = Apply(false);
  EXPECT_EQ(info.Title, " Title ") << "no trimming";
  EXPECT_EQ(info.Transcriber, "Me");
  EXPECT_EQ(info.Notes, "Notes");
  EXPECT_EQ(info.Tempo, 95.5f);
  EXPECT_EQ(out.TempoText, "95.5");
  EXPECT_EQ(info.RowSpacing, 140);
  EXPECT_EQ(info.Shuffle, kTrue);
  EXPECT_EQ(info.AlwaysDrawHeaders, kTrue);
  EXPECT_EQ(info.AlwaysDrawChordCharts, kFalse);
  EXPECT_EQ(info.HeaderFont.Name, "Liberation Serif");
  // Halves round to the even neighbour, so 10.5 becomes 10 here and 11.5 becomes 12 below.
  EXPECT_EQ(info.HeaderFont.Size, 10) << "a half goes to the even neighbour";
  EXPECT_EQ(info.HeaderFont.Bold, kTrue);
  EXPECT_EQ(info.HeaderFont.Underline, kTrue);
  EXPECT_EQ(info.HeaderFont.Color, 255);
  EXPECT_EQ(info.BodyFont.Size, 12);
  EXPECT_EQ(info.LineColor, 0x00FF00);
  // The tempo is valid and no password is ticked, so no message box and no confirmation request
  // appear.
  EXPECT_TRUE(ask.shown().empty());
  EXPECT_TRUE(asked.empty());
}

// A refused tempo takes the stored key "12" when it holds a valid tempo, and 120 when the key is
// missing or holds "junk". One critical "Bad tempo" box appears, yet the title is still written
// and OK still closes the window.
TEST_F(FileApply, ARefusedTempoTakesTheDefaultTempoAndTheOtherFieldsAreWrittenAllTheSame) {
  struct Case {
    const char* typed;
    const char* stored;  // key "12"; nullptr: missing
    float tempo;
    const char* shown;
  };
  const Case cases[] = {
      {"0", nullptr, 120, "120"}, {"-5", "90", 90, "90"}, {"abc", "75.5", 75.5f, "75.5"}, {"", "junk", 120, "120"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The store is not cleared between cases, so a value set for one case stays for the next until
    // another value replaces it.
    if (c.stored) store.set("Fretloom4", "DefaultInfo", "12", c.stored);
    entries.Tempo = c.typed;
    entries.Texts[0] = "Written";
    ask.answer(PromptAnswer::OK);
    const FileApplyOutcome out = Apply(true);
    EXPECT_EQ(info.Tempo, c.tempo);
    EXPECT_EQ(out.TempoText, c.shown);
    EXPECT_EQ(info.Title, "Written");
    EXPECT_TRUE(out.CloseAfterApply) << "OK still closes";
    ASSERT_EQ(ask.shown().size(), 1u);
    EXPECT_EQ(ask.shown().back().text, "Bad tempo");
    EXPECT_EQ(ask.shown().back().title, "Error");
    EXPECT_EQ(ask.shown().back().icon, PromptIcon::Critical);
    // A fresh prompter makes the next case count only its own message box.
    ask = test::TestPrompter();
  }
}

TEST_F(FileApply, TheDefaultsPagesTempoIsTestedOnEveryApply) {
  defaultsTempo = "fast";
  // "fast" is not a tempo, so the defaults tempo comes back as "120" even when the Apply button is
  // used.
  EXPECT_EQ(Apply(false).DefaultTempo, "120");
  defaultsTempo = "88";
  EXPECT_EQ(Apply(false).DefaultTempo, "88");
}

struct PasswordCase {
  const char* name;
  const char* stored;  // the song's password before; nullptr: none
  const char* typed;   // typed into txtPassword; the box ticked when it is not empty
  bool ticked;
  bool ok;                          // OK (confirmation) or Apply
  std::optional<std::string> answer;
  const char* message;  // nullptr: none
  bool closes;
  bool hasPassword;
  const char* password;  // what the lock then accepts; nullptr: no password
};

// The confirmation request appears only with OK and a ticked box. A matching answer shows
// "Matched" and closes the window. A different answer shows "No match" and keeps the window open.
// An empty or cancelled answer shows no box and keeps the window open. The password stored before
// stays unless a matching new one replaces it.
TEST_F(FileApply, ThePasswordIsConfirmedOnOkAndStoredAsItsDigest) {
  const PasswordCase cases[] = {
      {"Apply never asks", nullptr, "abc", true, false, std::nullopt, nullptr, false, true, "abc"},
      {"the same again", nullptr, "abc", true, true, "abc", "Matched", true, true, "abc"},
      {"left empty: the window stays, no password is set", nullptr, "abc", true, true, "", nullptr, false, false, nullptr},
      {"cancelled is left empty", nullptr, "abc", true, true, std::nullopt, nullptr, false, false, nullptr},
      {"another: the window stays, the song keeps having none", nullptr, "abc", true, true, "abd", "No match", false, false, nullptr},
      {"another over a stored one: the stored one stays", "Sesame", "new", true, true, "neu", "No match", false, true, "Sesame"},
      {"cancelled over a stored one: the stored one stays", "Sesame", "new", true, true, std::nullopt, nullptr, false, true, "Sesame"},
      {"the kept password, confirmed", "Sesame", "", true, true, "Sesame", "Matched", true, true, "Sesame"},
      {"the kept password in another case", "Sesame", "", true, true, "sesame", "No match", false, true, "Sesame"},
      {"a new password replaces the kept one", "Sesame", "new", true, true, "new", "Matched", true, true, "new"},
      {"unticked", "Sesame", "", false, true, std::nullopt, nullptr, true, false, nullptr},
      {"ticked and empty on a song without one", nullptr, "", true, false, std::nullopt, nullptr, false, true, ""},
  };
  for (const PasswordCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case rebuilds the box the way the window does: load from the song, then tick or untick,
    // then type.
    info.HasPassword = ToTruth(c.stored != nullptr);
    info.Password = c.stored ? MakePasswordDigest(c.stored) : "";
    entries.Password = PasswordBoxOnLoad(info);
    entries.Password = AfterPasswordTicked(entries.Password, c.ticked);
    // Typing is skipped when the case's text is empty, because typing an empty text unticks the
    // box.
    if (*c.typed) entries.Password = AfterPasswordTyped(entries.Password, c.typed);
    ask = test::TestPrompter();
    asked.clear();
    // An OK answer is queued only for cases that expect a message box.
    if (c.message) ask.answer(PromptAnswer::OK);
    const FileApplyOutcome out = Apply(c.ok, c.answer);
    EXPECT_EQ(asked.size(), c.ok && c.ticked ? 1u : 0u);
    if (!asked.empty()) {
      EXPECT_EQ(asked[0], "Once more:|Validate");
    }
    if (c.message) {
      ASSERT_EQ(ask.shown().size(), 1u);
      EXPECT_EQ(ask.shown()[0].text, c.message);
      EXPECT_EQ(ask.shown()[0].icon, std::string(c.message) == "Matched" ? PromptIcon::Information : PromptIcon::Critical);
    } else {
      EXPECT_TRUE(ask.shown().empty());
    }
    EXPECT_EQ(out.CloseAfterApply, c.closes);
    EXPECT_EQ(IsTrue(info.HasPassword), c.hasPassword);
    // If the window closed or Apply was used, the returned box follows what was stored. Otherwise
    // it is handed back exactly as typed.
    if (out.CloseAfterApply || !c.ok) {
      EXPECT_EQ(out.Password.Ticked, c.hasPassword) << "the box shows what was stored";
    } else {
      EXPECT_EQ(out.Password, entries.Password) << "the window stays with the box as typed";
    }
    if (c.password) {
      EXPECT_TRUE(PasswordMatches(info, c.password));
      // For a non-empty password, the stored value must differ from the plain text, because only
      // its digest is kept.
      if (*c.password) {
        EXPECT_NE(info.Password, c.password) << "only the digest is kept";
      }
    } else {
      EXPECT_EQ(info.Password, "");
    }
    if (c.stored) ExpectNothingShowsThePassword(c.stored);
    if (*c.typed) ExpectNothingShowsThePassword(c.typed);
  }
}

TEST(FilePropertiesPassword, TheBoxFollowsTheTypingAndTheTick) {
  SongInfo protectedSong;
  protectedSong.HasPassword = kTrue;
  protectedSong.Password = MakePasswordDigest("x");
  const PasswordBox opened = PasswordBoxOnLoad(protectedSong);
  // The fields are, in order, ticked, the typed text, and whether the stored password stays in
  // force.
  EXPECT_EQ(opened, (PasswordBox{true, "", true})) << "ticked, empty, the stored password in force";
  EXPECT_EQ(PasswordBoxOnLoad(SongInfo{}), (PasswordBox{false, "", false}));

  // Typing into an unticked box ticks it. Deleting every character unticks it again.
  PasswordBox box = AfterPasswordTyped(PasswordBoxOnLoad(SongInfo{}), "se");
  EXPECT_EQ(box, (PasswordBox{true, "se", false}));
  box = AfterPasswordTyped(box, "");
  EXPECT_EQ(box, (PasswordBox{false, "", false})) << "deleting every character unticks the box";

  // Unticking drops the stored password. Ticking again does not bring it back.
  box = AfterPasswordTicked(opened, false);
  EXPECT_EQ(box, (PasswordBox{false, "", false}));
  box = AfterPasswordTicked(box, true);
  EXPECT_FALSE(box.KeepStoredPassword) << "once let go, the stored password stays gone";
}

TEST(SongDefaults, AnEmptySectionShowsWhatANewSongTakes) {
  MemorySettingsStore store;
  // The header font comes from the arguments, while the body font, tempo, row spacing and flags
  // fall back to fixed values.
  const SongDefaults d = ReadSongDefaults(store, "Times New Roman", 22);
  EXPECT_EQ(d.HeaderFont, (FontChoice{false, false, "Times New Roman", 22, false, false, 0}));
  EXPECT_EQ(d.BodyFont, (FontChoice{false, false, "Arial", 8, false, false, 0}));
  EXPECT_EQ(d.Tempo, "60");
  EXPECT_EQ(d.RowSpacing, 100);
  EXPECT_TRUE(d.AlwaysDrawChordCharts);
  EXPECT_FALSE(d.AlwaysDrawHeaders);
  EXPECT_FALSE(d.Shuffle);

  // A new song reads the same empty section, and the page written as it was shown changes no new
  // song: the tempo and row spacing stay those of a first run.
  Document doc, after;
  EditState edit;
  // NewDocument reads the same empty section, and saving the defaults unchanged must leave a new
  // song's header equal to this one.
  NewDocument(doc, edit, store, "Times New Roman", 22);
  EXPECT_EQ(doc.Info.Tempo, 60.0f);
  EXPECT_EQ(doc.Info.RowSpacing, 100);
  SaveSongDefaults(store, d);
  NewDocument(after, edit, store, "Times New Roman", 22);
  EXPECT_EQ(after.Info, doc.Info);
}

TEST(SongDefaults, SavingWritesAll28KeysInTheirFormsAndNewSongsTakeThem) {
  MemorySettingsStore store;
  SongDefaults d = ReadSongDefaults(store, "Times New Roman", 22);
  d.HeaderFont.Size = 10.5;
  d.HeaderFont.Bold = true;
  d.BodyFont.Color = 0x0000FF;
  d.LineColor = 16777215;
  d.Texts = {"artist", "album", "author", "(c)", "tab", "instructions", "notice", "notes"};
  d.Shuffle = true;
  SaveSongDefaults(store, d);
  // Every default is written, even ones left unchanged, which makes 28 keys.
  EXPECT_EQ(store.size(), 28u);
  const auto key = [&store](const char* k) { return store.get("Fretloom4", "DefaultInfo", k, "<missing>"); };
  EXPECT_EQ(key("GFONTSIZE"), "10.5");
  EXPECT_EQ(key("GFONTBOLD"), "True");
  EXPECT_EQ(key("GFONTITALIC"), "False");
  EXPECT_EQ(key("GFONTNAME"), "Times New Roman");
  // Colours are written as decimal numbers, so 0x0000FF becomes "255". Font flags are written as
  // "True" or "False", and numbered flags as "1" or "0".
  EXPECT_EQ(key("GNOTECOLOR"), "255");
  EXPECT_EQ(key("GNOTESIZE"), "8");
  EXPECT_EQ(key("COLOR3"), "16777215");
  EXPECT_EQ(key("5"), "tab");
  EXPECT_EQ(key("9"), "1");
  EXPECT_EQ(key("10"), "1");
  EXPECT_EQ(key("13"), "0");
  EXPECT_EQ(key("11"), "100");
  EXPECT_EQ(key("12"), "60");

  EXPECT_EQ(ReadSongDefaults(store, "Times New Roman", 22), d) << "the page reads back what it saved";
  Document doc;
  EditState edit;
  NewDocument(doc, edit, store, "Times New Roman", 22);
  // The saved "10.5" is rounded to even, as Apply does, giving 10.
  EXPECT_EQ(doc.Info.HeaderFont.Size, 10) << "a new song rounds the size";
  EXPECT_EQ(doc.Info.RowSpacing, 100);
  EXPECT_EQ(doc.Info.Tempo, 60.0f);
  EXPECT_EQ(doc.Info.Shuffle, kTrue);
  EXPECT_EQ(doc.Info.AlwaysDrawChordCharts, kTrue);
  // The fifth default text, "tab", is stored under key "5" and becomes the new song's transcriber.
  EXPECT_EQ(doc.Info.Transcriber, "tab");
}

TEST(SongDefaults, AnInvalidDefaultTempoIsSavedAs120) {
  for (const char* typed : {"abc", "0", "", "-1"}) {
    MemorySettingsStore store;
    SongDefaults d;
    d.Tempo = typed;
    SaveSongDefaults(store, d);
    // Text that is not a number, zero, empty text and a negative number are all saved as "120".
    EXPECT_EQ(store.get("Fretloom4", "DefaultInfo", "12", ""), "120") << typed;
  }
  // A valid tempo passes through unchanged.
  EXPECT_EQ(ValidDefaultTempo("95.5"), "95.5");
}

TEST(SongDefaults, AValueThatDoesNotConvertLeavesThePagesValue) {
  MemorySettingsStore store;
  const auto set = [&store](const char* k, const char* v) { store.set("Fretloom4", "DefaultInfo", k, v); };
  set("GFONTSIZE", "big");
  set("GNOTEBOLD", "perhaps");
  set("11", "wide");
  set("10", "0");
  set("GFONTNAME", "");
  const SongDefaults d = ReadSongDefaults(store, "Times New Roman", 22);
  // "big" does not convert, so the header size stays at the 22 passed in. Likewise "perhaps"
  // leaves bold off and "wide" leaves the spacing at 100.
  EXPECT_EQ(d.HeaderFont.Size, 22);
  EXPECT_FALSE(d.BodyFont.Bold);
  EXPECT_EQ(d.RowSpacing, 100) << "as a new song reads it";
  // "0" does convert, so key "10" turns the chord-chart default off.
  EXPECT_FALSE(d.AlwaysDrawChordCharts) << "\"0\" is a check value";
  EXPECT_EQ(d.HeaderFont.Name, "") << "a stored empty name is a name";
}

}  // namespace
}  // namespace fl
