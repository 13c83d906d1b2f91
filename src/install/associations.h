#pragma once
// File associations on the freedesktop desktops: a document type is a MIME type of the user's own
// (a package file under DataHome/mime/packages naming its extension), opened by a desktop entry
// that lists the type and starts the program with the document's path; its icon sits in the user's
// icon theme under the type's name. These are what a file type's registration amounts to here.
#include <string>
#include <string_view>

namespace fl {

class InstallWriter;
class Prompter;
struct DesktopFolders;

struct AssociationRequest {
  std::string Extension;    // "flm" or ".flm"
  std::string ProgId;       // the type's own name, "FL4.DOC"
  std::string Description;  // the type's name as the desktop shows it
  std::string AppPath;      // the program that opens it
  std::string ExtraArgs;    // arguments before the document's path, separated by blanks
  bool WriteIcon = true;
  std::string IconPath;     // an SVG picture; empty: the type gets no icon of its own
  bool ShowErrors = false;  // tell the user why an association was refused
};

// The MIME type that stands for a type name: "FL4.DOC" → "application/x-fl4-doc".
std::string MimeTypeOfProgId(std::string_view progId);
// The file base of the type's package, handler and icon: "FL4.DOC" → "fl4-doc".
std::string FileBaseOfProgId(std::string_view progId);

// Writes one association through writer. Refused, with nothing written, when the program file is
// missing, the extension is empty or holds one of \/:*?<>|" or a control character, or the type name
// is empty or holds anything but letters, digits, '.', '-' and '_'; with ShowErrors the reason is
// shown on prompter (which may be null otherwise). True when every file was written.
bool AssociateFileType(const AssociationRequest& request, const DesktopFolders& folders, InstallWriter& writer,
                       Prompter* prompter);

}  // namespace fl
