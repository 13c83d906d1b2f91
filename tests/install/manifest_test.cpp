// The record of what setup made.
#include <gtest/gtest.h>

#include "install/installmanifest.h"

namespace fl {
namespace {

// A well-formed digest: 64 lower-case hex characters.
const std::string kDigest(64, 'a');

TEST(InstallManifest, ComesBackFromItsText) {
  InstallManifest m("/home/u/Fretloom 4.0.4");
  m.AddFolder("/home/u/Fretloom 4.0.4");
  m.AddFile("/home/u/Fretloom 4.0.4/fl404", std::string(64, '1'));
  // Commas, non-ASCII letters and doubled spaces in paths must survive the round trip.
  m.AddFolder("/home/u/Fretloom 4.0.4/Data, Ünïcode");
  m.AddFile("/home/u/Fretloom 4.0.4/Data, Ünïcode/x  y.txt", kDigest);
  const auto back = InstallManifest::FromText(m.ToText());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->InstallFolder(), m.InstallFolder());
  EXPECT_EQ(back->Entries(), m.Entries());
}

TEST(InstallManifest, WritingAgainMovesAFileToTheEndAndAFolderStays) {
  InstallManifest m("/i/Fretloom 4.0.4");
  m.AddFolder("/i/Fretloom 4.0.4/a");
  m.AddFile("/i/Fretloom 4.0.4/a/f", kDigest);
  m.AddFolder("/i/Fretloom 4.0.4/b");
  // Adding a file again moves it to the end with the new digest, while adding folder a again
  // leaves it first. That gives three entries in the order a, b, f.
  m.AddFile("/i/Fretloom 4.0.4/a/f", std::string(64, 'b'));
  m.AddFolder("/i/Fretloom 4.0.4/a");
  ASSERT_EQ(m.Entries().size(), 3u);
  EXPECT_EQ(m.Entries()[0].Path, "/i/Fretloom 4.0.4/a");
  EXPECT_EQ(m.Entries()[1].Path, "/i/Fretloom 4.0.4/b");
  EXPECT_EQ(m.Entries()[2].Digest, std::string(64, 'b'));
}

TEST(InstallManifest, RefusesTextThatIsNoManifest) {
  const std::string head = "Fretloom setup manifest 1\ninstall-folder\t/i/Fretloom 4.0.4\n";
  // The head is a valid start on its own, so each case's text isolates a single defect. Paths must
  // be absolute and normalized, and digests must be 64 lower-case hex characters.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"other header", "Some manifest 1\ninstall-folder\t/i/F\n"},
      {"cut short", head + "folder\t/i/Fretloom 4.0.4/a"},
      {"unknown line", head + "link\t/i/x\n"},
      {"relative path", head + "folder\ti/x\n"},
      {"path going up", head + "folder\t/i/Fretloom 4.0.4/../../etc\n"},
      {"path with a dot", head + "folder\t/i/./x\n"},
      {"doubled separator", head + "folder\t/i//x\n"},
      {"trailing separator", head + "folder\t/i/x/\n"},
      {"control character", head + "folder\t/i/x\ty\n"},
      {"the root", head + "folder\t/\n"},
      {"short digest", head + "file\tabc\t/i/x\n"},
      {"upper-case digest", head + "file\t" + std::string(64, 'A') + "\t/i/x\n"},
      {"file without digest", head + "file\t/i/x\n"},
      {"root install folder", "Fretloom setup manifest 1\ninstall-folder\t/\n"},
  };
  for (const auto& [name, text] : cases) EXPECT_FALSE(InstallManifest::FromText(text).has_value()) << name;
  // The same head with a proper file line parses, which shows each refusal comes from its own
  // tail.
  EXPECT_TRUE(InstallManifest::FromText(head + "file\t" + kDigest + "\t/i/x\n").has_value());
}

}  // namespace
}  // namespace fl
