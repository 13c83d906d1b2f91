// langcheck: looks at the language table and at what a language file gives a window.
//
//   langcheck summary
//       the table's size: blocks, lines, free lines and the value box's lines
//   langcheck show WINDOW FILE
//       loads FILE into a window built from the table (after its design texts) and prints, per
//       target, its line, the target and the text read back; lists with their items and index
#include <QApplication>
#include <QObject>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/languagefile.h"
#include "language/languagetable.h"
#include "language/messagetexts.h"
#include "language/qt/languageloader.h"
#include "language/tiptexts.h"
#include "languageprobe.h"
#include "syntheticwindow.h"

namespace {

using namespace fl;

// Prints both command forms to standard error; the 2 it returns is the exit status for a bad
// command line, which Show also returns for an unknown window name.
int Usage() {
  std::fprintf(stderr, "usage: langcheck summary\n       langcheck show WINDOW FILE\n");
  return 2;
}

int Summary() {
  // One flag per file line, indexed by the 1-based line number so slot 0 stays unused; a line
  // named by several blocks is flagged once but counted in lines once per block.
  std::vector<bool> used(kLanguageFileLines + 1, false);
  int lines = 0;
  for (const LanguageBlock& block : LanguageBlocks()) {
    for (const LanguageLine& line : block.lines) {
      used[static_cast<std::size_t>(line.line)] = true;
      ++lines;
    }
  }
  // The value box's lines are flagged as taken although no block lists them, so they are never
  // reported free.
  for (int n = kValueBoxFirstLine; n <= kValueBoxLastLine; ++n) used[static_cast<std::size_t>(n)] = true;
  int free = 0;
  // Free lines are those from 1 to kLanguageFileLines left unflagged; with kLanguageFileLines at
  // 10 and 7 lines flagged, 3 are reported free.
  for (int n = 1; n <= kLanguageFileLines; ++n) free += used[static_cast<std::size_t>(n)] ? 0 : 1;
  std::printf("%zu blocks, %d lines, %d free lines, value box %d-%d\n", LanguageBlocks().size(), lines, free,
              kValueBoxFirstLine, kValueBoxLastLine);
  return 0;
}

// Keeps an absent text, printed as "(none)", apart from an empty one, which prints as nothing.
std::string Text(const std::optional<QString>& text) { return text ? text->toStdString() : "(none)"; }

// A null object or one ReadList cannot read gives "(no list)"; otherwise items A and B with index
// 0 print as "items A | B; index 0", and a list with no items as "items (none); index N".
std::string ListState(const QObject* list) {
  const std::optional<ProbedList> state = list ? ReadList(*list) : std::nullopt;
  if (!state) return "(no list)";
  std::string out = "items ";
  if (state->items.isEmpty()) out += "(none)";
  for (qsizetype i = 0; i < state->items.size(); ++i) out += (i ? " | " : "") + state->items[i].toStdString();
  return out + "; index " + std::to_string(state->index);
}

// One tab-separated row per target: the file line, the target's description, then the text read
// back from the window.
void Row(int line, const std::string& target, const std::string& text) {
  std::printf("%d\t%s\t%s\n", line, target.c_str(), text.c_str());
}

int Show(const char* windowName, const char* path) {
  // An unknown window name is a usage error with status 2, caught before the file is touched.
  const LanguageBlock* block = FindLanguageBlock(windowName);
  if (block == nullptr) {
    std::fprintf(stderr, "langcheck: %s has no block in the language table\n", windowName);
    return 2;
  }
  std::string error;
  // Read here only so that a missing or unreadable file is reported with its error and status 1;
  // the window itself is loaded by LoadLanguageFile below.
  if (!LanguageFile::Read(path, &error)) {
    std::fprintf(stderr, "langcheck: %s\n", error.c_str());
    return 1;
  }
  std::unique_ptr<QWidget> window = MakeSyntheticWindow(windowName);
  LoadLanguageFile(*window, path);
  const LanguageObjectIndex index(*window);
  // Null when the window keeps no message texts, so every Message target then prints "(no
  // message)".
  const auto* messages = dynamic_cast<const MessageTexts*>(window.get());

  for (const LanguageLine& line : block->lines) {
    for (const LanguageTarget& target : line.targets) {
      const std::string description = DescribeTarget(target);
      // A target without a control gets no object, and so does a control name the window lacks;
      // each case then prints its own "(no ...)" marker instead of a text.
      const QObject* object = TargetHasControl(target) ? index.find(TargetObjectName(target)) : nullptr;
      switch (target.kind) {
        case LanguageTargetKind::WindowCaption:
          Row(line.line, description, window->windowTitle().toStdString());
          break;
        case LanguageTargetKind::Caption:
        case LanguageTargetKind::CaptionFromMessage:
          Row(line.line, description, object ? Text(ReadCaption(*object)) : "(no control)");
          break;
        case LanguageTargetKind::ToolTip: {
          const std::optional<QString> tip = object ? ReadToolTip(*object) : std::nullopt;
          Row(line.line, description, tip ? PlainToolTip(*tip).toStdString() : "(no control)");
          break;
        }
        case LanguageTargetKind::ToolbarButtonToolTip: {
          // target.index picks which of the toolbar's buttons has its tip read.
          const std::optional<QString> tip = object ? ReadButtonToolTip(*object, target.index) : std::nullopt;
          Row(line.line, description, tip ? PlainToolTip(*tip).toStdString() : "(no button)");
          break;
        }
        case LanguageTargetKind::TabCaption:
          Row(line.line, description, object ? Text(ReadTabText(*object, target.index)) : "(no control)");
          break;
        case LanguageTargetKind::NumberedTabCaptions:
          // Here target.index is the number of tabs, and each tab from 1 to index gets its own
          // row; with index 7 on TabStrip1 that prints seven rows, "TabStrip1 tab 1 caption" to
          // "TabStrip1 tab 7 caption".
          for (int tab = 1; tab <= target.index; ++tab) {
            Row(line.line, std::string(target.control) + " tab " + std::to_string(tab) + " caption",
                object ? Text(ReadTabText(*object, tab)) : "(no control)");
          }
          break;
        case LanguageTargetKind::ListEmptied:
        case LanguageTargetKind::SelectionSet:
          // Both kinds print the whole list as it stands after the load finished, not as it was
          // when that line was applied.
          Row(line.line, description, ListState(object));
          break;
        case LanguageTargetKind::ItemAppended: {
          const std::optional<ProbedList> state = object ? ReadList(*object) : std::nullopt;
          // target.index is the item's 0-based position; an index at or beyond the number of items
          // read back prints "(no item)".
          const bool present = state && target.index < state->items.size();
          Row(line.line, description, present ? state->items[target.index].toStdString() : "(no item)");
          break;
        }
        case LanguageTargetKind::Message: {
          const std::string* text = messages ? messages->message(target.control) : nullptr;
          Row(line.line, description, text ? *text : "(no message)");
          break;
        }
        case LanguageTargetKind::TipText:
          // Reads the shared TipTexts array at target.index; it is global, not part of the window.
          Row(line.line, description, TipTexts[static_cast<std::size_t>(target.index)]);
          break;
        case LanguageTargetKind::ReadNotUsed:
          // Lines read but not used still get a row, with an empty text.
          Row(line.line, description, "");
          break;
      }
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Summary needs no Qt objects, so only show creates the QApplication that widgets need before
  // they are built; any other argument count or word goes to Usage.
  if (argc == 2 && std::strcmp(argv[1], "summary") == 0) return Summary();
  if (argc == 4 && std::strcmp(argv[1], "show") == 0) {
    QApplication app(argc, argv);
    return Show(argv[2], argv[3]);
  }
  return Usage();
}
