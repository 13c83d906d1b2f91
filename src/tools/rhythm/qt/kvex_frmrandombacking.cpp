/*
 * Builds the Music Generator window and keeps its widgets in step with a RandomBacking object that
 * holds all of the dialog's state. Each user action goes through Run, which applies a command to
 * the rules and then calls ShowControls to copy the rules' state back into every widget. While
 * ShowControls writes, showing_ is set, so the change signals those writes raise are not fed back
 * into the rules as user input. Mouse presses on the pattern strip and wheel steps are turned into
 * codes and passed to the pattern editor the same way.
 */
#include "tools/rhythm/qt/kvex_frmrandombacking.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "language/qt/languageloader.h"
#include "platform/qt/qtext.h"
#include "tools/chords/chordfile.h"

namespace fl {

namespace {

// Gives the pattern editor's button code: left 1, right 2, middle 4, and 0 for any other button.
int PatternButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

// Packs the modifiers into bits: Shift 1, Ctrl 2, Alt 4, so Shift with Alt held gives 5.
int PatternShiftOf(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
         (modifiers & Qt::AltModifier ? 4 : 0);
}

void ShowList(QListWidget* list, const std::vector<std::string>& items, int selected) {
  QStringList texts;
  for (const std::string& item : items) texts << Q(item);
  QStringList shown;
  for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
  // The list is rebuilt only when its texts differ, so an unchanged list keeps its scroll
  // position; the row changes that clearing emits are ignored because callers run this inside
  // ShowControls.
  if (shown != texts) {
    list->clear();
    list->addItems(texts);
  }
  // A row of -1 leaves the list with no current item, which is what the rules hold after a refill
  // or a removal.
  list->setCurrentRow(selected);
}

}  // namespace

kvex_frmRandomBacking::kvex_frmRandomBacking(QWidget* owner, kvex_frmRandomBackingContext context)
    : QDialog(owner), context_(std::move(context)) {
  setObjectName("kvex_frmRandomBacking");
  setWindowTitle("Music Generator");
  setAttribute(Qt::WA_DeleteOnClose);
  // With no source given, the dialog owns a clock-seeded one and points the context at it, so
  // context_.Random is non-null from here on and ownRandom_ keeps it alive as long as the dialog.
  if (context_.Random == nullptr) {
    ownRandom_ = std::make_unique<ClockSeededRandom>();
    context_.Random = ownRandom_.get();
  }
  BuildMode();
  BuildPattern();
  BuildLocation();
  BuildChords();
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  Command1->setDefault(true);
  Cancel = new QPushButton(this);
  Cancel->setObjectName("Cancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Cancel);
  auto* layout = new QGridLayout(this);
  layout->addWidget(Frame2, 0, 0);
  layout->addWidget(Frame3, 0, 1);
  layout->addWidget(Frame4, 1, 0, 1, 2);
  layout->addWidget(Frame1, 2, 0, 1, 2);
  layout->addLayout(buttons, 3, 0, 1, 2);
  // OK goes through Run, so the controls are refreshed even when the rules refuse; the dialog
  // closes with accept only when the bars were written.
  connect(Command1, &QPushButton::clicked, this, [this] {
    bool done = false;
    Run([&](RandomBacking& r) { done = r.Command1_Click(); });
    if (done) accept();
  });
  connect(Cancel, &QPushButton::clicked, this, [this] { reject(); });

  // The library list is a callback, so the chord folder is listed again on each FillLibraryList;
  // the strip and its focus are reached through p when called, and focus is given back only while
  // the dialog is visible.
  rules_ = std::make_unique<RandomBacking>(RandomBackingServices{
      context_.Ask, *this, context_.Doc, context_.Edit, *context_.Random, [] { return ListChordFiles(ChordFolder()); },
      ChordFolder(), context_.StoreUndoStep, context_.DrawDocument, [this]() -> Canvas& { return p->canvas(); },
      [this] {
        if (isVisible()) p->setFocus();
      },
      RhythmFilePath()});
  ApplyDesignTexts(*this);
  // These captions are set after the design texts, so they are the ones shown on the two small
  // buttons.
  Command2->setText("+");
  Command5->setText("-");
  HookMouseWheelWhileActive(*this);
}

kvex_frmRandomBacking::~kvex_frmRandomBacking() = default;

void kvex_frmRandomBacking::BuildMode() {
  Frame2 = new QGroupBox(this);
  Frame2->setObjectName("Frame2");
  Option1 = new QRadioButton(Frame2);
  Option1->setObjectName("Option1");
  Option2 = new QRadioButton(Frame2);
  Option2->setObjectName("Option2");
  Option3 = new QRadioButton(Frame2);
  Option3->setObjectName("Option3");
  auto* layout = new QVBoxLayout(Frame2);
  // Only the button being turned on writes its mode; the unchecking of the previous button, and
  // the checks ShowControls makes, change nothing.
  for (auto [button, mode] : {std::pair{Option1, BackingMode::Chord}, std::pair{Option2, BackingMode::Bassline},
                              std::pair{Option3, BackingMode::Random}}) {
    layout->addWidget(button);
    connect(button, &QRadioButton::toggled, this, [this, mode](bool on) {
      if (on && !showing_) rules_->Mode = mode;
    });
  }
}

void kvex_frmRandomBacking::BuildPattern() {
  Frame4 = new QGroupBox(this);
  Frame4->setObjectName("Frame4");
  lstRhythms = new QComboBox(Frame4);
  lstRhythms->setObjectName("lstRhythms");
  // NoInsert keeps typed text out of the list; typing is passed to lstRhythms_Change instead.
  lstRhythms->setEditable(true);
  lstRhythms->setInsertPolicy(QComboBox::NoInsert);
  connect(lstRhythms, &QComboBox::activated, this, [this](int index) {
    if (!showing_) Run([index](RandomBacking& r) { r.Pattern.lstRhythms_Click(index); });
  });
  // textEdited fires only for the user's typing, not for setText, so this needs no showing_ guard.
  connect(lstRhythms->lineEdit(), &QLineEdit::textEdited, this,
          [this] { Run([](RandomBacking& r) { r.Pattern.lstRhythms_Change(); }); });
  p = new PictureBox(Frame4);
  p->setObjectName("p");
  // The strip and the scroll bar below it share the same 425-pixel width.
  p->setFixedSize(425, 61);
  p->setFocusPolicy(Qt::StrongFocus);
  p->installEventFilter(this);
  HScroll1 = new QScrollBar(Qt::Horizontal, Frame4);
  HScroll1->setObjectName("HScroll1");
  HScroll1->setFixedWidth(425);
  // A click on the arrows or in the trough moves the pattern by one position.
  HScroll1->setSingleStep(1);
  HScroll1->setPageStep(1);
  HScroll1->setFocusPolicy(Qt::NoFocus);
  // valueChanged also fires when ShowControls sets the range and value; the guard keeps those from
  // reaching the editor.
  connect(HScroll1, &QScrollBar::valueChanged, this, [this](int value) {
    if (!showing_) Run([value](RandomBacking& r) { r.Pattern.HScroll1_Change(value); });
  });
  Label1 = new QLabel(Frame4);
  Label1->setObjectName("Label1");
  Command2 = new QPushButton(Frame4);
  Command2->setObjectName("Command2");
  Command5 = new QPushButton(Frame4);
  Command5->setObjectName("Command5");
  Command7 = new QPushButton(Frame4);
  Command7->setObjectName("Command7");
  txtPatternName = new QLineEdit(Frame4);
  txtPatternName->setObjectName("txtPatternName");
  // The name is written straight into the rules without Run, so typing does not refresh the whole
  // window.
  connect(txtPatternName, &QLineEdit::textEdited, this,
          [this](const QString& text) { rules_->Pattern.txtPatternName = text.toStdString(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Run([](RandomBacking& r) { r.Pattern.Command2_Click(); }); });
  connect(Command5, &QPushButton::clicked, this, [this] { Run([](RandomBacking& r) { r.Pattern.Command5_Click(); }); });
  connect(Command7, &QPushButton::clicked, this, [this] { Run([](RandomBacking& r) { r.Pattern.Command7_Click(); }); });
  for (QPushButton* small : {Command2, Command5}) small->setFixedWidth(28);
  auto* layout = new QGridLayout(Frame4);
  layout->addWidget(lstRhythms, 0, 0, 1, 4);
  layout->addWidget(p, 1, 0, 1, 4);
  layout->addWidget(HScroll1, 2, 0, 1, 4);
  layout->addWidget(Label1, 3, 0, 1, 4);
  layout->addWidget(Command2, 4, 0);
  layout->addWidget(Command5, 4, 1);
  layout->addWidget(Command7, 4, 2);
  layout->addWidget(txtPatternName, 4, 3);
}

void kvex_frmRandomBacking::BuildLocation() {
  Frame3 = new QGroupBox(this);
  Frame3->setObjectName("Frame3");
  // Only labels 0 and 2 are created; lblMisc[1] stays nullptr.
  for (int k : {0, 2}) {
    lblMisc[static_cast<std::size_t>(k)] = new QLabel(Frame3);
    lblMisc[static_cast<std::size_t>(k)]->setObjectName(QString("lblMisc_%1").arg(k));
  }
  txtFromBar = new QLineEdit(Frame3);
  txtFromBar->setObjectName("txtFromBar");
  txtToBar = new QLineEdit(Frame3);
  txtToBar->setObjectName("txtToBar");
  // Both bar fields store the raw text; it is parsed and checked only when OK is pressed.
  connect(txtFromBar, &QLineEdit::textEdited, this, [this](const QString& text) { rules_->txtFromBar = text.toStdString(); });
  connect(txtToBar, &QLineEdit::textEdited, this, [this](const QString& text) { rules_->txtToBar = text.toStdString(); });
  auto* layout = new QGridLayout(Frame3);
  layout->addWidget(lblMisc[0], 0, 0);
  layout->addWidget(txtFromBar, 0, 1);
  layout->addWidget(lblMisc[2], 1, 0);
  layout->addWidget(txtToBar, 1, 1);
}

void kvex_frmRandomBacking::BuildChords() {
  Frame1 = new QGroupBox(this);
  Frame1->setObjectName("Frame1");
  Label2 = new QLabel(Frame1);
  Label2->setObjectName("Label2");
  Text2 = new QLineEdit(Frame1);
  Text2->setObjectName("Text2");
  // textChanged also fires for ShowControls' own setText, hence the guard; each user keystroke
  // refilters the library, which also clears its selected row.
  connect(Text2, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!showing_) Run([t = text.toStdString()](RandomBacking& r) { r.Text2_Change(t); });
  });
  lstChords = new QListWidget(Frame1);
  lstChords->setObjectName("lstChords");
  // Only the user's row choices reach the rules; rows set by ShowControls are skipped.
  connect(lstChords, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!showing_) rules_->lstChordsIndex = row;
  });
  Command3 = new QPushButton(">", Frame1);
  Command3->setObjectName("Command3");
  Command4 = new QPushButton("<", Frame1);
  Command4->setObjectName("Command4");
  lstTrueChords = new QListWidget(Frame1);
  lstTrueChords->setObjectName("lstTrueChords");
  connect(lstTrueChords, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!showing_) rules_->lstTrueChordsIndex = row;
  });
  connect(Command3, &QPushButton::clicked, this, [this] { Run([](RandomBacking& r) { r.Command3_Click(); }); });
  connect(Command4, &QPushButton::clicked, this, [this] { Run([](RandomBacking& r) { r.Command4_Click(); }); });
  auto* arrows = new QVBoxLayout;
  arrows->addStretch();
  arrows->addWidget(Command3);
  arrows->addWidget(Command4);
  arrows->addStretch();
  auto* layout = new QGridLayout(Frame1);
  layout->addWidget(Label2, 0, 0);
  layout->addWidget(Text2, 0, 1);
  layout->addWidget(lstChords, 1, 0, 1, 2);
  layout->addLayout(arrows, 1, 2);
  layout->addWidget(lstTrueChords, 1, 3);
}

// The language is loaded before the rules load, and Run then shows the cursor bar, the library and
// the chosen pattern.
void kvex_frmRandomBacking::Form_Load() {
  LoadLanguage(*this);
  Run([](RandomBacking& r) { r.Form_Load(); });
}

// Every command, whatever it changes, is followed by a full refresh of the controls from the
// rules.
void kvex_frmRandomBacking::Run(const std::function<void(RandomBacking&)>& command) {
  command(*rules_);
  ShowControls();
}

void kvex_frmRandomBacking::ShowControls() {
  showing_ = true;
  const RandomBacking& r = *rules_;
  Option1->setChecked(r.Mode == BackingMode::Chord);
  Option2->setChecked(r.Mode == BackingMode::Bassline);
  Option3->setChecked(r.Mode == BackingMode::Random);
  // A field is written only when its text differs, so a field being typed into is not reset under
  // the cursor.
  if (txtFromBar->text() != Q(r.txtFromBar)) txtFromBar->setText(Q(r.txtFromBar));
  if (txtToBar->text() != Q(r.txtToBar)) txtToBar->setText(Q(r.txtToBar));
  if (Text2->text() != Q(r.Text2)) Text2->setText(Q(r.Text2));
  ShowList(lstChords, r.lstChords, r.lstChordsIndex);
  ShowList(lstTrueChords, r.lstTrueChords, r.lstTrueChordsIndex);
  const PatternEditor& pattern = r.Pattern;
  QStringList names;
  for (const std::string& name : pattern.lstRhythms) names << Q(name);
  QStringList shown;
  for (int i = 0; i < lstRhythms->count(); ++i) shown << lstRhythms->itemText(i);
  // As with ShowList, the combo is refilled only when its texts changed.
  if (names != shown) {
    lstRhythms->clear();
    lstRhythms->addItems(names);
  }
  lstRhythms->setCurrentIndex(pattern.ListIndex);
  if (txtPatternName->text() != Q(pattern.txtPatternName)) txtPatternName->setText(Q(pattern.txtPatternName));
  // The range is set before the value because setValue clamps to the current range; the other
  // order could cut ScrollValue to the old maximum.
  HScroll1->setRange(0, pattern.ScrollMax);
  HScroll1->setValue(pattern.ScrollValue);
  p->Refresh();
  showing_ = false;
}

void kvex_frmRandomBacking::MouseWheel(std::int32_t, std::int32_t Delta, std::int32_t, std::int32_t) {
  Run([Delta](RandomBacking& r) { r.MouseWheel(Delta); });
}

bool kvex_frmRandomBacking::eventFilter(QObject* watched, QEvent* event) {
  // Presses on the strip are consumed here and passed on as button, modifier code and x in the
  // strip's own coordinates; returning true keeps the PictureBox from handling them too.
  if (watched == p && event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const int button = PatternButtonOf(mouse->button());
    const int shift = PatternShiftOf(mouse->modifiers());
    const double x = mouse->position().x();
    Run([=](RandomBacking& r) { r.Pattern.p_MouseDown(button, shift, x); });
    return true;
  }
  // Every other event goes on to the base class.
  return QDialog::eventFilter(watched, event);
}

}  // namespace fl
