// One document type's association: its package, handler and icon, and the cases it refuses.
#include <gtest/gtest.h>

#include "install/associations.h"
#include "installfixture.h"
#include "testprompter.h"

namespace fl {
namespace {

using installtest::InstallWorld;
using installtest::ReadText;
using installtest::WriteText;
namespace fs = std::filesystem;

class Associations : public InstallWorld {
 protected:
  void SetUp() override {
    InstallWorld::SetUp();
    // A space in the folder name exercises the quoting of the handler's Exec line.
    program = root_ / "prog dir/fl404";
    WriteText(program, "#!/bin/sh\n");
    WriteText(root_ / "prog dir/fl4.svg", "<svg/>\n");
  }
  AssociationRequest Request(std::string ext) {
    AssociationRequest r;
    r.Extension = std::move(ext);
    r.ProgId = "FL4.DOC";
    r.Description = "Fretloom 4.0 Music";
    r.AppPath = program.string();
    r.IconPath = (root_ / "prog dir/fl4.svg").string();
    return r;
  }
  bool Associate(const AssociationRequest& r, Prompter* prompter = nullptr) {
    // A new writer over the same manifest is built for each association.
    InstallWriter writer(manifest, SystemCryptoService());
    return AssociateFileType(r, folders, writer, prompter);
  }
  fs::path program;
  InstallManifest manifest{"/unused/Fretloom 4.0.4"};
};

TEST_F(Associations, TheExtensionWithOrWithoutItsDotGivesTheSameType) {
  // "flm" and ".flm" produce identical package files with the glob "*.flm".
  ASSERT_TRUE(Associate(Request("flm")));
  const std::string first = ReadText(folders.DataHome / "mime/packages/fl4-doc.xml");
  ASSERT_TRUE(Associate(Request(".flm")));
  EXPECT_EQ(ReadText(folders.DataHome / "mime/packages/fl4-doc.xml"), first);
  EXPECT_NE(first.find("<glob pattern=\"*.flm\"/>"), std::string::npos);
  // A second dot inside the extension is allowed.
  ASSERT_TRUE(Associate(Request("tar.flm")));
  EXPECT_NE(ReadText(folders.DataHome / "mime/packages/fl4-doc.xml").find("*.tar.flm"), std::string::npos);
}

TEST_F(Associations, TheHandlerTakesExtraArgumentsAndAnIconOnlyWhenThereIsOne) {
  AssociationRequest r = Request("flm");
  // Runs of spaces in the extra arguments collapse to single spaces, and %f is appended after
  // them.
  r.ExtraArgs = "  -import   now ";
  r.IconPath = "";
  r.Description = "Music & <Tabs>";
  ASSERT_TRUE(Associate(r));
  const std::string handler = ReadText(folders.DataHome / "applications/fl4-doc.desktop");
  EXPECT_NE(handler.find("\nExec=\"" + program.string() + "\" -import now %f\n"), std::string::npos) << handler;
  // An empty icon path writes no Icon line and creates no icons folder.
  EXPECT_EQ(handler.find("\nIcon="), std::string::npos);
  EXPECT_FALSE(fs::exists(folders.DataHome / "icons"));
  // The description is XML-escaped in the package's comment.
  EXPECT_NE(ReadText(folders.DataHome / "mime/packages/fl4-doc.xml").find("<comment>Music &amp; &lt;Tabs&gt;</comment>"),
            std::string::npos);
}

TEST_F(Associations, RefusedRequestsWriteNothingAndTellWhyWhenAsked) {
  struct Case {
    std::string ext;
    std::string progId;
    bool missingProgram;
    std::string message;
  };
  const std::string illegal = "' contains an illegal char (\\/:*?<>|\").";
  std::vector<Case> cases = {
      {"flm", "FL4.DOC", true, "The application path '" + (root_ / "none").string() + "' cannot be found."},
      {"", "FL4.DOC", false, "An error occured while attempting to create the file extension ''."},
      {"flm", "FL4 DOC/../x", false, "An error occured while attempting to create the file extension 'flm'."},
      {"a\nb", "FL4.DOC", false, "The file extension '.a\nb" + illegal},
  };
  // One case for each illegal character, each placed after an 'f'.
  for (const char c : std::string("\\/:*?<>|\"")) cases.push_back({std::string("f") + c, "FL4.DOC", false,
                                                                   "The file extension '.f" + std::string(1, c) + illegal});
  for (const Case& c : cases) {
    AssociationRequest r = Request(c.ext);
    r.ProgId = c.progId;
    if (c.missingProgram) r.AppPath = (root_ / "none").string();
    // Each request is tried twice: first without a prompter, then with errors shown. The second
    // try must raise exactly one Critical message.
    EXPECT_FALSE(Associate(r)) << c.ext;  // quietly, with messages off
    r.ShowErrors = true;
    test::TestPrompter prompter;
    prompter.answer(PromptAnswer::OK);
    EXPECT_FALSE(Associate(r, &prompter)) << c.ext;
    ASSERT_EQ(prompter.shown().size(), 1u) << c.ext;
    EXPECT_EQ(prompter.shown()[0].text, c.message);
    EXPECT_EQ(prompter.shown()[0].title, "DLL/OCX Register");
    EXPECT_EQ(prompter.shown()[0].icon, PromptIcon::Critical);
    // Refusal happens before anything is written, so the data folder is never created.
    EXPECT_FALSE(fs::exists(folders.DataHome)) << c.ext;
  }
}

TEST(AssociationNames, TypeNamesBecomeMimeTypesAndFileNames) {
  // The name is lowercased, dots become dashes, and the MIME type adds "application/x-" in front.
  EXPECT_EQ(MimeTypeOfProgId("FL4.METRONOME"), "application/x-fl4-metronome");
  EXPECT_EQ(FileBaseOfProgId("FL4.OLDDOC"), "fl4-olddoc");
}

}  // namespace
}  // namespace fl
