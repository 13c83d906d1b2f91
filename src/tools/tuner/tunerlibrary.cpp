/*
 * Runs the tuner's library commands, asking through a Prompter where confirmation is needed and
 * showing failures in message boxes; each returns whether the change was made. SaveTuning first
 * puts defaults into any unset editor selection. It then writes them through WriteTuningFile in
 * file order (7th string first) and turns a TuningFileError into a message. DeleteTuning removes
 * one file. RestoreTunings hands its texts, the folder and the built-in writer to RestoreLibrary.
 * SelectionOf maps a loaded record back to list positions, undoing the order that saving writes.
 */
#include "tools/tuner/tunerlibrary.h"

#include <filesystem>

#include "common/helpers.h"
#include "tools/scales/library.h"

namespace fl {

bool SaveTuning(Prompter& ask, const frmGuitarTunerMessages& texts, TuningEditorState& editor) {
  const std::filesystem::path path = TuningFolder() / editor.Name;
  // The question is asked only for a valid name whose file already exists; a new file is written
  // without asking.
  if (IsLibraryName(editor.Name) && FileExists(path.string())) {
    const PromptAnswer a = ask.message(texts.str_TuningExists1 + editor.Name + texts.str_TuningExists2,
                                       texts.str_ConfirmationRequired, PromptButtons::YesNo, PromptIcon::Question);
    if (a != PromptAnswer::Yes) return false;
  }
  // Runs after the confirmation and writes back into editor, so the caller sees the defaults even
  // when the write then fails.
  for (int& index : editor.TuningIndex) {
    if (index < 0 || index >= kNoteIndexCount) index = kStandardNoteIndex;
  }
  // Index 2 means six strings, since the count written is StringsIndex + 4.
  if (editor.StringsIndex < 0 || editor.StringsIndex > 3) editor.StringsIndex = 2;
  const auto note = [&editor](int i) { return static_cast<std::int16_t>(editor.TuningIndex[static_cast<std::size_t>(i)]); };
  try {
    // TuningIndex[0] is the 1st string, so note(6) goes first, as the 7th string.
    WriteTuningFile(editor.Name, static_cast<std::int16_t>(editor.StringsIndex + 4), note(6), note(5), note(4), note(3),
                    note(2), note(1), note(0));
  } catch (const TuningFileError& e) {
    if (!IsLibraryName(editor.Name)) {
      ask.message(texts.str_ErrorSaving, texts.str_Error, PromptButtons::OK, PromptIcon::Information);
      return false;
    }
    // The name is fine: the file could not be written, and the reason is said, not blamed on the name.
    std::string why = e.what();
    // WriteTuningFile starts its reason with the path and ": ". Removing that keeps the message
    // from naming the file twice: "<path>: reason" becomes "reason".
    if (const std::string prefix = path.string() + ": "; why.rfind(prefix, 0) == 0) why.erase(0, prefix.size());
    ask.message("The tuning \"" + editor.Name + "\" could not be saved: " + why + ".", texts.str_Error, PromptButtons::OK,
                PromptIcon::Critical);
    return false;
  }
  return true;
}

bool DeleteTuning(Prompter& ask, const frmGuitarTunerMessages& texts, const std::string& name) {
  const PromptAnswer a = ask.message(texts.str_ConfirmDelete1 + name + texts.str_ConfirmDelete2,
                                     texts.str_ConfirmationRequired, PromptButtons::YesNo, PromptIcon::Question);
  if (a != PromptAnswer::Yes) return false;
  // The name is checked only after the user says Yes; an invalid name then returns false without a
  // message.
  if (!IsLibraryName(name)) return false;
  std::error_code ec;
  // The error_code overload reports failure through ec instead of throwing. A file that is already
  // gone leaves ec clear, so the call still returns true.
  std::filesystem::remove(TuningFolder() / name, ec);
  if (ec) {
    // The tuning is still there: nothing is said to be deleted.
    ask.message("The tuning \"" + name + "\" could not be deleted: " + ec.message() + ".", texts.str_Error,
                PromptButtons::OK, PromptIcon::Critical);
    return false;
  }
  return true;
}

bool RestoreTunings(Prompter& ask, const frmGuitarTunerMessages& texts, const std::function<void(bool)>& enableWindow) {
  return RestoreLibrary(ask, {texts.str_ConfirmRestore, texts.str_ConfirmationRequired, texts.str_WaitWhileIRestore, texts.str_RestoredOK, texts.str_TuningReset},
                        TuningFolder(), WriteBuiltInTuningsInto, enableWindow);
}

TuningSelection SelectionOf(const TuningRecord& tuning) {
  TuningSelection s;
  s.StringsIndex = tuning.StringCount - 4;
  // Reverses the file order: list 0 (the 1st string) takes Notes[6]. Example: StringCount 6 gives
  // StringsIndex 2.
  for (int i = 0; i < 7; ++i) s.TuningIndex[static_cast<std::size_t>(i)] = tuning.Notes[static_cast<std::size_t>(6 - i)];
  return s;
}

}  // namespace fl
