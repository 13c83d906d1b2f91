// frmMain: the reader of FL4 documents behind File > Open, the recent files and the command line.
#include "exchange/legacyreader.h"
#include "mainwindow/frmmain.h"

namespace fl {

void frmMain::ConnectLegacyReaderAndUpload() {
  commands_->ReadLegacyDocument = [](const std::string& FileName, Document& fresh, EditState& freshState,
                                     std::string& reason) {
    const LegacyReadResult result = OpenLegacyDocument(FileName, fresh, freshState);
    reason = result.Reason;
    return result.Ok;
  };
}

}  // namespace fl
