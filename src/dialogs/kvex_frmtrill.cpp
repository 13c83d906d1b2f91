/*
 * Builds the trill window by hand at fixed twip positions and fills it from the editor. Form_Load,
 * run after construction, loads the language and replaces the default choices with the values the
 * editor reads from the cursor note. OK passes what the controls hold to the editor. Clear calls
 * the editor without the controls, and Cancel only closes the window.
 */
#include "dialogs/kvex_frmtrill.h"

#include <QMouseEvent>

#include "language/qt/languageloader.h"

namespace fl {

using namespace effect_dialogs;

kvex_frmTrill::kvex_frmTrill(QWidget* owner, const EffectDialogHost& host)
    : QDialog(owner), editor_(host.Services) {
  SetUpFrame(*this, "kvex_frmTrill", 4215, 2520);
  // Mouse tracking makes move events arrive with no button held, so the form's background can
  // clear the value box's hover look.
  setMouseTracking(true);
  Label1 = MakeLabel(*this, "Label1", 120, 120, 4215, 255);
  lnDark[1] = MakeSeparator(*this, 120, 480, 4050);
  Label2 = MakeLabel(*this, "Label2", 960, 720, 975, 255);
  valBox1 = new valBox(this, &host.Ask);
  valBox1->setObjectName("valBox1");
  valBox1->ReadProperties(29, 0, 1);
  // Positions are in twips at 15 per pixel, so 1680 twips puts the box at 112 pixels.
  valBox1->move(1680 / 15, 720 / 15);
  valBox1->resize(1215 / 15, valBox::kHeight);
  Label3 = MakeLabel(*this, "Label3", 600, 1320, 615, 255);
  // Pointers to the members let the loop store each picture label into Image1, Image2 or Image3.
  std::array<QLabel**, 3> images = {&Image1, &Image2, &Image3};
  for (int k = 0; k < 3; ++k) {
    auto* option = new QRadioButton(this);
    option->setObjectName(QString("optTrillPeriod_%1").arg(k));
    // Each option sits 840 twips right of the one before, at 1440, 2280 and 3120, and its note
    // picture sits 240 twips further right.
    PlaceTwips(*option, 1440 + 840 * k, 1320, 255, 255);
    optTrillPeriod[static_cast<std::size_t>(k)] = option;
    QLabel* image = MakeLabel(*this, k == 0 ? "Image1" : k == 1 ? "Image2" : "Image3", 1680 + 840 * k, 1320, 240, 240);
    image->setPixmap(NotePicture(k + 1));
    *images[static_cast<std::size_t>(k)] = image;
  }
  // The first period is chosen until Form_Load sets the note's own period.
  optTrillPeriod[0]->setChecked(true);
  Command3 = MakeButton(*this, "Command3", 120, 2040);
  Command2 = MakeButton(*this, "Command2", 1800, 2040);
  Command1 = MakeButton(*this, "Command1", 3000, 2040);
  Command1->setDefault(true);
  // The tab order starts at OK, the button Form_Load gives the focus.
  setTabOrder(Command1, valBox1);
  setTabOrder(valBox1, optTrillPeriod[0]);
  setTabOrder(optTrillPeriod[0], optTrillPeriod[1]);
  setTabOrder(optTrillPeriod[1], optTrillPeriod[2]);
  setTabOrder(optTrillPeriod[2], Command3);
  setTabOrder(Command3, Command2);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  ApplyDesignTexts(*this);
}

void kvex_frmTrill::Form_Load() {
  LoadLanguage(*this);
  const TrillControls c = editor_.Form_Load();
  valBox1->SetValue(c.valBox1);
  // The editor's period indexes the array directly, so it must be 0, 1 or 2. Checking one
  // exclusive radio button unchecks the others.
  optTrillPeriod[static_cast<std::size_t>(c.optTrillPeriod)]->setChecked(true);
  Command1->setFocus();
}

TrillControls kvex_frmTrill::Controls() const {
  TrillControls c;
  c.valBox1 = valBox1->Value();
  for (int k = 0; k < 3; ++k) {
    // The options are exclusive, so at most one is checked, and its index is kept.
    if (optTrillPeriod[static_cast<std::size_t>(k)]->isChecked()) c.optTrillPeriod = k;
  }
  return c;
}

void kvex_frmTrill::Command1_Click() {
  editor_.Command1_Click(Controls());
  accept();
}

// Cancel never reaches the editor, so the song stays as it was.
void kvex_frmTrill::Command2_Click() { reject(); }

void kvex_frmTrill::Command3_Click() {
  editor_.Command3_Click();
  accept();
}

void kvex_frmTrill::Form_MouseMove(int, int, float, float) { valBox1->ResetHighlights(); }

void kvex_frmTrill::mouseMoveEvent(QMouseEvent* event) {
  // No button or shift state is known here, so both are passed as 0.
  Form_MouseMove(0, 0, static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
  // The base handler still gets the event after the highlights are reset.
  QDialog::mouseMoveEvent(event);
}

}  // namespace fl
