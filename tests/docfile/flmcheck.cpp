// flmcheck: saves and re-saves FLM documents, so that real files can be checked with other tools.
//
//   flmcheck sample OUT      saves the kitchen-sink test song as OUT
//   flmcheck resave IN OUT   opens IN and saves it as OUT
//
// Exit status 0 on success; 1 with the reason on standard error; 2 for a wrong command line.
#include <cstdio>
#include <string>

#include "docfile/docfile.h"
#include "testsongs.h"

namespace {

int Save(const fl::Document& doc, const std::string& path) {
  const fl::SaveResult saved = fl::SaveDocumentFile(doc, path, fl::DocFileOptions{});
  if (!saved.Ok) {
    std::fprintf(stderr, "flmcheck: cannot save %s: %s\n", saved.Path.c_str(), saved.Reason.c_str());
    return 1;
  }
  const fl::TextReplacements& r = saved.Replaced;
  if (r.Any())
    std::fprintf(stderr, "flmcheck: %s: replaced %zu angle brackets, %zu separators, %zu characters\n",
                 path.c_str(), r.AngleBrackets, r.Separators, r.Unrepresentable);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "sample" && argc == 3) return Save(fl::testsongs::KitchenSinkSong(), argv[2]);
  if (command == "resave" && argc == 4) {
    fl::EditState state;
    fl::Document doc = fl::testsongs::FreshDocument(&state);
    fl::DocFileOptions options;
    options.State = &state;
    const fl::ReadResult read = fl::OpenDocumentFile(argv[2], doc, options);
    if (read.Outcome == fl::ReadOutcome::InvalidFile) {
      std::fprintf(stderr, "flmcheck: %s: not a document (its first line is no document header)\n", argv[2]);
      return 1;
    }
    if (!read.Ok()) {
      std::fprintf(stderr, "flmcheck: %s: %s\n", argv[2], fl::ReadErrorDetails(read).c_str());
      return 1;
    }
    return Save(doc, argv[3]);
  }
  std::fprintf(stderr, "usage: flmcheck sample OUT\n       flmcheck resave IN OUT\n");
  return 2;
}
