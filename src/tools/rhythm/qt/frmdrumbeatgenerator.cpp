/*
 * Qt window for DrumBeatGenerator: the rules hold all the state, and the widgets only mirror it.
 * Each button goes through Run, which calls the rules and then ShowControls to copy every field
 * back into the widgets. The widgets' own change signals write single fields into the rules.
 * showing_ is set while ShowControls fills the widgets, so the signals that this filling raises do
 * not write back into the rules. Form_Load must run after construction to load the texts and set
 * the design state.
 */
#include "tools/rhythm/qt/frmdrumbeatgenerator.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "language/qt/languageloader.h"
#include "platform/qt/qtext.h"

namespace fl {

frmDrumBeatGenerator::frmDrumBeatGenerator(QWidget* owner, frmDrumBeatGeneratorContext context)
    : QDialog(owner), context_(std::move(context)) {
  setObjectName("frmDrumBeatGenerator");
  setWindowTitle("Generate Drumbeat");
  setAttribute(Qt::WA_DeleteOnClose);
  // Without a RandomSource from the caller, the window makes and owns a clock-seeded one.
  if (context_.Random == nullptr) {
    ownRandom_ = std::make_unique<ClockSeededRandom>();
    context_.Random = ownRandom_.get();
  }
  rules_ = std::make_unique<DrumBeatGenerator>(context_.Ask, *this, *context_.Random);

  Frame1 = new QGroupBox(this);
  Frame1->setObjectName("Frame1");
  lstDrums = new QListWidget(Frame1);
  lstDrums->setObjectName("lstDrums");
  for (const std::string& name : GeneratorDrumNames()) lstDrums->addItem(Q(name));
  connect(lstDrums, &QListWidget::currentRowChanged, this, [this](int row) {
    // Ignored while ShowControls sets the row, which would otherwise write the value straight
    // back.
    if (!showing_) rules_->lstDrumsIndex = row;
  });
  Command3 = Button(Frame1, "Command3", [](DrumBeatGenerator& g) { g.Command3_Click(); });
  Command3->setText(">");
  Command4 = Button(Frame1, "Command4", [](DrumBeatGenerator& g) { g.Command4_Click(); });
  Command4->setText("<");
  lstUse = new QListWidget(Frame1);
  lstUse->setObjectName("lstUse");
  connect(lstUse, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!showing_) rules_->lstUseIndex = row;
  });
  Command1 = Button(Frame1, "Command1", [](DrumBeatGenerator& g) { g.Command1_Click(); });
  Command2 = Button(Frame1, "Command2", [](DrumBeatGenerator& g) { g.Command2_Click(); });
  auto* arrows = new QVBoxLayout;
  arrows->addStretch();
  arrows->addWidget(Command3);
  arrows->addWidget(Command4);
  arrows->addStretch();
  // Both lists are wide enough for the longest drum name beside their scroll bar.
  for (QListWidget* list : {lstDrums, lstUse}) {
    // Both lists are measured on lstDrums, because lstUse holds no items yet.
    list->setMinimumWidth(lstDrums->sizeHintForColumn(0) + 2 * list->frameWidth() +
                          list->verticalScrollBar()->sizeHint().width() + 4);
  }
  auto* instruments = new QGridLayout(Frame1);
  // The two lists share the spare width equally, and the arrow column keeps its own size.
  instruments->setColumnStretch(0, 1);
  instruments->setColumnStretch(2, 1);
  instruments->addWidget(lstDrums, 0, 0, 2, 1);
  instruments->addLayout(arrows, 0, 1, 2, 1);
  instruments->addWidget(lstUse, 0, 2);
  auto* instrumentButtons = new QHBoxLayout;
  instrumentButtons->addWidget(Command1);
  instrumentButtons->addWidget(Command2);
  instruments->addLayout(instrumentButtons, 1, 2);

  Frame2 = new QGroupBox(this);
  Frame2->setObjectName("Frame2");
  auto* patterns = new QVBoxLayout(Frame2);
  for (int k = 0; k < kGeneratorPatterns; ++k) {
    QCheckBox* box = new QCheckBox(Frame2);
    box->setObjectName(QString("chkBeat_%1").arg(k));
    chkBeat[static_cast<std::size_t>(k)] = box;
    patterns->addWidget(box);
    connect(box, &QCheckBox::toggled, this, [this, k](bool on) {
      if (!showing_) rules_->chkBeat[static_cast<std::size_t>(k)] = on;
    });
  }
  Command6 = Button(Frame2, "Command6", [](DrumBeatGenerator& g) { g.Command6_Click(); });
  Command5 = Button(Frame2, "Command5", [](DrumBeatGenerator& g) { g.Command5_Click(); });
  auto* patternButtons = new QHBoxLayout;
  patternButtons->addWidget(Command6);
  patternButtons->addWidget(Command5);
  patterns->addLayout(patternButtons);

  Frame3 = new QGroupBox(this);
  Frame3->setObjectName("Frame3");
  auto* columns = new QHBoxLayout(Frame3);
  for (int k = 0; k < kGeneratorColumnChoices; ++k) {
    auto* option = new QRadioButton(Q(GeneratorColumnCaptions()[static_cast<std::size_t>(k)]), Frame3);
    option->setObjectName(QString("optBeats_%1").arg(k));
    optBeats[static_cast<std::size_t>(k)] = option;
    columns->addWidget(option);
    connect(option, &QRadioButton::toggled, this, [this, k](bool on) {
      // Only the option turned on writes, since the one turned off also raises toggled, with
      // false.
      if (on && !showing_) rules_->optBeats = k;
    });
  }
  Combo1 = new QComboBox(Frame3);
  Combo1->setObjectName("Combo1");
  Combo1->setEditable(true);
  // Typed text never becomes an entry, so the seven note values stay the only entries.
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& value : GeneratorNoteValues()) Combo1->addItem(Q(value));
  columns->addWidget(Combo1);
  connect(Combo1, &QComboBox::activated, this, [this](int index) {
    if (!showing_) rules_->Combo1Index = index;
  });
  connect(Combo1->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    // findText returns -1 for text that matches no entry, which Combo1_Change turns back into
    // 16th; Run then shows the corrected value.
    Run([index = Combo1->findText(text)](DrumBeatGenerator& g) {
      g.Combo1Index = index;
      g.Combo1_Change();
    });
  });

  Command7 = new QPushButton(this);
  Command7->setObjectName("Command7");
  Command7->setDefault(true);
  connect(Command7, &QPushButton::clicked, this, [this] {
    bool done = false;
    // The drum machine is fetched at each click and may be absent. The dialog closes only when the
    // rules report that the beat was written.
    DrumMachineWindow* drums = context_.Drums ? context_.Drums() : nullptr;
    Run([&](DrumBeatGenerator& g) { done = g.Command7_Click(drums); });
    if (done) accept();
  });
  Command8 = new QPushButton(this);
  Command8->setObjectName("Command8");
  connect(Command8, &QPushButton::clicked, this, [this] { reject(); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command7);
  buttons->addWidget(Command8);
  auto* layout = new QGridLayout(this);
  layout->addWidget(Frame1, 0, 0);
  layout->addWidget(Frame2, 0, 1);
  layout->addWidget(Frame3, 1, 0, 1, 2);
  layout->addLayout(buttons, 2, 0, 1, 2);
  ApplyDesignTexts(*this);
}

frmDrumBeatGenerator::~frmDrumBeatGenerator() = default;

QPushButton* frmDrumBeatGenerator::Button(QWidget* parent, const char* name,
                                          const std::function<void(DrumBeatGenerator&)>& command) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  // command is captured by value, since the referenced argument does not outlive this call.
  connect(button, &QPushButton::clicked, this, [this, command] { Run(command); });
  return button;
}

void frmDrumBeatGenerator::Form_Load() {
  LoadLanguage(*this);
  Run([](DrumBeatGenerator& g) { g.Form_Load(); });
}

void frmDrumBeatGenerator::Run(const std::function<void(DrumBeatGenerator&)>& command) {
  // Every command is followed by a full refresh, so no command needs to know which widgets it
  // touched.
  command(*rules_);
  ShowControls();
}

void frmDrumBeatGenerator::ShowControls() {
  showing_ = true;
  const DrumBeatGenerator& g = *rules_;
  QStringList names;
  for (const std::string& name : g.lstUse) names << Q(name);
  QStringList shown;
  for (int i = 0; i < lstUse->count(); ++i) shown << lstUse->item(i)->text();
  // The list is rebuilt only when the names differ, which keeps it from being cleared and refilled
  // on every command.
  if (names != shown) {
    lstUse->clear();
    lstUse->addItems(names);
  }
  // Row -1 clears the selection.
  lstUse->setCurrentRow(g.lstUseIndex);
  lstDrums->setCurrentRow(g.lstDrumsIndex);
  for (int k = 0; k < kGeneratorPatterns; ++k) chkBeat[static_cast<std::size_t>(k)]->setChecked(g.chkBeat[static_cast<std::size_t>(k)]);
  for (int k = 0; k < kGeneratorColumnChoices; ++k) optBeats[static_cast<std::size_t>(k)]->setChecked(g.optBeats == k);
  // Index -1, the value before Form_Load, selects no entry.
  Combo1->setCurrentIndex(g.Combo1Index);
  showing_ = false;
}

}  // namespace fl
