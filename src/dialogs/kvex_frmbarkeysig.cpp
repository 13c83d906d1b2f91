/*
 * Builds the key signature window: two key lists that share one grid cell with only one shown, a
 * preview image, and three scope options. Form_Load sets the mode, list and preview from the
 * cursor bar's key. OK passes the chosen entry index and scope to ApplyKeySignature inside
 * ChangeSong. Both lists are indexed alike, so switching between major and minor carries the index
 * over.
 */
#include "dialogs/kvex_frmbarkeysig.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "dialogs/core/barsignatures.h"
#include "document/access.h"
#include "document/truth.h"
#include "language/qt/languageloader.h"
#include "render/qt/qtcanvas.h"

namespace fl {

// preview_ has a fixed size; DrawKeyPreview paints it and copies it into Picture1, which is sized
// to match.
kvex_frmBarKeySig::kvex_frmBarKeySig(QWidget* owner, BarDialogContext context)
    : QDialog(owner), c_(std::move(context)), preview_(kKeyPreviewWidth, kKeyPreviewHeight, QImage::Format_RGB32) {
  setObjectName("kvex_frmBarKeySig");
  setModal(true);
  for (std::size_t i = 0; i < Label1.size(); ++i) {
    Label1[i] = new QLabel(this);
    Label1[i]->setObjectName(QString("Label1_%1").arg(i));
  }
  optMajor = new QRadioButton(this);
  optMajor->setObjectName("optMajor");
  optMinor = new QRadioButton(this);
  optMinor->setObjectName("optMinor");
  cmbMajor = new QComboBox(this);
  cmbMajor->setObjectName("cmbMajor");
  cmbMinor = new QComboBox(this);
  cmbMinor->setObjectName("cmbMinor");
  // Both lists get kKeyEntries entries in matching order, so index i means the same signature in
  // each; SwitchKeyList relies on that.
  for (int i = 0; i < kKeyEntries; ++i) {
    cmbMajor->addItem(QString::fromUtf8(kMajorKeyEntries[static_cast<std::size_t>(i)].data(),
                                        static_cast<int>(kMajorKeyEntries[static_cast<std::size_t>(i)].size())));
    cmbMinor->addItem(QString::fromUtf8(kMinorKeyEntries[static_cast<std::size_t>(i)].data(),
                                        static_cast<int>(kMinorKeyEntries[static_cast<std::size_t>(i)].size())));
  }
  for (QComboBox* box : {cmbMajor, cmbMinor}) {
    // Text typed into a key box that is no entry jumps to the first entry, seven flats.
    OnTypedOffEntry(*box, [this, box] {
      ShowEntry(*box, 0);
      DrawKeyPreview(0);
    });
    // activated passes the chosen list index straight to the preview.
    connect(box, &QComboBox::activated, this, [this](int index) { DrawKeyPreview(index); });
  }
  cmbMajor->setEditText("C");
  cmbMinor->setEditText("Am");
  // cmbMajor and cmbMinor are placed in the same cell below, so hiding one leaves the other in its
  // place.
  cmbMinor->hide();
  optMajor->setChecked(true);
  connect(optMajor, &QRadioButton::clicked, this, [this] { optMajor_Click(); });
  connect(optMinor, &QRadioButton::clicked, this, [this] { optMinor_Click(); });

  Picture1 = new QLabel(this);
  Picture1->setObjectName("Picture1");
  Picture1->setFixedSize(kKeyPreviewWidth, kKeyPreviewHeight);
  Picture2 = new QWidget(this);
  Picture2->setObjectName("Picture2");
  auto* scopes = new QVBoxLayout(Picture2);
  // Only indexes 3, 1 and 2 are created, in that display order; Option1[0] stays null and must not
  // be used.
  for (int i : {3, 1, 2}) {
    Option1[static_cast<std::size_t>(i)] = new QRadioButton(Picture2);
    Option1[static_cast<std::size_t>(i)]->setObjectName(QString("Option1_%1").arg(i));
    scopes->addWidget(Option1[static_cast<std::size_t>(i)]);
  }
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  Command1->setDefault(true);
  Command2 = new QPushButton(this);
  Command2->setObjectName("Command2");
  Command2->setAutoDefault(false);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

  auto* key = new QGridLayout;
  key->addWidget(optMajor, 0, 0);
  key->addWidget(optMinor, 1, 0);
  key->addWidget(cmbMajor, 2, 0);
  key->addWidget(cmbMinor, 2, 0);
  key->addWidget(Picture1, 0, 1, 3, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  auto* top = new QVBoxLayout(this);
  top->addWidget(Label1[0]);
  top->addLayout(key);
  top->addWidget(Label1[1]);
  top->addWidget(Picture2);
  top->addLayout(buttons);
  ApplyDesignTexts(*this);
  DrawKeyPreview(-1);
}

void kvex_frmBarKeySig::Form_Load() {
  LoadLanguage(*this);
  // The scope goes back to this bar only at every load.
  Option1[3]->setChecked(true);
  const Bar* bar = nullptr;
  // BarAt throwing leaves bar null, and the lines below fall back on it.
  try {
    bar = &BarAt(std::as_const(c_.Doc), c_.Edit.CursorTrack, c_.Edit.CursorBar);
  } catch (const std::exception&) {
    // No cursor bar: the window opens as designed, on C major.
  }
  const bool minor = bar != nullptr && IsTrue(bar->KeyIsMinor());
  // Entry 0 is seven flats, so the fallback entry 7 is the C major the comment above names.
  const int entry = bar != nullptr ? KeyEntryOfBar(bar->Key(), minor) : 7;
  (minor ? optMinor : optMajor)->setChecked(true);
  cmbMajor->setVisible(!minor);
  cmbMinor->setVisible(minor);
  ShowEntry(*(minor ? cmbMinor : cmbMajor), entry);
  DrawKeyPreview(entry);
}

void kvex_frmBarKeySig::SwitchKeyList(bool minor) {
  QComboBox* shown = minor ? cmbMinor : cmbMajor;
  QComboBox* other = minor ? cmbMajor : cmbMinor;
  other->hide();
  shown->show();
  // Relative keys share their entry: the number of accidentals stays.
  ShowEntry(*shown, other->currentIndex());
  DrawKeyPreview(shown->currentIndex());
}

void kvex_frmBarKeySig::optMajor_Click() { SwitchKeyList(false); }
void kvex_frmBarKeySig::optMinor_Click() { SwitchKeyList(true); }

// Each call paints the background before the accidentals, so no earlier key stays on the image;
// End finishes the painting before the copy.
void kvex_frmBarKeySig::DrawKeyPreview(int ListIndex) {
  QtCanvas canvas(preview_);
  DrawKeyPreviewBackground(canvas);
  DrawKeyPreviewAccidentals(canvas, ListIndex);
  canvas.End();
  Picture1->setPixmap(QPixmap::fromImage(preview_));
}

void kvex_frmBarKeySig::Command1_Click() {
  const bool minor = optMinor->isChecked();
  // No chosen entry (-1) becomes entry 0, seven flats.
  const int entry = std::max(0, (minor ? cmbMinor : cmbMajor)->currentIndex());
  // Option1[2] is all bars and Option1[1] is this bar and later; Option1[3], or no option at all,
  // means this bar only.
  const BarScope scope = Option1[2]->isChecked()   ? BarScope::AllBars
                         : Option1[1]->isChecked() ? BarScope::FromThisBar
                                                   : BarScope::ThisBar;
  ChangeSong(c_.Song(), [&] {
    ApplyKeySignature(c_.Doc, c_.Edit, minor, entry, scope);
    return SongChanged::Yes;
  });
  accept();
}

}  // namespace fl
