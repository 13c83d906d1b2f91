/*
 * Checks the generated language table against literal tables held here: the ordered window blocks
 * with their inclusive line ranges, the inclusive ranges no reader uses, target naming and
 * description, and the per-window message structs. The coverage test requires the blocks, the free
 * ranges and the value box to claim every line of the language file exactly once. Moving a block
 * or adding a line therefore means updating kBlockTable, kFreeLines and the expected counts
 * together. The struct test runs every window listed by FL_LANGUAGE_WINDOWS through one template.
 */
#include "language/languagetable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "language/generated/messages.h"

namespace fl {
namespace {

// One expected block: the window's name and the inclusive first and last language-file lines its
// block covers; {"frmWebsites", 14, 30} is 17 lines.
struct BlockRow {
  const char* window;
  int first;
  int last;
};

// The block table: every translatable window, in the order the loader tests names.
const BlockRow kBlockTable[] = {
    {"frmWebsites", 14, 30}, {"frm_BatchDrumImport", 34, 44}, {"frmBandManager", 48, 78},
    {"frmChordEditor", 83, 98}, {"frmChordManager", 102, 154}, {"frmChordPrinter", 158, 174},
    {"frmDrumBeatGenerator", 178, 199}, {"frmDrumMachine", 203, 281}, {"frmFileProperties", 285, 320},
    {"frmFretboardKnowledge", 324, 359}, {"frmGlossary", 363, 366}, {"frmGuitarTuner", 370, 408},
    {"frmLessons", 412, 428}, {"frmMain", 432, 821}, {"frmMetronome", 825, 872}, {"frmMusicPaper", 876, 890},
    {"frmOptions", 894, 952}, {"frmPitchPerfector", 956, 992}, {"frmScaleEditor", 996, 1043},
    {"frmScaleManager", 1047, 1099}, {"frmScalePrinter", 1103, 1117}, {"frmTrackProperties", 1121, 1147},
    {"frmTuningLoader", 1152, 1154}, {"kvex_frmAddGoToPoint", 1157, 1168}, {"kvex_frmAddTrack", 1172, 1183},
    {"kvex_frmASCIIImport", 1187, 1209}, {"kvex_frmBarKeySig", 1213, 1222}, {"kvex_frmBarTimeSig", 1226, 1232},
    {"kvex_frmBatch", 1236, 1246}, {"kvex_frmBatchConvert", 1250, 1263}, {"kvex_frmBend", 1267, 1275},
    {"kvex_frmCoda", 1279, 1301}, {"kvex_frmCutCopyPaste", 1305, 1325}, {"kvex_frmEditLines", 1329, 1341},
    {"kvex_frmEndRepeat", 1345, 1348}, {"kvex_frmExport", 1352, 1380}, {"kvex_frmGotoPoints", 1384, 1389},
    {"kvex_frmGraceNote", 1393, 1410}, {"kvex_frmInsertBar", 1414, 1420}, {"kvex_frmMIDIImport", 1424, 1431},
    {"kvex_frmPageSetup", 1435, 1443}, {"kvex_frmPassword", 1447, 1453}, {"kvex_frmPrint", 1457, 1470},
    {"kvex_frmPrintPreview", 1474, 1478}, {"kvex_frmProgress", 1482, 1483}, {"kvex_frmRandomBacking", 1487, 1518},
    {"kvex_frmRemoveBar", 1522, 1529}, {"kvex_frmSpeedTrainer", 1533, 1542}, {"kvex_frmText", 1546, 1549},
    {"kvex_frmTranspose", 1553, 1562}, {"kvex_frmTremolo", 1566, 1574}, {"kvex_frmTrill", 1578, 1587},
    {"kvex_frmUpload", 1591, 1618}, {"kvex_frmFindReplace", 1628, 1640},
};

// The lines no reader uses.
const std::pair<int, int> kFreeLines[] = {
    {1, 13}, {31, 33}, {45, 47}, {79, 82}, {99, 101}, {155, 157}, {175, 177}, {200, 202}, {282, 284},
    {321, 323}, {360, 362}, {367, 369}, {409, 411}, {429, 431}, {822, 824}, {873, 875}, {891, 893},
    {953, 955}, {993, 995}, {1044, 1046}, {1100, 1102}, {1118, 1120}, {1148, 1151}, {1155, 1156},
    {1169, 1171}, {1184, 1186}, {1210, 1212}, {1223, 1225}, {1233, 1235}, {1247, 1249}, {1264, 1266},
    {1276, 1278}, {1302, 1304}, {1326, 1328}, {1342, 1344}, {1349, 1351}, {1381, 1383}, {1390, 1392},
    {1411, 1413}, {1421, 1423}, {1432, 1434}, {1444, 1446}, {1454, 1456}, {1471, 1473}, {1479, 1481},
    {1484, 1486}, {1519, 1521}, {1530, 1532}, {1543, 1545}, {1550, 1552}, {1563, 1565}, {1575, 1577},
    {1588, 1590}, {1619, 1621}, {1625, 1627},
};

// Blocks must appear in kBlockTable's order, and each must hold one entry per line of its range,
// ascending, each entry with at least one target.
TEST(LanguageTable, BlocksFollowTheBlockTable) {
  const auto blocks = LanguageBlocks();
  // Fatal, because a count mismatch would make the indexed loop below read past the end of
  // kBlockTable.
  ASSERT_EQ(blocks.size(), std::size(kBlockTable));
  std::size_t lines = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const LanguageBlock& block = blocks[i];
    EXPECT_STREQ(block.window, kBlockTable[i].window) << "block " << i + 1;
    EXPECT_EQ(block.first, kBlockTable[i].first) << block.window;
    EXPECT_EQ(block.last, kBlockTable[i].last) << block.window;
    // Fatal, since the inner loop checks lines by position: a block of 14..30 must hold exactly 17
    // lines, the k-th numbered 14 + k.
    ASSERT_EQ(block.lines.size(), static_cast<std::size_t>(block.last - block.first + 1)) << block.window;
    for (std::size_t k = 0; k < block.lines.size(); ++k) {
      EXPECT_EQ(block.lines[k].line, block.first + static_cast<int>(k)) << block.window;
      EXPECT_FALSE(block.lines[k].targets.empty()) << block.window << " line " << block.lines[k].line;
    }
    lines += block.lines.size();
  }
  // The sum of last - first + 1 over every row of kBlockTable.
  EXPECT_EQ(lines, 1461u);
}

// Counts the claimants of each line, so a line owned twice or by nobody fails with its number;
// overlaps and gaps are both caught.
TEST(LanguageTable, BlocksFreeLinesAndValueBoxCoverTheFileOnce) {
  // Indexed directly by 1-based line number; slot 0 is never checked.
  std::vector<int> owners(kLanguageFileLines + 1, 0);
  int free = 0;
  for (const LanguageBlock& block : LanguageBlocks()) {
    for (int n = block.first; n <= block.last; ++n) ++owners[static_cast<std::size_t>(n)];
  }
  for (const auto& [from, to] : kFreeLines) {
    for (int n = from; n <= to; ++n) {
      ++owners[static_cast<std::size_t>(n)];
      ++free;
    }
  }
  // The value box range is the third kind of claimant, next to the blocks and kFreeLines.
  for (int n = kValueBoxFirstLine; n <= kValueBoxLastLine; ++n) ++owners[static_cast<std::size_t>(n)];
  // The total length of the inclusive ranges in kFreeLines; {1, 13} alone adds 13.
  EXPECT_EQ(free, 176);
  for (int n = 1; n <= kLanguageFileLines; ++n) EXPECT_EQ(owners[static_cast<std::size_t>(n)], 1) << "line " << n;
}

// Lookup is by exact name: a case difference, a trailing space, the empty string and names absent
// from kBlockTable all give null.
TEST(LanguageTable, WindowNamesMatchExactly) {
  ASSERT_NE(FindLanguageBlock("frmMain"), nullptr);
  EXPECT_EQ(FindLanguageBlock("frmMain")->first, 432);
  EXPECT_EQ(FindLanguageBlock("kvex_frmFindReplace")->last, 1640);
  for (const char* name : {"FRMMAIN", "frmmain", "frmMain ", "frmSplash", "frmPlayMemory", "kvex_frmShortcuts", ""}) {
    EXPECT_EQ(FindLanguageBlock(name), nullptr) << name;
  }
}

// An indexed control's object name joins name and index with an underscore. Toolbar-button and tab
// targets name only the control and carry the number in the description. Window captions, messages
// and tip texts name no object.
TEST(LanguageTable, TargetsNameTheirObjectsAndReadAsTheTablesWriteThem) {
  struct Row {
    LanguageTarget target;
    const char* object;
    const char* description;
  };
  const Row rows[] = {
      {{LanguageTargetKind::WindowCaption, "", -1, ""}, "", "window caption"},
      {{LanguageTargetKind::Caption, "lblMisc", 3, ""}, "lblMisc_3", "lblMisc(3) caption"},
      {{LanguageTargetKind::Caption, "Command1", -1, ""}, "Command1", "Command1 caption"},
      {{LanguageTargetKind::ToolTip, "picToolbarButton", 78, ""}, "picToolbarButton_78", "picToolbarButton(78) tool tip"},
      {{LanguageTargetKind::ToolbarButtonToolTip, "Toolbar1", 5, ""}, "Toolbar1", "Toolbar1 button 5 tool tip"},
      {{LanguageTargetKind::TabCaption, "TabStrip1", 2, ""}, "TabStrip1", "TabStrip1 tab 2 caption"},
      {{LanguageTargetKind::ItemAppended, "cmbPresets", 2, ""}, "cmbPresets", "cmbPresets: item 2 appended"},
      {{LanguageTargetKind::Message, "str_Error", -1, ""}, "", "message str_Error"},
      {{LanguageTargetKind::CaptionFromMessage, "Command3", -1, "str_Play"}, "Command3",
       "Command3 caption, from message str_Play"},
      {{LanguageTargetKind::TipText, "", 4, ""}, "", "TipTexts(4)"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(TargetObjectName(row.target), row.object) << row.description;
    EXPECT_EQ(DescribeTarget(row.target), row.description);
  }
}

// Every window's struct holds exactly the keys its block fills, and finds each by name.
template <class Messages>
void ExpectStructMatchesBlock() {
  // A fresh struct, so every key must still read empty before anything is set.
  Messages messages;
  const LanguageBlock* block = FindLanguageBlock(Messages::kLanguageWindow);
  ASSERT_NE(block, nullptr) << Messages::kLanguageWindow;
  std::set<std::string> keys;
  for (const LanguageLine& line : block->lines) {
    for (const LanguageTarget& target : line.targets) {
      // Only Message targets are keys of the struct; the other kinds fill controls.
      if (target.kind != LanguageTargetKind::Message) continue;
      keys.insert(target.control);
      ASSERT_NE(messages.message(target.control), nullptr) << target.control;
      EXPECT_EQ(*messages.message(target.control), "") << "filled before loading: " << target.control;
      // The value carries the line number, so a failed read points at the line that set it.
      EXPECT_TRUE(messages.setMessage(target.control, "#" + std::to_string(line.line)));
      EXPECT_EQ(*messages.message(target.control), "#" + std::to_string(line.line));
    }
  }
  // messageKeys must list exactly the block's Message keys, no more, in sorted order.
  const auto listed = messages.messageKeys();
  EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), keys) << Messages::kLanguageWindow;
  EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
  // An unknown key is refused by setMessage and reads as null rather than creating an entry.
  EXPECT_FALSE(messages.setMessage("str_NoSuchMessage", "x"));
  EXPECT_EQ(messages.message("str_NoSuchMessage"), nullptr);
}

TEST(LanguageTable, MessageStructsHoldTheirBlocksKeys) {
// FL_LANGUAGE_WINDOWS expands the macro once per window, so each generated <window>Messages struct
// is checked against its own block.
#define FL_EXPECT_STRUCT(window) ExpectStructMatchesBlock<window##Messages>();
  FL_LANGUAGE_WINDOWS(FL_EXPECT_STRUCT)
#undef FL_EXPECT_STRUCT
  // The window's code reads the fields under their own names.
  frmMainMessages main;
  // setMessage by key must land in the named member that the window's code reads directly.
  main.setMessage("str_Error", "Error");
  main.setMessage("str_WT_Navigation", "Navigation");
  EXPECT_EQ(main.str_Error, "Error");
  EXPECT_EQ(main.str_WT_Navigation, "Navigation");
  frmWebsitesMessages websites;
  EXPECT_TRUE(websites.setMessage("lngstr_TheWebsite", "The website"));
  EXPECT_EQ(websites.lngstr_TheWebsite, "The website");
}

}  // namespace
}  // namespace fl
