/*
 * Lists the old .fqd drum beats of a folder and converts them through the drum machine window.
 * Folder listings come from ListFolder, sorted ignoring case. BatchDrives gathers the root, the
 * home folder and the mounted folders. Form_Load, Drive1_Change and Dir1_Change refill File1.
 * cmdOK_Click then asks about conversions whose targets already exist and converts the rest in
 * order, reporting progress through Caption, CaptionChanged and FileSelected.
 */
#include "tools/rhythm/batchdrumimport.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include "tools/drums/drumfiles.h"

namespace fl {

namespace {

std::string LowerCaseName(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return text;
}

void SortIgnoringCase(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string la = LowerCaseName(a), lb = LowerCaseName(b);
    // Names that differ only in case are ordered case-sensitively, so "Beat" comes before "beat"
    // and the order never depends on the input order.
    return la != lb ? la < lb : a < b;
  });
}

// The entries of a folder that pass keep, by name; false when the folder cannot be read.
template <class Keep>
bool ListFolder(const std::filesystem::path& folder, Keep keep, std::vector<std::string>& names) {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) return false;
  // An error partway through returns false, with the names gathered so far left in names.
  for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return false;
    if (keep(*it)) names.push_back(it->path().filename().string());
  }
  SortIgnoringCase(names);
  return true;
}

bool IsReadableFolder(const std::filesystem::path& folder) {
  std::vector<std::string> ignored;
  // The filter keeps nothing; all that counts is whether the folder can be opened and walked.
  return ListFolder(folder, [](const std::filesystem::directory_entry&) { return false; }, ignored);
}

}  // namespace

std::vector<std::filesystem::path> BatchDrives() {
  std::vector<std::filesystem::path> drives = {"/"};
  // HOME is added only when it is an absolute path.
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') drives.emplace_back(home);
  std::vector<std::filesystem::path> roots = {"/media", "/mnt"};
  // /media/<user> becomes a root of its own, so the mounts under it are listed.
  if (const char* user = std::getenv("USER"); user != nullptr && *user != '\0') roots.push_back(std::filesystem::path("/media") / user);
  for (const std::filesystem::path& root : roots) {
    std::vector<std::string> folders = ListSubFolders(root);
    for (const std::string& name : folders) {
      const std::filesystem::path drive = root / name;
      // A folder that is itself a root, such as /media/<user> found under /media, is not a drive;
      // the folders inside it are.
      if (std::find(roots.begin(), roots.end(), drive) == roots.end()) drives.push_back(drive);
    }
  }
  return drives;
}

std::vector<std::string> ListOldDrumBeats(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  ListFolder(
      folder,
      [](const std::filesystem::directory_entry& entry) {
        std::error_code ec;
        const std::string name = entry.path().filename().string();
        // The name needs the ".fqd" ending in any case and at least one character before it; an
        // error while checking counts as not a file.
        return entry.is_regular_file(ec) && name.size() > 4 && LowerCaseName(name.substr(name.size() - 4)) == ".fqd";
      },
      names);
  return names;
}

std::vector<std::string> ListSubFolders(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  ListFolder(
      folder,
      [](const std::filesystem::directory_entry& entry) {
        std::error_code ec;
        // Folders whose names start with '.' are left out.
        return entry.is_directory(ec) && entry.path().filename().string().front() != '.';
      },
      names);
  return names;
}

BatchDrumImport::BatchDrumImport(Prompter& ask, const frm_BatchDrumImportMessages& texts, DrumMachineWindow* drums)
    : ask_(ask), texts_(texts), drums_(drums) {}

void BatchDrumImport::Form_Load(const std::filesystem::path& start) {
  // The drive is always the root, whatever folder the window starts in.
  Drive1 = "/";
  Dir1_Change(start);
}

bool BatchDrumImport::Drive1_Change(const std::filesystem::path& drive) {
  // When the drive cannot be read, Drive1, Dir1 and File1 stay as they were.
  if (!IsReadableFolder(drive)) {
    ask_.message(texts_.str_UnableToAccessDrive, texts_.str_Error, PromptButtons::OK, PromptIcon::Critical);
    return false;
  }
  Drive1 = drive;
  Dir1_Change(drive);
  return true;
}

void BatchDrumImport::Dir1_Change(const std::filesystem::path& folder) {
  Dir1 = folder;
  // A folder that cannot be read gives an empty list.
  File1 = ListOldDrumBeats(folder);
}

void BatchDrumImport::cmdOK_Click() {
  // Without a drum machine window nothing is converted.
  if (drums_ == nullptr) return;
  // A K4D file already beside an old beat may be the user's own work: it is replaced only when the
  // user says so; No converts the others, Cancel nothing.
  std::vector<bool> skip(File1.size(), false);
  std::vector<std::string> existing;
  for (std::size_t i = 0; i < File1.size(); ++i) {
    const std::optional<std::string> target = ConvertedFileName((Dir1 / File1[i]).string());
    std::error_code ec;
    // symlink_status makes a dangling link count as an existing file; a beat with no converted
    // name is always converted.
    if (target && std::filesystem::exists(std::filesystem::symlink_status(*target, ec))) {
      existing.push_back(std::filesystem::path(*target).filename().string());
      skip[i] = true;
    }
  }
  if (!existing.empty()) {
    std::string names;
    for (std::size_t k = 0; k < existing.size(); ++k) names += (k == 0 ? "\"" : ", \"") + existing[k] + "\"";
    const PromptAnswer answer = ask_.message(
        std::to_string(existing.size()) + " of the converted beats would replace files already there: " + names +
            ".\n\nReplace them? No converts only the other beats.",
        Caption, PromptButtons::YesNoCancel, PromptIcon::Question);
    if (answer == PromptAnswer::Cancel) return;
    // Yes converts every beat; No keeps the skips set above.
    if (answer == PromptAnswer::Yes) skip.assign(File1.size(), false);
  }
  // The number of beats to convert, the second number in the "n of count" caption.
  const int count = static_cast<int>(std::count(skip.begin(), skip.end(), false));
  int done = 0;
  for (int i = 0; i < static_cast<int>(File1.size()); ++i) {
    if (skip[static_cast<std::size_t>(i)]) continue;
    // FileSelected gets the beat's position in File1, skipped positions included.
    if (FileSelected) FileSelected(i);
    const std::string& name = File1[static_cast<std::size_t>(i)];
    const std::string error = drums_->ConvertFile((Dir1 / name).string());
    if (!error.empty()) {
      // The files before it are converted; this one and the ones after it are not.
      ask_.message(texts_.str_ConversionNotCompletedSuccessfully + "\n\n" + name + ": " + error, texts_.str_Error,
                   PromptButtons::OK, PromptIcon::Critical);
      return;
    }
    ++done;
    // For example, after the third of five beats the caption reads the converting word, then "3",
    // the "of" word and "5".
    Caption = texts_.str_Converting + " " + std::to_string(done) + " " + texts_.str_Of + " " + std::to_string(count);
    if (CaptionChanged) CaptionChanged(Caption);
  }
  // Each file was converted on a beat of its own: the drum machine keeps the user's beat.
  if (count != 0) {
    ask_.message(texts_.str_ConversionCompletedSuccessfully, texts_.str_Done, PromptButtons::OK,
                 PromptIcon::Information);
  } else if (!File1.empty()) {
    ask_.message("No beat was converted: every one has its K4D file already, and those were kept.", Caption,
                 PromptButtons::OK, PromptIcon::Information);
  }
}

}  // namespace fl
