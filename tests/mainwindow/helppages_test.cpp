// The help pages that ship in Data/Help: every page a window of the program opens and every page and
// picture the install copies is there, the pages' links to each other (and to places within them)
// lead somewhere, every page can be reached from the contents, and every picture a page shows is one
// of the pictures in Data/Help/Images.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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
    // The pages stand alone in the user's browser: no scripts, no sheets, and no pictures but their own.
    EXPECT_EQ(html.find("<script"), std::string::npos) << page;
    EXPECT_EQ(html.find("<link"), std::string::npos) << page;
    EXPECT_EQ(html.find("<iframe"), std::string::npos) << page;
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

// The pages and pictures the install copies into Data/Help and Data/Help/Images.
const char* const kInstalledPages[] = {
    "bandmanager.htm", "chordmanager.htm", "chordmanager_addingchords.htm", "chordmanager_batchoperations.htm",
    "chordmanager_findingchords.htm", "chordmanager_gettingstarted.htm", "chordmanager_hearingchords.htm",
    "chordmanager_troubleshoot.htm", "drummachine.htm", "drummachine_cutcopypaste.htm", "drummachine_erasermode.htm",
    "drummachine_thingstonote.htm", "drummachine_troubleshoot.htm", "drummachine_tutorial.htm", "fretboardtrainer.htm",
    "guitarlessons.htm", "guitartuner.htm", "guitartuner_create.htm", "guitartuner_delete.htm", "guitartuner_edit.htm",
    "guitartuner_restore.htm", "guitartuner_troubleshoot.htm", "index.htm", "metronome.htm", "metronome_troubleshoot.htm",
    "metronome_tutorial.htm", "musicgenerator.htm", "musicgenerator_howtouse.htm", "musicgenerator_troubleshoot.htm",
    "pitchperfector.htm", "scalemanager.htm", "scalemanager_addingscales.htm", "scalemanager_batchoperations.htm",
    "scalemanager_findingscales.htm", "scalemanager_gettingstarted.htm", "scalemanager_hearingscales.htm",
    "scalemanager_troubleshoot.htm", "tabeditor.htm", "tabeditor_exporting.htm", "tabeditor_fileproperties.htm",
    "tabeditor_fretboard.htm", "tabeditor_gotopoints.htm", "tabeditor_importing.htm", "tabeditor_lyrics.htm",
    "tabeditor_piano.htm", "tabeditor_shortcutkeys.htm", "tabeditor_writingmusic.htm", "tabeditor_writingtab.htm"};
const char* const kInstalledPictures[] = {
    "drummachine1.jpg", "drummachine2.jpg", "drummachine3.jpg", "drummachine4.jpg", "fileproperties.jpg", "fretboard.jpg",
    "guitartuner_editor.jpg", "metronome1.jpg", "metronome2.jpg", "metronome3.jpg", "metronome4.jpg", "piano.jpg"};

TEST(HelpPages, EveryPageAndPictureTheInstallCopiesShipsAndIsReachedFromTheContents) {
  EXPECT_EQ(std::size(kInstalledPages), 48u);
  for (const char* page : kInstalledPages) EXPECT_TRUE(fs::is_regular_file(HelpFolder() / page)) << page;
  for (const char* picture : kInstalledPictures) {
    const fs::path file = HelpFolder() / "Images" / picture;
    ASSERT_TRUE(fs::is_regular_file(file)) << picture;
    // A JPEG picture, as its name says (the browser goes by the bytes, some viewers by the name).
    const std::string bytes = ReadText(file);
    EXPECT_EQ(bytes.substr(0, 3), std::string("\xFF\xD8\xFF", 3)) << picture;
  }

  // Follow the links from the contents: every page must be found that way.
  static const std::regex kHref(R"re(\bhref="([^"#]+)[^"]*")re");
  std::set<std::string> reached{"index.htm"};
  std::vector<std::string> todo{"index.htm"};
  while (!todo.empty()) {
    const std::string page = todo.back();
    todo.pop_back();
    const std::string html = ReadText(HelpFolder() / page);
    for (std::sregex_iterator it(html.begin(), html.end(), kHref), end; it != end; ++it) {
      const std::string target = (*it)[1];
      if (fs::is_regular_file(HelpFolder() / target) && reached.insert(target).second) todo.push_back(target);
    }
  }
  EXPECT_EQ(reached, HelpPages()) << "pages the contents do not lead to";
}

TEST(HelpPages, PicturesArePagesOwnAndEveryPictureIsShown) {
  static const std::regex kSource(R"re(\bsrc="([^"]*)")re");
  static const std::regex kImage(R"re(<img\b[^>]*>)re");
  std::set<std::string> shown;
  for (const std::string& page : HelpPages()) {
    const std::string html = ReadText(HelpFolder() / page);
    int sources = 0;
    for (std::sregex_iterator it(html.begin(), html.end(), kSource), end; it != end; ++it, ++sources) {
      const std::string src = (*it)[1];
      SCOPED_TRACE(page + " shows \"" + src + "\"");
      EXPECT_EQ(src.rfind("Images/", 0), 0u) << "pictures come from the Images folder beside the pages";
      EXPECT_EQ(src.find(':'), std::string::npos);
      EXPECT_TRUE(fs::is_regular_file(HelpFolder() / src));
      shown.insert(src.substr(std::min(src.size(), std::string("Images/").size())));
    }
    // Only pictures have a source, and each says what it shows for a reader who cannot see it.
    int images = 0;
    for (std::sregex_iterator it(html.begin(), html.end(), kImage), end; it != end; ++it, ++images) {
      EXPECT_NE(it->str().find("alt=\""), std::string::npos) << page << ": " << it->str();
    }
    EXPECT_EQ(sources, images) << page;
  }
  for (const char* picture : kInstalledPictures) EXPECT_TRUE(shown.count(picture)) << picture << " is shown on no page";
}

}  // namespace
}  // namespace fl
