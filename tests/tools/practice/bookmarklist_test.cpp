// The reader of the bookmark folder that the Websites menu and the bookmark window share.
#include "tools/practice/bookmarklist.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "practicetest.h"

namespace fl {
namespace {

using BookmarkList = practicetest::ProgramFolderTest;

// Each bookmark's name is its file name, and its address is the file's first line with the line
// ending cut off. An empty file gives an empty address, and the subfolder "a folder" is not
// listed. The names sort without regard to case, so both "Apple" and "apple" come ahead of
// "banana".
TEST_F(BookmarkList, NamesSortedIgnoringCaseAddressFromTheFirstLine) {
  const std::filesystem::path sites = root() / "My Websites";
  // This check runs before the folder exists: a missing folder gives an empty list, not an error.
  EXPECT_TRUE(ListBookmarks(sites).empty()) << "a missing folder lists nothing";
  std::filesystem::create_directories(sites / "a folder");
  practicetest::WriteFileBytes(sites / "zebra", "https://zebra.invalid/\r\nsecond line\r\n");
  practicetest::WriteFileBytes(sites / "Apple", "http://apple.invalid/");
  practicetest::WriteFileBytes(sites / "banana", "");
  practicetest::WriteFileBytes(sites / "apple", "https://lower.invalid/\n");
  const std::vector<Bookmark> list = ListBookmarks(sites);
  EXPECT_EQ(list, (std::vector<Bookmark>{{"Apple", "http://apple.invalid/"},
                                         {"apple", "https://lower.invalid/"},
                                         {"banana", ""},
                                         {"zebra", "https://zebra.invalid/"}}));
}

TEST_F(BookmarkList, OnlyWebAddressesWithAHostOpen) {
  const struct {
    const char* address;
    bool opens;
  } rows[] = {{"https://example.invalid/", true}, {"http://example.invalid/a?b=c", true},
              {" https://example.invalid/ ", true}, {"HTTPS://EXAMPLE.INVALID", true},
              {"/bin/sh", false},                 {"file:///bin/sh", false},
              {"javascript:alert(1)", false},     {"https://", false},
              {"ftp://example.invalid/", false},  {"mailto:someone@example.invalid", false},
              {"", false},                        {"https://exa mple.invalid/", false}};
  for (const auto& r : rows) EXPECT_EQ(IsOpenableBookmark(r.address), r.opens) << r.address;
}

}  // namespace
}  // namespace fl
