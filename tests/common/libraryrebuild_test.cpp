/*
 * Tests RebuildLibraryFolder and CreateLibraryFolder against real folders in a fresh scratch
 * directory, which SetUp makes under the system temp directory and TearDown deletes. Each test
 * fills the library with old records and user entries, then runs a rebuild whose record writer
 * comes from Records and can be made to fail partway. IsRecord tells the rebuild which entries are
 * records to replace; the tests expect every other entry to be carried over and named in Kept.
 * Tree snapshots the whole folder so the state before and after can be compared, and counting
 * root's entries checks that nothing is left beside the library.
 */
#include "common/libraryrebuild.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include <stdlib.h>

namespace fl {
namespace {

namespace fs = std::filesystem;

class LibraryRebuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "fl-rebuild-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, so the template must be a writable buffer; a null
    // result is a fatal failure, which skips the test body.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    root = tmpl;
    // The library sits alone in root, with a space in its name, so root's entry count shows
    // whether anything was left beside it.
    library = root / "My Records";
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    fs::remove_all(root, ec);
  }
  static void Write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Every entry below a folder, by its path relative to it, with a regular file's bytes.
  static std::map<std::string, std::string> Tree(const fs::path& folder) {
    std::map<std::string, std::string> tree;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
      // The iterator does not follow directory symlinks by default, so a link to a folder shows as
      // "<link>" and its target is not listed.
      tree[e.path().lexically_relative(folder).string()] = e.is_regular_file() ? Read(e.path()) : std::string("<") + (e.is_symlink() ? "link" : "dir") + ">";
    }
    return tree;
  }
  // The shipped records: "a" and "b"; with failAt, the write stops before that record.
  static std::function<std::optional<std::string>(const fs::path&)> Records(int failAt = -1) {
    // With failAt 1, "a" is written and then "disk full" is returned, leaving a partial set; with
    // -1 both are written and nullopt means success.
    return [failAt](const fs::path& into) -> std::optional<std::string> {
      const char* names[] = {"a", "b"};
      for (int k = 0; k < 2; ++k) {
        if (k == failAt) return std::string("disk full");
        Write(into / names[k], std::string("new ") + names[k]);
      }
      return std::nullopt;
    };
  }
  // Records are the regular files whose names do not begin with a dot.
  static bool IsRecord(const fs::directory_entry& e) {
    // Under this rule ".hidden", folders and links to folders are user entries, not records.
    return e.is_regular_file() && !e.path().filename().string().starts_with(".");
  }

  fs::path root, library;
};

TEST_F(LibraryRebuildTest, TheRecordsAreReplacedAndTheUsersOwnEntriesCarriedOver) {
  fs::create_directories(library / "my folder");
  Write(library / "my folder" / "inside", "mine");
  Write(library / "a", "old a");
  Write(library / "old record", "old");
  Write(library / ".hidden", "kept");
  // The link points at root, which holds the library itself, so following it would recurse.
  fs::create_directory_symlink(root, library / "link to a folder");
  const fs::perms shared = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read;
  // The mode is set last so the test can check that the rebuilt folder gets the same one.
  fs::permissions(library, shared);
  const LibraryRebuild done = RebuildLibraryFolder(library, Records(), IsRecord);
  EXPECT_EQ(fs::status(library).permissions(), shared) << "the new library is open to whom the old one was";
  EXPECT_FALSE(done.Error) << *done.Error;
  EXPECT_FALSE(done.LeftOver);
  EXPECT_EQ(done.Kept, (std::vector<std::string>{".hidden", "link to a folder", "my folder"}));
  EXPECT_EQ(Tree(library), (std::map<std::string, std::string>{{".hidden", "kept"},
                                                                {"a", "new a"},
                                                                {"b", "new b"},
                                                                {"link to a folder", "<link>"},
                                                                {"my folder", "<dir>"},
                                                                {"my folder/inside", "mine"}}));
  EXPECT_EQ(std::distance(fs::directory_iterator(root), {}), 1) << "nothing left beside the library";
  // Each name is quoted, commas join them, and "and" comes before the last.
  EXPECT_EQ(KeptEntriesText(done.Kept), "\".hidden\", \"link to a folder\" and \"my folder\"");
}

TEST_F(LibraryRebuildTest, AFailureLeavesTheOldLibraryAsItWas) {
  fs::create_directories(library / "my folder");
  Write(library / "a", "old a");
  Write(library / "my folder" / "inside", "mine");
  const auto before = Tree(library);
  struct Case {
    const char* what;
    std::function<void()> arrange;
    int failAt;
  } cases[] = {
      {"a record that cannot be written", [] {}, 1},
      {"an entry of the user's under a record's name", [&] { fs::create_directory(library / "b"); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    // The snapshot is taken after arrange, so each case is compared with its own starting state.
    const auto arranged = Tree(library);
    const LibraryRebuild done = RebuildLibraryFolder(library, Records(c.failAt), IsRecord);
    ASSERT_TRUE(done.Error);
    EXPECT_TRUE(done.Kept.empty());
    EXPECT_EQ(Tree(library), arranged);
    EXPECT_EQ(std::distance(fs::directory_iterator(root), {}), 1) << "nothing left beside the library";
  }
  // The second case's "b" folder stays, so the final tree differs from the first snapshot; this
  // shows the arrange step took effect.
  EXPECT_NE(before, Tree(library));
}

TEST_F(LibraryRebuildTest, ALinkedLibraryIsRebuiltWhereItLiesAndTheLinkStays) {
  const fs::path elsewhere = root / "elsewhere";
  fs::create_directories(elsewhere / "mine");
  Write(elsewhere / "a", "old a");
  fs::create_directory_symlink(elsewhere, library);
  const LibraryRebuild done = RebuildLibraryFolder(library, Records(), IsRecord);
  EXPECT_FALSE(done.Error);
  // The link stays a link, and the records are written into its target.
  EXPECT_TRUE(fs::is_symlink(library));
  EXPECT_EQ(Tree(elsewhere), (std::map<std::string, std::string>{{"a", "new a"}, {"b", "new b"}, {"mine", "<dir>"}}));
}

TEST_F(LibraryRebuildTest, AMissingLibraryIsMadeWholeOrNotAtAll) {
  // The result is truthy in every case here where no library is made: a failed write, an existing
  // library and a missing parent.
  EXPECT_TRUE(CreateLibraryFolder(library, Records(1)));
  EXPECT_FALSE(fs::exists(library)) << "a library cut short is never made";
  EXPECT_EQ(std::distance(fs::directory_iterator(root), {}), 0);
  // Rebuilding a missing library creates it.
  EXPECT_FALSE(RebuildLibraryFolder(library, Records(), IsRecord).Error);
  EXPECT_EQ(Tree(library), (std::map<std::string, std::string>{{"a", "new a"}, {"b", "new b"}}));
  EXPECT_TRUE(CreateLibraryFolder(library, Records())) << "an existing library is never made again";
  EXPECT_TRUE(CreateLibraryFolder(root / "no parent" / "lib", Records()));
}

}  // namespace
}  // namespace fl
