#pragma once
// What the Bar, Go, Edit and Operations windows of the bar dialogs work with: the open song and its
// cursor, a prompter for their boxes, and the main window's redraw (which lays the pages out anew
// when RelayoutNeeded is set). Each window takes what more it needs of the main window by name.
#include <QComboBox>
#include <QListWidget>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/core/choicelists.h"
#include "document/document.h"
#include "document/editstate.h"
#include "document/songchange.h"
#include "document/undo.h"
#include "platform/prompter.h"

namespace fl {

struct BarDialogContext {
  Document& Doc;
  EditState& Edit;
  Prompter& Ask;
  std::function<void()> DrawDocument;

  // The song as the window's changes reach it (ChangeSong), with the main window's redraw. The menu
  // command that opened the window keeps one step of all it does; a window that no menu command
  // keeps a step for (one beside the main window, or Find / Replace, which replaces any number of
  // times while it is open) gives where its own steps go.
  SongChangeTarget Song(std::function<void(UndoRecord)> StoreUndoStep = {}) const;
};

// A check-box list: its entries, all unticked but entry Ticked (none for -1).
void FillCheckList(QListWidget& list, const std::vector<std::string>& entries, int Ticked);
void TickAll(QListWidget& list);
Ticks TicksOf(const QListWidget& list);

// An editable list box that only ever holds one of its entries: text typed into it that is not the
// entry it shows calls Typed, which puts an entry back (or, for the coda wizard, no entry).
void OnTypedOffEntry(QComboBox& box, std::function<void()> Typed);
// Shows entry Index of a box, its text included (-1: none, and an empty text).
void ShowEntry(QComboBox& box, int Index);

}  // namespace fl
