/*
 * Shows and edits a song's file properties on one tab page and the defaults for new songs on the
 * other, and writes both back through the host. The constructor builds both pages and wires their
 * signals; Form_Load must run before each showing, because it resets the closed flag, opens the
 * change session and fills every box. Apply hands the song page's entries to ApplyFileProperties
 * inside one song change and saves the defaults page only when it differs from what was loaded. OK
 * applies and then closes, and done() finishes the session exactly once per showing. Sample labels
 * show the chosen fonts and colours, and clicking a defaults sample picks its colour directly.
 */
#include "dialogs/frmfileproperties.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "dialogs/songdialogwidgets.h"
#include "editing/editcommands.h"
#include "language/qt/languageloader.h"

namespace fl {

namespace {

// Default cap on characters a text box accepts; the tempo (5 and 4) and password (15) boxes pass
// shorter caps.
constexpr int kTextBoxLength = 50;
// Colour value compared with chosen default colours to decide whether a sample is drawn on black
// instead of white.
constexpr std::int32_t kWhite = 0xFFFFFF;

QLineEdit* TextBox(QWidget* parent, const char* name, int maxLength = kTextBoxLength) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setMaxLength(maxLength);
  return box;
}

QLabel* Label(QWidget* parent, const QString& name, const QString& text = {}) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

QCheckBox* Check(QWidget* parent, const char* name) {
  auto* box = new QCheckBox(parent);
  box->setObjectName(name);
  return box;
}

QPushButton* Button(QWidget* parent, const QString& name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  return button;
}

QGroupBox* Frame(QWidget* parent, const char* name) {
  auto* frame = new QGroupBox(parent);
  frame->setObjectName(name);
  return frame;
}

valBox* RowSpacingBox(QWidget* parent, const char* name, Prompter& ask) {
  auto* box = new valBox(parent, &ask);
  box->setObjectName(name);
  box->ReadProperties(250, 70, 100);
  box->setFixedWidth(56);
  return box;
}

// A sample label and the button that chooses for it, side by side.
QHBoxLayout* SampleRow(QLabel* sample, QPushButton* button) {
  // The label gets stretch factor 1 so it takes the row's spare width while the button keeps its
  // own size.
  sample->setMinimumSize(110, 24);
  sample->setAlignment(Qt::AlignCenter);
  auto* row = new QHBoxLayout;
  row->addWidget(sample, 1);
  row->addWidget(button);
  return row;
}

}  // namespace

// Order matters: lblMisc labels must exist before the page builders reparent them, and
// ConnectHandlers must follow both builders because it connects their widgets.
frmFileProperties::frmFileProperties(QWidget* owner, SongDialogsHost& host) : QDialog(owner), host_(host) {
  setObjectName("frmFileProperties");
  setModal(true);
  TabStrip1 = new QTabBar(this);
  TabStrip1->setObjectName("TabStrip1");
  // Each tab carries its page index as data; TabStrip1_Click reads it back to pick the page to
  // show.
  for (int n = 0; n < 2; ++n) TabStrip1->setTabData(TabStrip1->addTab(QString()), n);
  for (int n = 0; n < 2; ++n) {
    picPages[static_cast<std::size_t>(n)] = new QWidget(this);
    picPages[static_cast<std::size_t>(n)]->setObjectName(QString("picPages_%1").arg(n));
    // Without mouse tracking Qt sends MouseMove only while a button is held; eventFilter needs
    // plain moves to reset the row-spacing boxes' highlights.
    picPages[static_cast<std::size_t>(n)]->setMouseTracking(true);
    picPages[static_cast<std::size_t>(n)]->installEventFilter(this);
  }
  // Labels 0 to 9 go to the song page and 10 to 19 to the defaults page; number 18 is never
  // created, so nothing may dereference lblMisc[18].
  for (int k = 0; k < 20; ++k) {
    if (k == 18) continue;  // no label of that number
    lblMisc[static_cast<std::size_t>(k)] = Label(picPages[k < 10 ? 0 : 1], QString("lblMisc_%1").arg(k));
  }
  BuildSongPage();
  BuildDefaultsPage();
  Command5 = Button(this, "Command5");
  Command1 = Button(this, "Command1");
  Command1->setDefault(true);
  Command2 = Button(this, "Command2");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command5);
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TabStrip1);
  layout->addWidget(picPages[0]);
  layout->addWidget(picPages[1]);
  layout->addLayout(buttons);
  // Only the song page shows at first; TabStrip1_Click switches pages from then on.
  picPages[1]->hide();
  ConnectHandlers();
  ApplyDesignTexts(*this);
  // The sample labels keep their words: the language file has no lines for them.
  lblFont[0]->setText("Header");
  lblFont[1]->setText("Body");
  lblLine->setText("Line");
  lblDFont[0]->setText("Header Font Color");
  lblDFont[1]->setText("Body Font Color");
  lblDLine->setText("Line Color");
  lblTempo->setText("(allegro)");
}

void frmFileProperties::BuildSongPage() {
  QWidget* page = picPages[0];
  Frame1 = Frame(page, "Frame1");
  txtTitle = TextBox(Frame1, "txtTitle");
  txtSubTitle = TextBox(Frame1, "txtSubTitle");
  txtArtist = TextBox(Frame1, "txtArtist");
  txtAlbum = TextBox(Frame1, "txtAlbum");
  txtAuthor = TextBox(Frame1, "txtAuthor");
  txtCopyright = TextBox(Frame1, "txtCopyright");
  txtTab = TextBox(Frame1, "txtTab");
  txtInstructions = TextBox(Frame1, "txtInstructions");
  txtNotice = TextBox(Frame1, "txtNotice");
  txtNotes = TextBox(Frame1, "txtNotes");
  auto* details = new QFormLayout(Frame1);
  const auto texts = SongTexts();
  // Label k is paired with box k of SongTexts, reparented into the frame and made the box's buddy
  // so its mnemonic focuses the box.
  for (std::size_t k = 0; k < texts.size(); ++k) {
    lblMisc[k]->setParent(Frame1);
    lblMisc[k]->setBuddy(texts[k]);
    details->addRow(lblMisc[k], texts[k]);
  }

  Frame2 = Frame(page, "Frame2");
  Label4[1] = Label(Frame2, "Label4_1");
  // Holds the tempo as text, at most 5 characters; Entries reads it into Tempo and Apply may write
  // back a corrected form.
  valBox1 = TextBox(Frame2, "valBox1", 5);
  valBox1->setFixedWidth(56);
  Label4[1]->setBuddy(valBox1);
  lblTempo = Label(Frame2, "lblTempo");
  chkPassword = Check(Frame2, "chkPassword");
  txtPassword = TextBox(Frame2, "txtPassword", 15);
  txtPassword->setEchoMode(QLineEdit::Password);
  auto* behaviour = new QGridLayout(Frame2);
  behaviour->addWidget(Label4[1], 0, 0);
  behaviour->addWidget(valBox1, 0, 1);
  behaviour->addWidget(lblTempo, 0, 2);
  behaviour->addWidget(chkPassword, 1, 0);
  behaviour->addWidget(txtPassword, 1, 1, 1, 2);

  Frame3 = Frame(page, "Frame3");
  // Moves inside this frame reset vbRowSpacing's highlights in eventFilter.
  Frame3->setMouseTracking(true);
  Frame3->installEventFilter(this);
  chkAlwaysCharts = Check(Frame3, "chkAlwaysCharts");
  chkHeader = Check(Frame3, "chkHeader");
  chkShuffle = Check(Frame3, "chkShuffle");
  Label2[1] = Label(Frame3, "Label2_1");
  vbRowSpacing = RowSpacingBox(Frame3, "vbRowSpacing", host_.Ask());
  for (int i = 0; i < 2; ++i) {
    lblFont[static_cast<std::size_t>(i)] = Label(Frame3, QString("lblFont_%1").arg(i));
    cmdFont[static_cast<std::size_t>(i)] = Button(Frame3, QString("cmdFont_%1").arg(i));
  }
  lblLine = Label(Frame3, "lblLine");
  cmdLine = Button(Frame3, "cmdLine");
  auto* appearance = new QVBoxLayout(Frame3);
  appearance->addWidget(chkAlwaysCharts);
  appearance->addWidget(chkHeader);
  appearance->addWidget(chkShuffle);
  auto* spacing = new QHBoxLayout;
  spacing->addWidget(Label2[1]);
  spacing->addWidget(vbRowSpacing);
  spacing->addStretch();
  appearance->addLayout(spacing);
  appearance->addLayout(SampleRow(lblFont[0], cmdFont[0]));
  appearance->addLayout(SampleRow(lblFont[1], cmdFont[1]));
  appearance->addLayout(SampleRow(lblLine, cmdLine));

  auto* right = new QVBoxLayout;
  right->addWidget(Frame2);
  right->addWidget(Frame3);
  right->addStretch();
  auto* layout = new QHBoxLayout(page);
  layout->addWidget(Frame1, 1);
  layout->addLayout(right);
}

void frmFileProperties::BuildDefaultsPage() {
  QWidget* page = picPages[1];
  Frame4 = Frame(page, "Frame4");
  dArtist = TextBox(Frame4, "dArtist");
  dAlbum = TextBox(Frame4, "dAlbum");
  dAuthor = TextBox(Frame4, "dAuthor");
  dCopyright = TextBox(Frame4, "dCopyright");
  dTab = TextBox(Frame4, "dTab");
  dInstructions = TextBox(Frame4, "dInstructions");
  dNotice = TextBox(Frame4, "dNotice");
  dNotes = TextBox(Frame4, "dNotes");
  auto* details = new QFormLayout(Frame4);
  const auto texts = DefaultTexts();
  for (std::size_t k = 0; k < texts.size(); ++k) {
    // Reverse order: k = 0 takes lblMisc[17] for dArtist, k = 7 takes lblMisc[10] for dNotes,
    // leaving 18 and 19 out of the form.
    QLabel* label = lblMisc[17 - k];  // lblMisc(17) labels the artist, down to lblMisc(10) for the notes
    label->setParent(Frame4);
    label->setBuddy(texts[k]);
    details->addRow(label, texts[k]);
  }

  Frame6 = Frame(page, "Frame6");
  Label4[2] = Label(Frame6, "Label4_2");
  dTempo = TextBox(Frame6, "dTempo", 4);
  dTempo->setFixedWidth(56);
  Label4[2]->setBuddy(dTempo);
  auto* behaviour = new QHBoxLayout(Frame6);
  behaviour->addWidget(Label4[2]);
  behaviour->addWidget(dTempo);
  behaviour->addStretch();

  Frame5 = Frame(page, "Frame5");
  Frame5->setMouseTracking(true);
  Frame5->installEventFilter(this);
  dHeader = Check(Frame5, "dHeader");
  dAlwaysCharts = Check(Frame5, "dAlwaysCharts");
  dShuffle = Check(Frame5, "dShuffle");
  Label2[0] = Label(Frame5, "Label2_0");
  dVSpacing = RowSpacingBox(Frame5, "dVSpacing", host_.Ask());
  for (int i = 0; i < 2; ++i) {
    lblDFont[static_cast<std::size_t>(i)] = Label(Frame5, QString("lblDFont_%1").arg(i));
    // The filter turns a mouse release on this sample into lblDFont_Click, which picks only the
    // font's colour.
    lblDFont[static_cast<std::size_t>(i)]->installEventFilter(this);
    cmdDFont[static_cast<std::size_t>(i)] = Button(Frame5, QString("cmdDFont_%1").arg(i));
  }
  lblDLine = Label(Frame5, "lblDLine");
  lblDLine->installEventFilter(this);
  cmdDline = Button(Frame5, "cmdDline");
  auto* appearance = new QVBoxLayout(Frame5);
  appearance->addWidget(dHeader);
  appearance->addWidget(dAlwaysCharts);
  appearance->addWidget(dShuffle);
  auto* spacing = new QHBoxLayout;
  spacing->addWidget(Label2[0]);
  spacing->addWidget(dVSpacing);
  spacing->addStretch();
  appearance->addLayout(spacing);
  appearance->addLayout(SampleRow(lblDFont[0], cmdDFont[0]));
  appearance->addLayout(SampleRow(lblDFont[1], cmdDFont[1]));
  appearance->addLayout(SampleRow(lblDLine, cmdDline));

  // The wrapped label spans the top of the defaults page, above both columns.
  lblMisc[19]->setWordWrap(true);
  auto* right = new QVBoxLayout;
  right->addWidget(Frame6);
  right->addWidget(Frame5);
  right->addStretch();
  auto* columns = new QHBoxLayout;
  columns->addWidget(Frame4, 1);
  columns->addLayout(right);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(lblMisc[19]);
  layout->addLayout(columns);
}

// The order must match FileHeaderEntries::Texts: Form_Load and Entries copy by index k in both
// directions.
std::array<QLineEdit*, 10> frmFileProperties::SongTexts() const {
  return {txtTitle, txtSubTitle, txtArtist, txtAlbum, txtAuthor, txtCopyright, txtTab, txtInstructions, txtNotice, txtNotes};
}

// The order must match SongDefaults::Texts, which ShowDefaults and Defaults index by k.
std::array<QLineEdit*, 8> frmFileProperties::DefaultTexts() const {
  return {dArtist, dAlbum, dAuthor, dCopyright, dTab, dInstructions, dNotice, dNotes};
}

// textChanged and toggled also fire when code sets a value, so loading the boxes enables Apply;
// Form_Load and Command5_Click therefore disable it last. The password controls use clicked and
// textEdited, which fire only for the user, so ShowPasswordBox's own writes never re-enter their
// handlers.
void frmFileProperties::ConnectHandlers() {
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
  for (QLineEdit* box : SongTexts()) connect(box, &QLineEdit::textChanged, this, [this] { EnableApply(); });
  for (QLineEdit* box : DefaultTexts()) connect(box, &QLineEdit::textChanged, this, [this] { EnableApply(); });
  for (QLineEdit* box : {valBox1, dTempo}) connect(box, &QLineEdit::textChanged, this, [this] { EnableApply(); });
  for (QCheckBox* box : {chkAlwaysCharts, chkHeader, chkShuffle, dHeader, dAlwaysCharts, dShuffle}) {
    connect(box, &QCheckBox::toggled, this, [this] { EnableApply(); });
  }
  for (valBox* box : {vbRowSpacing, dVSpacing}) connect(box, &valBox::Change, this, [this] { EnableApply(); });
  connect(chkPassword, &QCheckBox::clicked, this, [this] { chkPassword_Click(); });
  connect(txtPassword, &QLineEdit::textEdited, this, [this] { txtPassword_Change(); });
  for (int i = 0; i < 2; ++i) {
    connect(cmdFont[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdFont_Click(i); });
    connect(cmdDFont[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdDFont_Click(i); });
  }
  connect(cmdLine, &QPushButton::clicked, this, [this] { cmdLine_Click(); });
  connect(cmdDline, &QPushButton::clicked, this, [this] { cmdDline_Click(); });
}

void frmFileProperties::Form_Load() {
  LoadLanguage(*this);
  closed_ = false;
  const SongInfo& info = host_.Song().Info;
  // Closing lays the view out and draws it whatever the window did; a step when the song changed.
  session_.emplace(host_.SongTarget(true), SongChangeRules{.Layout = Relayout::Always});
  const FileHeaderEntries entries = FileHeaderEntriesOf(info);
  headerFont_ = entries.HeaderFont;
  bodyFont_ = entries.BodyFont;
  lineColour_ = entries.LineColor;
  ShowSampleFont(*lblFont[0], headerFont_);
  ShowSampleFont(*lblFont[1], bodyFont_);
  ShowSampleColour(*lblLine, lineColour_);
  ShowDefaults(ReadSongDefaults(host_.Store(), host_.DefaultHeaderFontName(), host_.DefaultHeaderFontSize()));
  // Taken straight after the page is filled, so Apply saves the defaults only when the user
  // changed something on that page.
  savedDefaults_ = Defaults();
  TabStrip1->setCurrentIndex(0);
  // Called directly because setCurrentIndex emits currentChanged only when the index actually
  // changes.
  TabStrip1_Click();
  vbRowSpacing->SetValue(entries.RowSpacing);
  const auto texts = SongTexts();
  for (std::size_t k = 0; k < texts.size(); ++k) texts[k]->setText(Q(entries.Texts[k]));
  password_ = entries.Password;
  chkShuffle->setChecked(entries.Shuffle);
  valBox1->setText(Q(entries.Tempo));
  chkAlwaysCharts->setChecked(entries.AlwaysDrawChordCharts);
  chkHeader->setChecked(entries.AlwaysDrawHeaders);
  ShowPasswordBox();
  CloseAfterApply = false;
  // Disabled after every setter above, since their change signals have already enabled it.
  Command5->setEnabled(false);
  ShowTempoName();
}

void frmFileProperties::ShowDefaults(const SongDefaults& d) {
  defaultHeaderFont_ = d.HeaderFont;
  defaultBodyFont_ = d.BodyFont;
  defaultLineColour_ = d.LineColor;
  ShowSampleFont(*lblDFont[0], defaultHeaderFont_);
  ShowSampleFont(*lblDFont[1], defaultBodyFont_);
  ShowSampleColour(*lblDLine, defaultLineColour_);
  const auto texts = DefaultTexts();
  for (std::size_t k = 0; k < texts.size(); ++k) texts[k]->setText(Q(d.Texts[k]));
  dShuffle->setChecked(d.Shuffle);
  dAlwaysCharts->setChecked(d.AlwaysDrawChordCharts);
  dVSpacing->SetValue(d.RowSpacing);
  dTempo->setText(Q(d.Tempo));
  dHeader->setChecked(d.AlwaysDrawHeaders);
}

FileHeaderEntries frmFileProperties::Entries() const {
  FileHeaderEntries e;
  const auto texts = SongTexts();
  for (std::size_t k = 0; k < texts.size(); ++k) e.Texts[k] = S(texts[k]->text());
  e.Tempo = S(valBox1->text());
  e.AlwaysDrawChordCharts = chkAlwaysCharts->isChecked();
  e.AlwaysDrawHeaders = chkHeader->isChecked();
  e.Shuffle = chkShuffle->isChecked();
  e.RowSpacing = vbRowSpacing->Value();
  e.HeaderFont = headerFont_;
  e.BodyFont = bodyFont_;
  e.LineColor = lineColour_;
  e.Password = password_;
  return e;
}

SongDefaults frmFileProperties::Defaults() const {
  SongDefaults d;
  d.HeaderFont = defaultHeaderFont_;
  d.BodyFont = defaultBodyFont_;
  d.LineColor = defaultLineColour_;
  const auto texts = DefaultTexts();
  for (std::size_t k = 0; k < texts.size(); ++k) d.Texts[k] = S(texts[k]->text());
  d.Shuffle = dShuffle->isChecked();
  d.AlwaysDrawChordCharts = dAlwaysCharts->isChecked();
  d.RowSpacing = dVSpacing->Value();
  d.Tempo = S(dTempo->text());
  d.AlwaysDrawHeaders = dHeader->isChecked();
  return d;
}

void frmFileProperties::EnableApply() { Command5->setEnabled(true); }

void frmFileProperties::ShowTempoName() { lblTempo->setText(Q(TempoName(host_.Song().Info.Tempo))); }

// The background is black when darkBack is set and white otherwise, and the text takes the given
// colour; for example, 0xFFFFFF with darkBack gives white text on black.
void frmFileProperties::ShowSampleColour(QLabel& label, std::int32_t colour, bool darkBack) {
  label.setStyleSheet(QString("QLabel { background: %1; color: %2; }")
                          .arg(darkBack ? "black" : "white", QColorOf(colour).name()));
}

void frmFileProperties::ShowSampleFont(QLabel& label, const FontChoice& font, bool darkBack) {
  label.setFont(QFontOf(font));
  ShowSampleColour(label, font.Color, darkBack);
}

// An unticked box is emptied, disabled and given the button colour as its base, so it reads as
// inactive; a ticked one gets white.
void frmFileProperties::UpdatePasswordBox() {
  // The stored password never goes into the box: only what the user types there.
  const bool ticked = chkPassword->isChecked();
  if (!ticked) txtPassword->clear();
  txtPassword->setEnabled(ticked);
  QPalette colours = txtPassword->palette();
  colours.setColor(QPalette::Base, ticked ? QColor(Qt::white) : palette().color(QPalette::Button));
  txtPassword->setPalette(colours);
}

void frmFileProperties::ShowPasswordBox() {
  chkPassword->setChecked(password_.Ticked);
  // Written only when it differs, so a box the user is typing in isn't rewritten with the same
  // text.
  if (txtPassword->text() != Q(password_.Typed)) txtPassword->setText(Q(password_.Typed));
  UpdatePasswordBox();
}

// AfterPasswordTicked derives the new password state from the tick, and ShowPasswordBox mirrors
// that state back into the check and the box.
void frmFileProperties::chkPassword_Click() {
  EnableApply();
  password_ = AfterPasswordTicked(password_, chkPassword->isChecked());
  ShowPasswordBox();
}

void frmFileProperties::txtPassword_Change() {
  EnableApply();
  password_ = AfterPasswordTyped(password_, S(txtPassword->text()));
  ShowPasswordBox();
}

// Every page is hidden first and one is shown from the tab's data; an index outside 0 to 1 leaves
// no page showing.
void frmFileProperties::TabStrip1_Click() {
  for (QWidget* page : picPages) page->hide();
  const int index = TabStrip1->tabData(TabStrip1->currentIndex()).toInt();
  if (index >= 0 && index < 2) picPages[static_cast<std::size_t>(index)]->show();
}

// Apply is enabled even if the chooser is cancelled. The header passes 8 and 30 to ChooseFont, the
// body 6 and 14, and the choice is written into the referenced member in place.
void frmFileProperties::cmdFont_Click(int Index) {
  EnableApply();
  FontChoice& font = Index == 0 ? headerFont_ : bodyFont_;
  const auto chosen = host_.ChooseFont(*this, font, Index == 0 ? 8 : 6, Index == 0 ? 30 : 14);
  if (!chosen) return;
  font = *chosen;
  ShowSampleFont(*lblFont[static_cast<std::size_t>(Index)], font);
}

void frmFileProperties::cmdLine_Click() {
  EnableApply();
  const auto chosen = host_.ChooseColour(*this, lineColour_);
  if (!chosen) return;
  lineColour_ = *chosen;
  ShowSampleColour(*lblLine, lineColour_);
}

void frmFileProperties::cmdDFont_Click(int Index) {
  EnableApply();
  FontChoice& font = Index == 0 ? defaultHeaderFont_ : defaultBodyFont_;
  const auto chosen = host_.ChooseFont(*this, font, Index == 0 ? 8 : 6, Index == 0 ? 30 : 14);
  if (!chosen) return;
  font = *chosen;
  QLabel& label = *lblDFont[static_cast<std::size_t>(Index)];
  // The darkBack property set by lblDFont_Click keeps a white sample on black after a font change.
  ShowSampleFont(label, font, label.property("darkBack").toBool());
}

void frmFileProperties::cmdDline_Click() {
  EnableApply();
  const auto chosen = host_.ChooseColour(*this, defaultLineColour_);
  if (!chosen) return;
  defaultLineColour_ = *chosen;
  ShowSampleColour(*lblDLine, defaultLineColour_, lblDLine->property("darkBack").toBool());
}

// The colour chooser starts from the colour picked last on either defaults sample, since
// lblDLine_Click shares lastDialogColour_; only the font's colour changes here.
void frmFileProperties::lblDFont_Click(int Index) {
  const auto chosen = host_.ChooseColour(*this, lastDialogColour_);
  if (!chosen) return;
  lastDialogColour_ = *chosen;
  FontChoice& font = Index == 0 ? defaultHeaderFont_ : defaultBodyFont_;
  font.Color = *chosen;
  QLabel& label = *lblDFont[static_cast<std::size_t>(Index)];
  // A white sample stays readable on black.
  label.setProperty("darkBack", font.Color == kWhite);
  ShowSampleFont(label, font, font.Color == kWhite);
}

void frmFileProperties::lblDLine_Click() {
  const auto chosen = host_.ChooseColour(*this, lastDialogColour_);
  if (!chosen) return;
  lastDialogColour_ = *chosen;
  defaultLineColour_ = *chosen;
  lblDLine->setProperty("darkBack", defaultLineColour_ == kWhite);
  ShowSampleColour(*lblDLine, defaultLineColour_, defaultLineColour_ == kWhite);
}

// Applies the song page and saves changed defaults. The fields ApplyFileProperties returns are
// copied back: CloseAfterApply as it came out, so OK can stay open, and the password state and
// both tempo texts, rewritten only where they differ.
void frmFileProperties::Command5_Click() {
  const FilePropertiesTexts texts{str_ReEnterPassword, str_ValidatePassword, str_PasswordDidNotMatch, str_Warning,
                                  str_PasswordOK,      str_PasswordValidated, str_InvalidTempo,       str_Error};
  FileApplyOutcome out;
  // The step of the whole window is kept when it closes.
  ChangeSong(host_.SongTarget(), [&] {
    out = ApplyFileProperties(
        host_.Song().Info, Entries(), CloseAfterApply, S(dTempo->text()), host_.Store(), host_.Ask(),
        [this](const std::string& prompt, const std::string& title) { return host_.AskPasswordAgain(*this, prompt, title); },
        texts);
    return SongChanged::Yes;
  });
  CloseAfterApply = out.CloseAfterApply;
  password_ = out.Password;
  ShowPasswordBox();
  // Setting these fires textChanged and enables Apply again, which is why Command5 is disabled at
  // the end.
  if (valBox1->text() != Q(out.TempoText)) valBox1->setText(Q(out.TempoText));
  if (dTempo->text() != Q(out.DefaultTempo)) dTempo->setText(Q(out.DefaultTempo));
  // The defaults of new songs are written by Apply and OK alone, and only when the page changed.
  if (const SongDefaults page = Defaults(); !(page == savedDefaults_)) {
    SaveSongDefaults(host_.Store(), page);
    savedDefaults_ = page;
  }
  ShowTempoName();
  Command5->setEnabled(false);
}

// OK applies with CloseAfterApply set and closes only if the apply left it set; otherwise the
// window stays open for correction.
void frmFileProperties::Command1_Click() {
  CloseAfterApply = true;
  Command5_Click();
  if (CloseAfterApply) Command2_Click();
}

void frmFileProperties::Command2_Click() { reject(); }

// The base class closes the window first. closed_ lets only the first call per showing finish the
// session, and a session is made here if Form_Load never opened one. Finishing with IfDiffers
// records a step only when the song differs from its state when the session opened.
void frmFileProperties::done(int result) {
  QDialog::done(result);
  if (closed_) return;
  closed_ = true;
  if (!session_) session_.emplace(host_.SongTarget(), SongChangeRules{.Layout = Relayout::Always});
  session_->Finish(SongChanged::IfDiffers);
  session_.reset();
  if (UnloadOnClose) deleteLater();
}

// The event always passes on to the base filter, so nothing is consumed. A move over the song
// frame resets vbRowSpacing, one over the defaults frame resets dVSpacing, and one over either
// page resets both. A release on a defaults sample opens its colour chooser.
bool frmFileProperties::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    if (watched == Frame3 || watched == picPages[0] || watched == picPages[1]) vbRowSpacing->ResetHighlights();
    if (watched == Frame5 || watched == picPages[0] || watched == picPages[1]) dVSpacing->ResetHighlights();
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == lblDFont[0]) lblDFont_Click(0);
    if (watched == lblDFont[1]) lblDFont_Click(1);
    if (watched == lblDLine) lblDLine_Click();
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace fl
