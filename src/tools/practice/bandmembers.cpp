/*
 * Writes and reads member files, names new members, lays out the page of cards and finds the card
 * under a press. It also wraps saving, deleting and the E-Mail button's address check.
 * MemberFileText and ReadMemberFile share one fixed field order, so a line's position is its
 * meaning. MemberGrid fixes its columns and rows once from the page size; every other grid method
 * works from those two values and a scroll counted in card rows.
 */
#include "tools/practice/bandmembers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/folders.h"
#include "tools/practice/practicefiles.h"
#include "tools/scales/library.h"

namespace fl {
namespace bandmembers_detail {

// Five fields of at most 1620 characters in all; anything much bigger is no member file.
constexpr std::size_t kMaxMemberFileBytes = 64 * 1024;

// Under the default rounding mode nearbyint sends a half to the even neighbour, so 2.5 becomes 2.
int RoundedCount(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace bandmembers_detail

using namespace bandmembers_detail;

std::filesystem::path MembersFolder() { return DataFolder() / "My Band Members"; }

std::string MemberFileText(const BandMember& member) {
  std::string text;
  // This order must match the indices ReadMemberFile reads: 0 is the address and 4 the equipment.
  for (const std::string* field :
       {&member.Address, &member.Telephone, &member.Email, &member.Instrument, &member.Equipment}) {
    text += OneLine(*field) + "\r\n";
  }
  return text;
}

bool ReadMemberFile(const std::filesystem::path& file, BandMember& member, std::string& error) {
  std::vector<std::string> lines;
  if (!ReadTextFileLines(file, kMaxMemberFileBytes, lines, error)) return false;
  // This only grows the list: a three-line file gets an empty Instrument and Equipment, and lines
  // after the fifth are ignored.
  lines.resize(std::max<std::size_t>(lines.size(), 5));
  member = BandMember{lines[0], lines[1], lines[2], lines[3], lines[4]};
  return true;
}

std::string NewMemberName(const std::string& MemberWord, std::size_t members) {
  return MemberWord + " " + std::to_string(members + 1);
}

std::string MembersStatusText(std::size_t members, const frmBandManagerMessages& texts) {
  return std::to_string(members) + " " + (members == 1 ? texts.str_Member : texts.str_Members);
}

// A 400 × 250 page gives 400 / 150 ≈ 2.67, so 3 columns, and 250 / 110 ≈ 2.27, so 2 rows. A page
// 60 wide rounds to 0 columns, and max raises that to 1.
MemberGrid::MemberGrid(int pageWidth, int pageHeight)
    : columns_(std::max(1, RoundedCount(pageWidth / static_cast<double>(kCellWidth)))),
      rows_(std::max(1, RoundedCount(pageHeight / static_cast<double>(kCellHeight)))) {}

// Ceiling division: 5 members in 2 columns need 3 rows.
int MemberGrid::MemberRowsTotal(int members) const { return members <= 0 ? 0 : (members + columns_ - 1) / columns_; }

// With 2 columns and 3 rows, 9 members need 5 rows, so the scroll stops at 2.
int MemberGrid::ScrollMax(int members) const { return std::max(0, MemberRowsTotal(members) - MemberPageRows()); }

int MemberGrid::LastVisibleMember(int scroll, int members) const {
  // Scroll 1 in a 2 × 3 grid with 5 members gives min(8, 5) - 1 = 4.
  return std::min((scroll + rows_) * columns_, members) - 1;
}

std::optional<MemberGrid::Hit> MemberGrid::CardAt(double X, double Y, int scroll, int members) const {
  Hit hit;
  // The offset 115 is the picture corner's 45 plus 70, and rounding picks the nearest column: X =
  // 200 gives 85 / 150 ≈ 0.57, so column 1. Clamping makes a press past the last column or row
  // pick the edge one.
  hit.Col = std::clamp(RoundedCount((X - 45 - 70) / kCellWidth), 0, columns_ - 1);
  hit.Row = std::clamp(RoundedCount((Y - 20 - 50) / kCellHeight), 0, rows_ - 1);
  hit.Index = FirstVisibleMember(scroll) + MemberCardIndex(hit.Col, hit.Row);
  // A place in the grid beyond the last member gives no hit.
  if (hit.Index < 0 || hit.Index >= members) return std::nullopt;
  return hit;
}

RecordSaveOutcome SaveMember(const std::filesystem::path& folder, const std::string& name, const BandMember& member,
                             Prompter& ask, const frmBandManagerMessages& texts) {
  const RecordSaveTexts words{texts.str_MemberExists1 + name + texts.str_MemberExists2, texts.str_ConfirmationRequired,
                              texts.str_CantSaveMember1 + name + texts.str_CantSaveMember2, texts.str_Error,
                              PromptIcon::Information};
  // The page lists no hidden file: a member saved as one would vanish from it.
  if (IsLibraryName(name) && !IsListedRecordName(name)) {
    // The refusal shows the same text and icon as a failed write, and nothing is written.
    ask.message(words.Failure, words.ErrorTitle, PromptButtons::OK, words.FailureIcon);
    return RecordSaveOutcome::Failed;
  }
  return SaveRecordFile(folder, name, MemberFileText(member), ask, words);
}

bool DeleteMember(const std::filesystem::path& folder, const std::string& name, Prompter& ask,
                  const frmBandManagerMessages& texts) {
  return DeleteRecordFile(
      folder, name, ask,
      {texts.str_CantDeleteMember, texts.str_Error,
       texts.str_ConfirmDeleteMember1 + name + texts.str_ConfirmDeleteMember2, texts.str_ConfirmationRequired});
}

std::optional<std::string> MemberMailTarget(const std::string& email) {
  std::string_view address(email);
  while (!address.empty() && (address.front() == ' ' || address.front() == '\t')) address.remove_prefix(1);
  while (!address.empty() && (address.back() == ' ' || address.back() == '\t')) address.remove_suffix(1);
  const std::size_t at = address.find('@');
  // There must be exactly one @ with text on both sides: a@b passes, while @b, a@ and a@b@c do
  // not.
  if (at == std::string_view::npos || at == 0 || at + 1 >= address.size() || address.find('@', at + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  for (const char c : address) {
    // Bytes at or below 0x20 cover blanks, tabs and line breaks; bytes above 0x7F pass this check.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F || std::string_view("?&%#,;<>\"\\").find(c) != std::string_view::npos) {
      return std::nullopt;
    }
  }
  return "mailto:" + std::string(address);
}

}  // namespace fl
