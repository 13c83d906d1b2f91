// flconvert IN OUT: converts a song file into another kind, by the names' extensions, through the
// readers and writers of File > Batch Conversion. Other modes (flconvertmodes.h) take an option
// first. Exit 0 when the work is done; otherwise 1, with one line on standard error saying why.
#include <string>
#include <vector>

#include "exchange/tools/flconvert.h"

namespace {

struct Mode {
  const char* Option;
  int ArgumentCount;
  const char* Arguments;
  int (*Run)(const std::vector<std::string>&);
};

#define FLCONVERT_MODE_ENTRY(option, count, args, function) {option, count, args, &fl::flconvert::function},
constexpr Mode kModes[] = {FLCONVERT_MODES(FLCONVERT_MODE_ENTRY)};
#undef FLCONVERT_MODE_ENTRY

std::string Usage() {
  std::string usage = "usage: flconvert IN OUT";
  for (const Mode& mode : kModes) usage += std::string(" | flconvert ") + mode.Option + " " + mode.Arguments;
  return usage;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0].size() > 2 && args[0].compare(0, 2, "--") == 0) {
    for (const Mode& mode : kModes) {
      if (args[0] != mode.Option) continue;
      if (static_cast<int>(args.size()) - 1 != mode.ArgumentCount) {
        fl::flconvert::ReportFailure(std::string(mode.Option) + " takes " + mode.Arguments + " (" + Usage() + ")");
        return 1;
      }
      return mode.Run(std::vector<std::string>(args.begin() + 1, args.end()));
    }
    fl::flconvert::ReportFailure("no option " + args[0] + " (" + Usage() + ")");
    return 1;
  }
  if (args.size() != 2) {
    fl::flconvert::ReportFailure(Usage());
    return 1;
  }
  if (const std::string reason = fl::flconvert::Convert(args[0], args[1]); !reason.empty()) {
    fl::flconvert::ReportFailure(reason);
    return 1;
  }
  return 0;
}
