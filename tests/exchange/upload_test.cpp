// The FTP upload's rules: the list of files, the mode of the put, the texts, and the transfer of a
// list through an Internet layer that records every put.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "exchange/upload.h"
#include "uploadtesting.h"

namespace fl {
namespace {

TEST(Upload, FilesChosenInRoundsAreAppendedByNameAndPath) {
  UploadFileList files;
  // Each call appends to both vectors. Duplicates and names with spaces are kept as they are.
  AddUploadFiles(files, {"/home/jo/songs/riff.flm"});
  AddUploadFiles(files, {"/mnt/usb/old/a.flm", "/mnt/usb/old/b c.flm", "/home/jo/songs/riff.flm"});
  EXPECT_EQ(files.Names, (std::vector<std::string>{"riff.flm", "a.flm", "b c.flm", "riff.flm"}));
  EXPECT_EQ(files.Paths, (std::vector<std::string>{"/home/jo/songs/riff.flm", "/mnt/usb/old/a.flm",
                                                   "/mnt/usb/old/b c.flm", "/home/jo/songs/riff.flm"}));
  // Indexes below 0 or at the size (4 here) are ignored, and no entry is removed.
  for (int outside : {-1, 4}) {
    RemoveUploadFile(files, outside);
    EXPECT_EQ(files.Names.size(), 4u) << outside;
  }
  // Removing index 1 takes the entry out of both vectors, so names and paths stay paired.
  RemoveUploadFile(files, 1);
  EXPECT_EQ(files.Names, (std::vector<std::string>{"riff.flm", "b c.flm", "riff.flm"}));
  EXPECT_EQ(files.Paths[1], "/mnt/usb/old/b c.flm");
}

TEST(Upload, ABackslashIsPartOfTheNameAndNeverSendsTheFileUnderAnother) {
  // A file named take\riff.flm is not riff.flm: cut at the backslash, the upload would replace the
  // server's riff.flm with another song.
  test::RecordingInternet net;
  UploadFileList files;
  // Only '/' separates directories. A name holding '\' is kept whole, and so is a path written
  // entirely with backslashes.
  AddUploadFiles(files, {"/home/jo/take\\riff.flm", "/home/jo/riff.flm", "C:\\old\\solo.flm"});
  EXPECT_EQ(files.Names, (std::vector<std::string>{"take\\riff.flm", "riff.flm", "C:\\old\\solo.flm"}));
  // A null callback is accepted. The result is true because no put failed.
  EXPECT_TRUE(UploadAll(net, files, "h", "u", "p", UploadMode(true), nullptr));
  ASSERT_EQ(net.puts.size(), 3u);
  EXPECT_EQ(net.puts[0].remote, "take\\riff.flm");
  EXPECT_EQ(net.puts[0].local, "/home/jo/take\\riff.flm");
  EXPECT_EQ(net.puts[1].remote, "riff.flm");
}

TEST(Upload, ModeAndTexts) {
  // Binary gives 0 and ASCII gives 1, each added to the same constant.
  EXPECT_EQ(UploadMode(true), 0 + 0x04000000);
  EXPECT_EQ(UploadMode(false), 1 + 0x04000000);
  kvex_frmUploadMessages texts;
  texts.str_UploadingFile = "Uploading file";
  texts.str_Of = "of";
  texts.str_UploadTo = "Upload to";
  // The index passed is zero-based and is shown plus one: 11 of 12 reads "12 of 12".
  EXPECT_EQ(UploadProgressText(texts, 0, 3), "Uploading file 1 of 3...");
  EXPECT_EQ(UploadProgressText(texts, 11, 12), "Uploading file 12 of 12...");
  EXPECT_EQ(UploadCaption(texts, "ftp.example.com"), "Upload to ftp.example.com");
}

TEST(Upload, EveryFileIsTriedAndOneFailureFailsTheWhole) {
  test::RecordingInternet net;
  net.failing = {"b.flm"};
  UploadFileList files;
  AddUploadFiles(files, {"/x/a.flm", "/y/b.flm", "/z/c.flm"});
  std::vector<std::size_t> before;
  // The callback gets each index just before its put. The failure at index 1 does not stop index
  // 2, yet the whole result is false.
  EXPECT_FALSE(UploadAll(net, files, "ftp.example.com", "jo", "pw", UploadMode(true),
                         [&](std::size_t i) { before.push_back(i); }));
  EXPECT_EQ(before, (std::vector<std::size_t>{0, 1, 2}));
  ASSERT_EQ(net.puts.size(), 3u);
  for (const test::RecordingInternet::Put& put : net.puts) {
    EXPECT_EQ(put.login.Server, "ftp.example.com");
    EXPECT_EQ(put.login.User, "jo");
    EXPECT_EQ(put.login.Password, "pw");
    // The login always carries port 21, since the caller passes no port.
    EXPECT_EQ(put.login.Port, 21);
    EXPECT_EQ(put.mode, 0x04000000);
  }
  EXPECT_EQ(net.puts[2].remote, "c.flm");
  EXPECT_EQ(net.puts[2].local, "/z/c.flm");

  net.failing.clear();
  EXPECT_TRUE(UploadAll(net, files, "h", "u", "p", UploadMode(false), nullptr));
  // The result is preset to -1 to show that the call writes it: 1 after a successful put, and 0
  // when the put returns the denied code.
  std::int32_t result = -1;
  FtpUploadFile(net, "h", "u", "p", "a.flm", "/x/a.flm", UploadMode(false), result);
  EXPECT_EQ(result, 1);
  net.failing = {"a.flm"};
  FtpUploadFile(net, "h", "u", "p", "a.flm", "/x/a.flm", UploadMode(false), result);
  EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace fl
