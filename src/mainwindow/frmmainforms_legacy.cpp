// frmMain: the reader of FL4 documents behind File > Open, the recent files and the command line,
// and the upload window of File > Upload.
#include "exchange/legacyreader.h"
#include "exchange/qt/kvex_frmupload.h"
#include "mainwindow/frmmain.h"

namespace fl {

void frmMain::ConnectLegacyReaderAndUpload() {
  commands_->ReadLegacyDocument = [](const std::string& FileName, Document& fresh, EditState& freshState,
                                     std::string& reason) {
    const LegacyReadResult result = OpenLegacyDocument(FileName, fresh, freshState);
    reason = result.Ok ? result.Notice : result.Reason;
    return result.Ok;
  };
  forms_.Register("kvex_frmUpload", [this](QWidget& owner) {
    UploadContext context{{settings_.FtpAddress, settings_.FtpUser, settings_.FtpPassword, settings_.FtpBinaryMode},
                          *ask_,
                          nullptr,
                          [this](bool Enabled) { setEnabled(Enabled); },
                          [this] { Form_Resize(); }};
    auto form = std::make_unique<kvex_frmUpload>(&owner, std::move(context));
    // Closing the window unloads it: the next opening starts at step 1 with an empty list.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->Form_Load();
    return form;
  });
}

}  // namespace fl
