#include "exchange/qt/kvex_frmexport.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

#include "language/qt/languageloader.h"

namespace fl {

kvex_frmExport::kvex_frmExport(QWidget* owner, ExportContext context) : QDialog(owner), c_(std::move(context)) {
  setObjectName("kvex_frmExport");
  setModal(true);
  dlgMIDI.Filter = "Midi Files|*.mid";
  dlgMIDI.DefaultExtension = "mid";
  dlgMIDI.MustExist = false;
  dlgMIDI.ConfirmOverwrite = true;

  auto* panels = new QGridLayout;
  for (std::size_t k = 0; k < picExport.size(); ++k) {
    picExport[k] = new QWidget(this);
    picExport[k]->setObjectName(QString("picExport_%1").arg(k));
    picExport[k]->hide();
    panels->addWidget(picExport[k], 0, 0);
  }
  Text4 = new QLineEdit(picExport[2]);
  Text4->setObjectName("Text4");
  Text4->setReadOnly(true);
  Command5 = new QPushButton("OK", picExport[2]);
  Command5->setObjectName("Command5");
  Command5->setDefault(true);
  auto* midi = new QHBoxLayout(picExport[2]);
  midi->addWidget(Text4, 1);
  midi->addWidget(Command5);
  (new QVBoxLayout(this))->addLayout(panels);
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  ApplyDesignTexts(*this);
}

void kvex_frmExport::Form_Load() { LoadLanguage(*this); }

void kvex_frmExport::Prepare4Export(int Kind) {
  for (QWidget* panel : picExport) panel->hide();
  const std::string* captions[3] = {&str_BMPExport, &str_WAVExport, &str_MIDExport};
  if (Kind < 0 || Kind > 2) return;
  setWindowTitle(QString::fromStdString(*captions[Kind]));
  picExport[static_cast<std::size_t>(Kind)]->show();
}

void kvex_frmExport::SetMidiFileName(const std::string& FileName) { dlgMIDI.FileName = FileName; }

void kvex_frmExport::MIDIExport() {
  const std::optional<std::string> chosen = c_.Ask.saveFile(dlgMIDI);
  if (chosen) {
    dlgMIDI.FileName = *chosen;
    Text4->setText(QString::fromStdString(*chosen));
    Command5_Click();
  }
  close();
}

void kvex_frmExport::Command5_Click() {
  if (Text4->text().isEmpty()) {
    c_.Ask.message(str_PleaseSelectDestFile, str_Error, PromptButtons::OK, PromptIcon::Information);
    return;
  }
  MakeMIDIFile(dlgMIDI.FileName);
}

bool kvex_frmExport::MakeMIDIFile(const std::string& FileName) {
  const MidiExportSettings settings = c_.MidiSettings ? c_.MidiSettings() : MidiExportSettings{};
  const std::string failure = fl::MakeMIDIFile(c_.Doc, settings, FileName);
  if (failure.empty()) return true;
  c_.Ask.message(str_CantSave1 + FileName + str_CantSave2 + "\n" + failure, str_Error, PromptButtons::OK,
                 PromptIcon::Critical);
  return false;
}

}  // namespace fl
