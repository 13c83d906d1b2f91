/*
 * Turns a type name and an extension into a desktop file type: a MIME package, an optional SVG
 * icon in the hicolor theme, and a hidden desktop entry that starts the program with the document.
 * AssociateFileType refuses bad input before anything is written. It then derives the MIME type
 * and file base from the type name and writes each file, with its folders, through the
 * InstallWriter.
 */
#include "install/associations.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "install/desktopentry.h"
#include "install/desktopfolders.h"
#include "install/installwriter.h"
#include "platform/prompter.h"

namespace fl {
namespace {

constexpr const char* kAssociationErrorTitle = "DLL/OCX Register";

// Strips blanks and tabs from both ends; empty or all-blank text gives the empty string, so an
// icon path of spaces counts as none.
std::string TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// Only letters, digits, '.', '-' and '_' pass, so the name can stand in a MIME type and a file
// name; an empty name is refused.
bool IsTypeName(std::string_view progId) {
  return !progId.empty() && std::all_of(progId.begin(), progId.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
  });
}

void ShowAssociationError(Prompter* prompter, bool show, const std::string& text) {
  if (show && prompter != nullptr) prompter->message(text, kAssociationErrorTitle, PromptButtons::OK, PromptIcon::Critical);
}

// Splits on runs of blanks and tabs with no quoting, so "-a  -b" gives two arguments and no
// argument can hold a blank.
std::vector<std::string> SplitBlanks(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) parts.emplace_back(text.substr(start, i - start));
  }
  return parts;
}

}  // namespace

std::string FileBaseOfProgId(std::string_view progId) {
  std::string base;
  // Dots become '-' and letters go lower case: "My_App.Doc" gives "my_app-doc".
  for (const char c : progId) base += c == '.' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return base;
}

std::string MimeTypeOfProgId(std::string_view progId) { return "application/x-" + FileBaseOfProgId(progId); }

bool AssociateFileType(const AssociationRequest& request, const DesktopFolders& folders, InstallWriter& writer,
                       Prompter* prompter) {
  const bool show = request.ShowErrors;
  std::error_code ec;
  // The error_code form reports a path it cannot check as not a regular file instead of throwing.
  if (request.AppPath.empty() || !std::filesystem::is_regular_file(request.AppPath, ec)) {
    ShowAssociationError(prompter, show, "The application path '" + request.AppPath + "' cannot be found.");
    return false;
  }
  std::string ext = request.Extension;
  if (ext.empty() || !IsTypeName(request.ProgId) || folders.DataHome.empty() ||
      !FitsDesktopEntry(request.Description) || !FitsDesktopEntry(request.AppPath) ||
      !FitsDesktopEntry(request.ExtraArgs) || !FitsDesktopEntry(request.IconPath)) {
    ShowAssociationError(prompter, show,
                         "An error occured while attempting to create the file extension '" + ext + "'.");
    return false;
  }
  // The dot is added before the character check, which it passes, so "flm" and ".flm" make the
  // same glob.
  if (ext[0] != '.') ext = "." + ext;
  constexpr std::string_view kIllegal = "\\/:*?<>|\"";
  const bool illegal = std::any_of(ext.begin(), ext.end(), [&](char c) {
    return kIllegal.find(c) != std::string_view::npos || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
  if (illegal) {
    ShowAssociationError(prompter, show,
                         "The file extension '" + ext + "' contains an illegal char (\\/:*?<>|\").");
    return false;
  }

  const std::string type = MimeTypeOfProgId(request.ProgId);
  const std::string base = FileBaseOfProgId(request.ProgId);
  // Each step below runs even after an earlier one failed; written only records that one did.
  bool written = true;

  const std::filesystem::path packages = folders.DataHome / "mime" / "packages";
  const std::string package =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
      "  <mime-type type=\"" + type + "\">\n"
      "    <comment>" + EscapeXml(request.Description) + "</comment>\n"
      "    <glob pattern=\"*" + EscapeXml(ext) + "\"/>\n"
      "  </mime-type>\n"
      "</mime-info>\n";
  written &= writer.MakeFolders(packages) && writer.WriteFile(packages / (base + ".xml"), package);

  const std::string iconPath = TrimBlanks(request.IconPath);
  if (request.WriteIcon && !iconPath.empty()) {
    // The theme finds a type's icon by the type's name, with '-' for '/'.
    const std::filesystem::path icons = folders.DataHome / "icons" / "hicolor" / "scalable" / "mimetypes";
    std::string iconName = type;
    // For the type "application/x-my_app-doc" the icon file is "application-x-my_app-doc.svg".
    std::replace(iconName.begin(), iconName.end(), '/', '-');
    written &= writer.MakeFolders(icons) && writer.CopyFile(iconPath, icons / (iconName + ".svg"));
  }

  DesktopEntry handler;
  handler.Name = request.Description;
  handler.Command.push_back(request.AppPath);
  // The document's path follows these arguments, through TakesFile's %f.
  for (std::string& argument : SplitBlanks(request.ExtraArgs)) handler.Command.push_back(std::move(argument));
  handler.TakesFile = true;
  // The handler names the trimmed source path, not the copy in the theme.
  if (request.WriteIcon && !iconPath.empty()) handler.Icon = iconPath;
  handler.MimeTypes.push_back(type);
  // Hidden from the menu: the entry only opens documents of the type.
  handler.NoDisplay = true;
  // An empty DataHome was refused above, so this folder is not empty here.
  const std::filesystem::path applications = GetSpecialFolderPath(folders, kStartMenuFolderId);
  written &= writer.MakeFolders(applications) &&
             writer.WriteFile(applications / (base + ".desktop"), DesktopEntryText(handler));
  return written;
}

}  // namespace fl
