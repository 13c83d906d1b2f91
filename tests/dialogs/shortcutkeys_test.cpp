// The shortcut-key panel's labels and the keys their clicks send.
#include <gtest/gtest.h>

#include <set>

#include "dialogs/core/shortcutkeys.h"

namespace fl {
namespace {

// Each index must be new and within 0 to 110, and exactly 79 must be found.
TEST(ShortcutKeys, LabelsAreSeventyNineDistinctIndexes) {
  std::set<int> indexes;
  for (const ShortcutLabel& label : ShortcutLabels()) {
    EXPECT_TRUE(indexes.insert(label.Index).second) << label.Index;
    EXPECT_GE(label.Index, 0);
    EXPECT_LE(label.Index, 110);
  }
  EXPECT_EQ(indexes.size(), 79u);
}

// Every label whose row has the description must give the same key; rows without a key give
// nullopt.
TEST(ShortcutKeys, BothLabelsOfARowSendItsKey) {
  struct Case {
    const char* description;
    std::optional<ShortcutKey> key;
  };
  const Case cases[] = {
      {"Ghost Note On/Off", ShortcutKey{71, 0}},
      {"Delete this beat", ShortcutKey{46, 1}},
      {"Clear Note Value", ShortcutKey{46, 0}},
      {"Dotted Note", ShortcutKey{190, 0}},
      {"Increase/Decrease Beat Length", ShortcutKey{107, 0}},
      {"Subtract 1 from Note *", ShortcutKey{109, 1}},
      {"Note Values *", ShortcutKey{48, 0}},
      {"Triplet On/Off", ShortcutKey{51, 1}},
      {"Play Tab", std::nullopt},
      {"Play from current bar", std::nullopt},
      {"Toggle notation note", std::nullopt},
      {"* = normal tracks only", std::nullopt},
  };
  for (const Case& c : cases) {
    int labels = 0;
    for (const ShortcutLabel& label : ShortcutLabels()) {
      // Of points to the row that the label belongs to.
      if (label.Of->Description != c.description) continue;
      ++labels;
      EXPECT_EQ(ShortcutKeyOfLabel(label.Index), c.key) << c.description << " label " << label.Index;
    }
    // A description that matches no row fails here rather than passing unchecked.
    EXPECT_GE(labels, 1) << c.description;
  }
  // Index 38 belongs to no label.
  EXPECT_EQ(ShortcutKeyOfLabel(38), std::nullopt) << "no label";
}

}  // namespace
}  // namespace fl
