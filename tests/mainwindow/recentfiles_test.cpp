#include "mainwindow/core/recentfiles.h"

#include <gtest/gtest.h>

namespace fl {
namespace {

TEST(RecentFiles, NewNamesGoOnTopAndTheEleventhDropsTheOldest) {
  RecentFileList list{};
  for (int i = 1; i <= 11; ++i) EXPECT_TRUE(AddRecentFile(list, "/songs/" + std::to_string(i) + ".flm"));
  EXPECT_EQ(list[0], "/songs/11.flm");
  EXPECT_EQ(list[9], "/songs/2.flm");
  // A name already there changes nothing, not even its place; case counts.
  const RecentFileList before = list;
  EXPECT_FALSE(AddRecentFile(list, "/songs/5.flm"));
  EXPECT_EQ(list, before);
  EXPECT_TRUE(AddRecentFile(list, "/SONGS/5.flm"));
  // Nothing for an empty name or one the settings file could not keep on its line.
  for (const char* bad : {"", "/a\nb.flm", "/a\rb.flm"}) EXPECT_FALSE(AddRecentFile(list, bad)) << bad;
}

TEST(RecentFiles, CaptionsNumberTheFileNames) {
  RecentFileList list{};
  EXPECT_TRUE(RecentFileCaptions(list).empty());
  for (int i = 10; i >= 1; --i) AddRecentFile(list, "/home/jo/Songs/song" + std::to_string(i) + ".flm");
  const std::vector<std::string> captions = RecentFileCaptions(list);
  ASSERT_EQ(captions.size(), 10u);
  EXPECT_EQ(captions[0], "1- song1.flm");
  EXPECT_EQ(captions[9], "10- song10.flm");
  list[3] = "";
  EXPECT_EQ(RecentFileCaptions(list).size(), 3u) << "the list stops at the first free entry";
  list = {"C:\\Songs\\Riff.flm"};
  EXPECT_EQ(RecentFileCaptions(list), std::vector<std::string>{"1- Riff.flm"});
}

}  // namespace
}  // namespace fl
