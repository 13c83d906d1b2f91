#pragma once
// The band manager's members: one file per member in Data/My Band Members, named by the member's
// name, holding five lines (address, telephone, e-mail, instrument, equipment); the page of cards
// that shows them, its scrolling and its hit test; saving and deleting with the user's consent.
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "language/generated/messages.h"
#include "platform/prompter.h"
#include "tools/practice/practicefiles.h"

namespace fl {

std::filesystem::path MembersFolder();

struct BandMember {
  std::string Address, Telephone, Email, Instrument, Equipment;
  bool operator==(const BandMember&) const = default;
};
// The most each box takes, in characters: address, telephone, e-mail, instrument, equipment.
inline constexpr std::array<int, 5> kMemberFieldLimits = {500, 20, 50, 50, 1000};
inline constexpr int kMemberNameLimit = 20;

// The file's text: the five fields, each on one line ended by CR LF (a line break typed in a field
// becomes a blank, so every field stays on its line).
std::string MemberFileText(const BandMember& member);
// A member file; lines it lacks read as empty fields. False, with the reason, when it cannot be read.
bool ReadMemberFile(const std::filesystem::path& file, BandMember& member, std::string& error);

// The name of a new member: the word for a member, a blank, the number of members plus 1.
std::string NewMemberName(const std::string& MemberWord, std::size_t members);

// The status text: the count, a blank, the word for one member or for several (zero too).
std::string MembersStatusText(std::size_t members, const frmBandManagerMessages& texts);

// The page of cards, in pixels: cells of 150 × 110, a card's picture corner 45 right of its cell's
// left and 20 below its top.
class MemberGrid {
 public:
  static constexpr int kCellWidth = 150;
  static constexpr int kCellHeight = 110;
  // The page's width and height give the columns and the rows shown (345 × 355: 2 and 3); a page too
  // small for one still has one of each.
  MemberGrid(int pageWidth, int pageHeight);

  int MemberColumns() const { return columns_; }
  int MemberRowsVisible() const { return rows_; }
  int MemberPageRows() const { return rows_; }
  int MemberRowsTotal(int members) const;
  int ScrollMax(int members) const;
  int FirstVisibleMember(int scroll) const { return scroll * columns_; }
  // The last member shown; below the first when none is.
  int LastVisibleMember(int scroll, int members) const;
  int MemberCardLeft(int k) const { return (k % columns_) * kCellWidth + 45; }
  int MemberCardTop(int k) const { return (k / columns_) * kCellHeight + 20; }
  int MemberCardIndex(int Col, int Row) const { return Row * columns_ + Col; }

  // The card nearest a point of the page: its place among the shown cards (column, row) and the
  // member's index, when there is a member there.
  struct Hit {
    int Col = 0, Row = 0;
    int Index = 0;
  };
  std::optional<Hit> CardAt(double X, double Y, int scroll, int members) const;

 private:
  int columns_ = 1;
  int rows_ = 1;
};

// Save: refuses a name that cannot name a file of the folder, or that would name a hidden one (the
// page would not show it); asks before an existing member is replaced (No: nothing written). The
// file is replaced whole or not at all. A refused name or a failed write shows str_CantSaveMember1,
// the name and str_CantSaveMember2, and the editor stays.
RecordSaveOutcome SaveMember(const std::filesystem::path& folder, const std::string& name, const BandMember& member,
                             Prompter& ask, const frmBandManagerMessages& texts);

// Delete: a name without a file shows str_CantDeleteMember; otherwise asks, and on Yes deletes the
// file (a failure to delete is not reported). True when the user confirmed.
bool DeleteMember(const std::filesystem::path& folder, const std::string& name, Prompter& ask,
                  const frmBandManagerMessages& texts);

// What the E-Mail button hands the desktop: "mailto:" and the address, blanks around it taken off.
// Nothing for a text that is no single address (a member file may hold anything): one without a
// local part and a domain around one "@", or with a blank, a control character, a backslash or any
// of ?&%#,;<>" that would add a subject, a body, an attachment or more recipients to the mail.
std::optional<std::string> MemberMailTarget(const std::string& email);

}  // namespace fl
