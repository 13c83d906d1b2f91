// The help pages that ship in Data/Help: every page a window of the program opens is there, and the
// pages' links to each other (and to places within them) lead somewhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fl {
namespace {

namespace fs = std::filesystem;

fs::path DataFolder() { return fs::path(FL_MAINWINDOW_SOURCE_DATA); }
fs::path HelpFolder() { return DataFolder() / "Help"; }
fs::path SourceFolder() { return DataFolder().parent_path() / "src"; }

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every quoted "name.htm" in the program's sources: the pages its Help commands open. A bare
// extension (".htm" of the export and conversion filters) has no name and is not a page.
std::set<std::string> PagesNamedInSources() {
  static const std::regex kPage(R"re("([A-Za-z0-9_\-]+\.htm)")re");
  std::set<std::string> pages;
  for (const auto& entry : fs::recursive_directory_iterator(SourceFolder())) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".inc")) continue;
    const std::string text = ReadText(entry.path());
    if (text.find(".htm\"") == std::string::npos) continue;
    for (std::sregex_iterator it(text.begin(), text.end(), kPage), end; it != end; ++it) pages.insert((*it)[1]);
  }
  return pages;
}

std::set<std::string> HelpPages() {
  std::set<std::string> pages;
  for (const auto& entry : fs::directory_iterator(HelpFolder())) {
    if (entry.is_regular_file() && entry.path().extension() == ".htm") pages.insert(entry.path().filename().string());
  }
  return pages;
}

std::set<std::string> AnchorsOf(const std::string& html) {
  static const std::regex kAnchor(R"re(\b(?:id|name)="([^"]+)")re");
  std::set<std::string> anchors;
  for (std::sregex_iterator it(html.begin(), html.end(), kAnchor), end; it != end; ++it) anchors.insert((*it)[1]);
  return anchors;
}

TEST(HelpPages, EveryPageTheProgramOpensShips) {
  const std::set<std::string> named = PagesNamedInSources();
  // The scan must see the pages it is there for: Help > Contents and a tool window's Help.
  ASSERT_TRUE(named.count("index.htm")) << "no page names found under " << SourceFolder();
  ASSERT_TRUE(named.count("metronome.htm"));
  for (const std::string& page : named) {
    EXPECT_TRUE(fs::is_regular_file(HelpFolder() / page)) << page << " is opened by the program but missing from data/Help";
  }
}

TEST(HelpPages, LinksBetweenPagesResolveAndNothingIsFetched) {
  static const std::regex kHref(R"re(\bhref="([^"]*)")re");
  const std::set<std::string> pages = HelpPages();
  ASSERT_FALSE(pages.empty());
  for (const std::string& page : pages) {
    const std::string html = ReadText(HelpFolder() / page);
    // The pages stand alone in the user's browser: no scripts, no pictures or sheets from anywhere.
    EXPECT_EQ(html.find("<script"), std::string::npos) << page;
    EXPECT_EQ(html.find(" src="), std::string::npos) << page;
    EXPECT_EQ(html.find("<link"), std::string::npos) << page;
    int links = 0;
    for (std::sregex_iterator it(html.begin(), html.end(), kHref), end; it != end; ++it, ++links) {
      const std::string href = (*it)[1];
      SCOPED_TRACE(page + " links to \"" + href + "\"");
      EXPECT_EQ(href.find(':'), std::string::npos) << "only relative links between the pages";
      EXPECT_FALSE(href.empty() || href.front() == '/');
      const std::size_t hash = href.find('#');
      const std::string file = hash == std::string::npos ? href : href.substr(0, hash);
      const std::string fragment = hash == std::string::npos ? std::string() : href.substr(hash + 1);
      const std::string target = file.empty() ? page : file;
      if (!pages.count(target)) {
        ADD_FAILURE() << "no page " << target;
        continue;
      }
      if (!fragment.empty()) {
        EXPECT_TRUE(AnchorsOf(ReadText(HelpFolder() / target)).count(fragment)) << "no place #" << fragment;
      }
    }
    // Every page leads somewhere: the contents link back, or the contents' links out.
    EXPECT_GT(links, 0) << page;
  }
}

}  // namespace
}  // namespace fl
