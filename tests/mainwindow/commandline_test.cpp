/*
 * Tests the reading of the startup command line and the file-name helpers it uses. ReadCommandLine
 * joins the arguments with single blanks and trims the ends. The result is a web address only for
 * an http or https scheme with something after it and no blank inside; every other case is a
 * document path, and an empty line gives the default request. GetLongFilename resolves names
 * against the working folder, and EndingOf sorts paths by their ending.
 */
#include "mainwindow/core/commandline.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "mainwindowtest.h"

namespace fl {
namespace {

using Kind = StartupRequest::Kind;

TEST(CommandLine, AnAddressWithAHostOrAPath) {
  const struct {
    std::vector<std::string> args;
    StartupRequest expected;
  } rows[] = {
      {{}, {}},
      {{""}, {}},
      {{"  "}, {}},
      {{"https://example.invalid/t.txt"}, {Kind::WebAddress, "https://example.invalid/t.txt"}},
      {{"  HTTP://Example.com/tab  "}, {Kind::WebAddress, "HTTP://Example.com/tab"}},
      {{"https://"}, {Kind::Document, "https://"}},
      {{"http://a", "b"}, {Kind::Document, "http://a b"}},           // a blank makes it no address
      {{"ftp://example.com/x"}, {Kind::Document, "ftp://example.com/x"}},
      {{"/home/jo/My", "Songs/riff.flm"}, {Kind::Document, "/home/jo/My Songs/riff.flm"}},
  };
  // PrintToString adds the row's arguments to a failure message, so the failing row can be told
  // apart.
  for (const auto& r : rows) EXPECT_EQ(ReadCommandLine(r.args), r.expected) << ::testing::PrintToString(r.args);
}

TEST(CommandLine, LongNamesOfFilesThatExistAndTheirEndings) {
  test::TempFolder folder;
  const std::filesystem::path song = folder.path() / "My Song.FlM";
  test::WriteBytes(song, "x");
  const std::filesystem::path cwd = std::filesystem::current_path();
  // GetLongFilename resolves relative names against the working folder, so the test moves into the
  // temporary folder. EXPECT failures don't return early, so the folder is always put back below.
  std::filesystem::current_path(folder.path());
  EXPECT_EQ(GetLongFilename("My Song.FlM"), song.string());
  // A relative path through a folder that does not exist gives "" even though it would fold to an
  // existing file.
  EXPECT_EQ(GetLongFilename("./sub/../My Song.FlM"), "") << "no folder sub";
  EXPECT_EQ(GetLongFilename("missing.flm"), "");
  EXPECT_EQ(GetLongFilename(""), "");
  std::filesystem::current_path(cwd);
  // An absolute path to an existing file comes back unchanged, after the working folder has been
  // put back.
  EXPECT_EQ(GetLongFilename(song.string()), song.string());

  // Endings are matched without regard to case ("FlM", "K4D"); "lm" has no dot and gives Other.
  EXPECT_EQ(EndingOf(song.string()), DocumentEnding::FLM);
  EXPECT_EQ(EndingOf("/x/old.fl4"), DocumentEnding::FL4);
  EXPECT_EQ(EndingOf("/x/beat.K4D"), DocumentEnding::K4D);
  EXPECT_EQ(EndingOf("/x/click.k4m"), DocumentEnding::K4M);
  EXPECT_EQ(EndingOf("/x/notes.txt"), DocumentEnding::Other);
  EXPECT_EQ(EndingOf("lm"), DocumentEnding::Other);
}

}  // namespace
}  // namespace fl
