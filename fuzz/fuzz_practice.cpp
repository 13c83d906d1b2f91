// The practice tools' files: band diary entries, the start-up diary reminder and lesson pages.
#include "fuzzsupport.h"
#include "tools/practice/banddiary.h"
#include "tools/practice/diary.h"
#include "tools/practice/richtext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Empty input carries no selector byte, so there is nothing to read.
  if (size == 0) return 0;
  const std::string_view bytes = fl::fuzz::Bytes(data + 1, size - 1);
  std::string error;
  // First byte modulo three picks: 0 entry lines and date, 1 reminder, 2 an RTF lesson page.
  switch (data[0] % 3) {
    case 0: {
      fl::DiaryEntryLines lines;
      (void)fl::ReadDiaryEntryLines(fl::fuzz::ScratchFile(bytes, "entry"), lines, error);
      (void)fl::ReadDiaryDate(fl::fuzz::ScratchFile(bytes, "entry"), error);
      break;
    }
    case 1:
      (void)fl::ReadDiaryEntry(fl::fuzz::ScratchFile(bytes, "reminder"));
      break;
    default: {
      fl::RichDocument document;
      (void)fl::ReadRtf(bytes, document, error);
      break;
    }
  }
  return 0;
}
