// Saving to and opening from the user's files, the status texts and the read-error report.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "docfiletest.h"
#include "document/songlists.h"
#include "platform/prompter.h"
#include "platform/settingsstore.h"
#include "tempfolder.h"

namespace fl {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Only the permission, setuid, setgid and sticky bits are kept, so a regular file created with
// rw-r----- compares equal to 0640. If stat fails, the zeroed struct makes the result 0.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

// The status and report tests below expect these texts word for word, so a change here must be
// made in their expectations too.
DocFileMessages Messages() {
  return {"Error", "Saving...", "Decrypting...", "Opening...", "Could not open. Details?", "Not a document."};
}

TEST(SaveDocument, NewFileGetsTheModeOfAPlainCreateAndNothingElseStays) {
  TempFolder folder;
  const std::string path = folder.Path("song.flm");
  // The umask is set just around the save. A plain create asks for 0666, and 0666 & ~027 gives the
  // 0640 checked below.
  const mode_t old = ::umask(027);
  const SaveResult first = SaveDocumentFile(testsongs::KitchenSinkSong(), path, DocFileOptions{});
  ::umask(old);
  ASSERT_TRUE(first.Ok) << first.Reason;
  EXPECT_EQ(first.Path, path);
  EXPECT_EQ(ModeOf(path), 0640u);
  // A second save over the same path must leave no temporary or backup name beside it; the folder
  // still lists only song.flm.
  const SaveResult second = SaveDocumentFile(testsongs::PlainSong(1, 2, 1), path, DocFileOptions{});
  ASSERT_TRUE(second.Ok);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"song.flm"});

  // Opening the file gives the second song's two bars, which shows that the second save replaced
  // the first one's content.
  Document doc = testsongs::FreshDocument();
  ASSERT_TRUE(OpenDocumentFile(path, doc, DocFileOptions{}).Ok());
  EXPECT_EQ(doc.BarInfos.size(), 2u);
}

TEST(SaveDocument, ReplacedFileKeepsItsModeAndALinkStaysALink) {
  TempFolder folder;
  const std::string target = folder.Path("real.flm"), link = folder.Path("link.flm");
  WriteBytes(target, "old");
  ::chmod(target.c_str(), 0604);
  std::filesystem::create_symlink(target, link);
  // The writer's bytes for the same song are what the save must put into the link's target, byte
  // for byte.
  const WriteResult expected = WriteDocumentFile(testsongs::PlainSong(1, 1, 1), DocFileOptions{});
  ASSERT_TRUE(SaveDocumentFile(testsongs::PlainSong(1, 1, 1), link, DocFileOptions{}).Ok);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(target), expected.Bytes);
  EXPECT_EQ(ModeOf(target), 0604u);
  EXPECT_EQ(folder.Names().size(), 2u);
}

// A link whose file is not there yet gets its file where it points, through a chain of links too;
// links in a circle fail the save and stay as they were.
TEST(SaveDocument, ALinkToAMissingFileMakesThatFile) {
  TempFolder folder;
  const WriteResult expected = WriteDocumentFile(testsongs::PlainSong(1, 1, 1), DocFileOptions{});
  std::filesystem::create_directory(folder.Path("sub"));
  // The relative target resolves against the link's own folder, so the file must appear in sub,
  // whatever the working directory is.
  std::filesystem::create_symlink("sub/new.flm", folder.Path("link.flm"));      // relative to its folder
  // chain.flm points to link.flm, which points to sub/new.flm: two hops before the missing file.
  std::filesystem::create_symlink(folder.Path("link.flm"), folder.Path("chain.flm"));
  for (const char* name : {"link.flm", "chain.flm"}) {
    // The target is removed before each pass, so each save has to create the file anew through its
    // link.
    std::filesystem::remove(folder.Path("sub/new.flm"));
    const SaveResult saved = SaveDocumentFile(testsongs::PlainSong(1, 1, 1), folder.Path(name), DocFileOptions{});
    ASSERT_TRUE(saved.Ok) << name << ": " << saved.Reason;
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path(name))) << name;
    EXPECT_EQ(ReadBytes(folder.Path("sub/new.flm")), expected.Bytes) << name;
    // Three top-level entries: link.flm, chain.flm and sub. The circle below adds a.flm and b.flm,
    // giving five.
    EXPECT_EQ(folder.Names().size(), 3u) << name;
  }

  std::filesystem::create_symlink(folder.Path("b.flm"), folder.Path("a.flm"));
  std::filesystem::create_symlink(folder.Path("a.flm"), folder.Path("b.flm"));
  const SaveResult circle = SaveDocumentFile(testsongs::PlainSong(1, 1, 1), folder.Path("a.flm"), DocFileOptions{});
  EXPECT_FALSE(circle.Ok);
  EXPECT_FALSE(circle.Reason.empty());
  EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("a.flm")));
  // After the failed save, a.flm still points at b.flm; it was not replaced by a regular file.
  EXPECT_EQ(std::filesystem::read_symlink(folder.Path("a.flm")), folder.Path("b.flm"));
  EXPECT_EQ(folder.Names().size(), 5u);
}

TEST(SaveDocument, FailureNamesThePathAndTouchesNothing) {
  TempFolder folder;
  const SaveResult missing =
      SaveDocumentFile(testsongs::PlainSong(1, 1, 1), folder.Path("no/such/x.flm"), DocFileOptions{});
  EXPECT_FALSE(missing.Ok);
  EXPECT_EQ(missing.Path, folder.Path("no/such/x.flm"));
  EXPECT_FALSE(missing.Reason.empty());

  const std::string path = folder.Path("kept.flm");
  WriteBytes(path, "the user's file");
  Document broken = testsongs::PlainSong(2, 2, 1);
  // Track 2 now has one bar fewer than there are BarInfos. The reason names it one-based as "track
  // 2", and the existing file keeps its bytes.
  broken.Tracks[1].Bars.pop_back();  // every track must have a bar for every BarInfo
  const SaveResult refused = SaveDocumentFile(broken, path, DocFileOptions{});
  EXPECT_FALSE(refused.Ok);
  EXPECT_NE(refused.Reason.find("track 2"), std::string::npos) << refused.Reason;
  EXPECT_EQ(ReadBytes(path), "the user's file");

  // Saving onto the folder's own path fails and leaves no stray file behind; kept.flm is still the
  // only entry.
  const SaveResult onFolder = SaveDocumentFile(testsongs::PlainSong(1, 1, 1), folder.Folder(), DocFileOptions{});
  EXPECT_FALSE(onFolder.Ok);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"kept.flm"});
}

// A song of Beats quarter rests in bars as full as a bar can be, the last one holding the rest. The
// full bars share one content, so that the song costs the memory of one bar.
Document SongOfBeats(std::size_t Beats) {
  // A bar holds at most kMaxListIndex + 1 beats. The bar count is the rounded-up quotient: for
  // Beats = 2 * kBarBeats + 1 it gives 3 bars, the last holding 1 beat.
  constexpr std::size_t kBarBeats = kMaxListIndex + 1;
  const std::size_t bars = (Beats + kBarBeats - 1) / kBarBeats;
  Document doc = testsongs::PlainSong(1, static_cast<int>(bars), 1);
  std::vector<Bar>& list = doc.Tracks[0].Bars;
  // The fresh song's first beat serves as the rest that every slot is filled with.
  Beat rest = list[0].Beats()[0];
  list[0].Beats().assign(kBarBeats, rest);
  // Only the bars between the first and the last are copied. With one bar the loop does not run,
  // and the next line refills bar 0 with all Beats beats.
  for (std::size_t b = 1; b + 1 < bars; ++b) list[b] = list[0];
  // When Beats is an exact multiple of kBarBeats, the last bar gets a full kBarBeats.
  list[bars - 1].Beats().assign(Beats - (bars - 1) * kBarBeats, rest);
  return doc;
}

// Opening it again is the reader's budget test (hostile_test): a file of this size makes every beat
// before its bars are copied, half a gigabyte.
TEST(SaveDocument, ASongAtTheBeatBudgetSavesAndOneBeatMoreIsRefused) {
  TempFolder folder;
  const std::string path = folder.Path("budget.flm");
  const SaveResult saved = SaveDocumentFile(SongOfBeats(kMaxSongBeats), path, DocFileOptions{});
  ASSERT_TRUE(saved.Ok) << saved.Reason;

  // The bytes of the saved file are kept so the refused save can be shown to leave them as they
  // were.
  const std::string kept = ReadBytes(path);
  const SaveResult over = SaveDocumentFile(SongOfBeats(kMaxSongBeats + 1), path, DocFileOptions{});
  EXPECT_FALSE(over.Ok);
  EXPECT_NE(over.Reason.find("larger than a file can hold"), std::string::npos) << over.Reason;
  EXPECT_EQ(ReadBytes(path), kept);
}

// A crypto service whose key stream gives out, as memory can, after a number of bytes.
class GivingOutCrypto : public CryptoService {
 public:
  explicit GivingOutCrypto(std::size_t bytes) : bytes_(bytes) {}
  // Both digests come from the system service unchanged; only the RC4 key stream is limited.
  Md5Digest Md5(std::string_view data) const override { return SystemCryptoService().Md5(data); }
  Sha256Digest Sha256(std::string_view data) const override { return SystemCryptoService().Sha256(data); }
  // The one-shot call goes through StartRc4, so it is bound by the same byte limit as a stream.
  void Rc4(const Rc4Key& key, std::uint8_t* data, std::size_t length) const override {
    StartRc4(key)->Apply(data, length);
  }
  std::unique_ptr<Rc4Stream> StartRc4(const Rc4Key& key) const override {
    struct Stream : Rc4Stream {
      std::unique_ptr<Rc4Stream> real;
      std::size_t left = 0;
      void Apply(std::uint8_t* data, std::size_t length) override {
        // The whole length is checked before any byte is changed, and the budget is counted across
        // calls on one stream. Each new stream starts again with bytes_.
        if (length > left) throw std::bad_alloc();
        left -= length;
        real->Apply(data, length);
      }
    };
    auto stream = std::make_unique<Stream>();
    stream->real = SystemCryptoService().StartRc4(key);
    stream->left = bytes_;
    return stream;
  }

 private:
  std::size_t bytes_;
};

TEST(SaveDocument, RunningOutOfMemoryFailsTheSaveOrTheOpen) {
  TempFolder folder;
  const std::string path = folder.Path("kept.flm");
  WriteBytes(path, "the user's file");
  // 100000 bytes is far below a large song's enciphered size, so the cipher gives out partway. The
  // existing file must keep its bytes and no other name may appear.
  const GivingOutCrypto crypto(100000);
  DocFileOptions options;
  options.Crypto = &crypto;
  const SaveResult saved = SaveDocumentFile(testsongs::LargeSong(), path, options);
  EXPECT_FALSE(saved.Ok);
  EXPECT_FALSE(saved.Reason.empty());
  EXPECT_EQ(ReadBytes(path), "the user's file");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"kept.flm"});
  // WriteDocumentFile fails as well, so the failure arises while the bytes are made and not only
  // in the file handling.
  EXPECT_FALSE(WriteDocumentFile(testsongs::LargeSong(), options).Ok);

  // The cipher gives out while a large document is being read.
  ASSERT_TRUE(SaveDocumentFile(testsongs::LargeSong(), path, DocFileOptions{}).Ok);
  // A 1 MiB budget is under the large song's size, so reading stops partway. The exception is
  // reported as a SizeOverBudget read error, not thrown to the caller.
  const GivingOutCrypto opening(std::size_t{1} << 20);
  options.Crypto = &opening;
  Document doc = testsongs::FreshDocument();
  const ReadResult r = OpenDocumentFile(path, doc, options);
  EXPECT_EQ(r.Outcome, ReadOutcome::ReadError);
  EXPECT_EQ(r.Failure, ReadFailure::SizeOverBudget);
}

TEST(SaveDocument, ReportsTheTextsItHadToChange) {
  TempFolder folder;
  Document doc = testsongs::PlainSong(1, 1, 1);
  doc.Info.Title = "a<b";
  const SaveResult saved = SaveDocumentFile(doc, folder.Path("s.flm"), DocFileOptions{});
  ASSERT_TRUE(saved.Ok);
  // The '<' in the title is one changed text and is counted in the first field of
  // TextReplacements; the other two fields stay 0.
  EXPECT_EQ(saved.Replaced, (TextReplacements{1, 0, 0}));
}

TEST(OpenDocument, StatusTextsAndTheCursorStaff) {
  TempFolder folder;
  const std::string path = folder.Path("s.flm");
  std::vector<std::string> status;
  DocFileOptions options;
  options.Messages = Messages();
  // The callback collects status texts in order. The save adds "Saving...", and the open then adds
  // "Decrypting..." and "Opening...".
  options.Status = [&status](const std::string& s) { status.push_back(s); };
  Document song = testsongs::PlainSong(2, 1, 1);
  // The treble staff shown on track 0 moves the cursor off the tablature: CursorInTab goes from
  // the fresh state's 1 to 0.
  song.Tracks[0].ShowTreble = kTrue;
  ASSERT_TRUE(SaveDocumentFile(song, path, options).Ok);

  EditState state;
  Document doc = testsongs::FreshDocument(&state);
  ASSERT_EQ(state.CursorInTab, 1);
  options.State = &state;
  const ReadResult r = OpenDocumentFile(path, doc, options);
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(status, (std::vector<std::string>{"Saving...", "Decrypting...", "Opening..."}));
  // The read result and the EditState passed in options both carry the new cursor staff.
  EXPECT_EQ(r.CursorInTab, 0);
  EXPECT_EQ(state.CursorInTab, 0);
}

TEST(OpenDocument, UnreadableFilesNameTheirPath) {
  TempFolder folder;
  // A missing file and a folder both count as unreadable files.
  for (const std::string& path : {folder.Path("missing.flm"), folder.Folder()}) {
    Document doc = testsongs::FreshDocument();
    const Document before = doc;
    const ReadResult r = OpenDocumentFile(path, doc, DocFileOptions{});
    EXPECT_EQ(r.Outcome, ReadOutcome::ReadError) << path;
    EXPECT_EQ(r.Failure, ReadFailure::UnreadableFile) << path;
    EXPECT_NE(r.Detail.find(path), std::string::npos) << r.Detail;
    // A failed open leaves the document exactly as it was before the call.
    EXPECT_EQ(doc, before) << path;
    EXPECT_NE(ReadErrorDetails(r).find(path), std::string::npos);
  }
}

TEST(OpenDocument, PassPhraseSetting) {
  MemorySettingsStore settings;
  // With no stored setting, the built-in pass phrase is returned; a stored value then takes its
  // place.
  EXPECT_EQ(DocumentPassPhrase(settings), "pindol");
  settings.set(kSettingsApplication, kDocumentFileSection, kDocumentPassPhraseKey, "our own");
  EXPECT_EQ(DocumentPassPhrase(settings), "our own");
  EXPECT_EQ(std::string(kSettingsApplication), "Fretloom4");
}

TEST(ReadErrorReport, InvalidFileOrTheTwoStepReport) {
  const DocFileMessages m = Messages();
  ReadResult invalid;
  invalid.Outcome = ReadOutcome::InvalidFile;
  ReadResult damaged;
  damaged.Outcome = ReadOutcome::ReadError;
  damaged.Failure = ReadFailure::NotConvertible;
  damaged.HasPiece = true;
  damaged.PieceNumber = 7;
  damaged.PieceText = "\xC2\xAA" "fast>";

  ScriptedPrompter none;
  // A default ReadResult is no error, so nothing is shown.
  ReportReadError(none, ReadResult{}, m);
  EXPECT_TRUE(none.shown().empty());

  ScriptedPrompter one;
  // Answers are queued in the order the prompts will be shown.
  one.answer(PromptAnswer::OK);
  ReportReadError(one, invalid, m);
  ASSERT_EQ(one.shown().size(), 1u);
  EXPECT_EQ(one.shown()[0].text, "Not a document.");
  EXPECT_EQ(one.shown()[0].title, "Error");
  EXPECT_EQ(one.shown()[0].icon, PromptIcon::Critical);

  ScriptedPrompter no;
  no.answer(PromptAnswer::No);
  // Answering No to the question ends the report after one prompt.
  ReportReadError(no, damaged, m);
  ASSERT_EQ(no.shown().size(), 1u);
  EXPECT_EQ(no.shown()[0].text, "Could not open. Details?");
  EXPECT_EQ(no.shown()[0].buttons, PromptButtons::YesNo);
  EXPECT_EQ(no.shown()[0].icon, PromptIcon::Question);

  ScriptedPrompter yes;
  yes.answer(PromptAnswer::Yes).answer(PromptAnswer::OK);
  ReportReadError(yes, damaged, m);
  ASSERT_EQ(yes.shown().size(), 2u);
  // NotConvertible is shown as "13:Type mismatch", followed by the piece number and the piece text
  // exactly as stored.
  EXPECT_EQ(yes.shown()[1].text, "13:Type mismatch. Tag Number: 7 Source (Tag) Data: \xC2\xAA" "fast>");
  EXPECT_EQ(yes.shown()[1].title, "Error");
  EXPECT_EQ(yes.shown()[1].icon, PromptIcon::Critical);
}

}  // namespace
}  // namespace fl
