/*
 * Shows guitar lessons kept as files in one folder per level, picked from a Lessons menu with one
 * submenu per level. Each submenu holds an install item, a separator and then one item per lesson
 * file, rebuilt by FillLevelMenu from ListLessons; lessons_ keeps the same names in the same
 * order, so item i+2 picks lessons_[level][i]. ShowLesson reads a file, parses it as RTF or falls
 * back to plain text, and fills the read-only box; lessonFile_ records the file shown, which is
 * what delete removes. The box is sized again on each resize.
 */
#include "tools/practice/qt/frmlessons.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextCursor>

#include <system_error>

#include "common/folders.h"
#include "common/helpers.h"
#include "docfile/atomicfile.h"
#include "language/qt/languageloader.h"
#include "tools/practice/richtext.h"

namespace fl {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A lesson is a few pages of rich text; a file beyond this is not shown.
constexpr std::size_t kMaxShownLessonBytes = 64 * 1024 * 1024;
constexpr int kBoxLeft = 8;
constexpr int kBoxTop = 8;

QFont BoxFont(double points) {
  QFont font("Tahoma");
  font.setPointSizeF(points);
  return font;
}

// The lesson as the box shows it: each paragraph with its alignment, each run with its format.
void ShowRichDocument(QTextEdit& box, const RichDocument& doc) {
  box.clear();
  QTextCursor cursor(box.document());
  for (std::size_t p = 0; p < doc.Paragraphs.size(); ++p) {
    const RichParagraph& paragraph = doc.Paragraphs[p];
    QTextBlockFormat block;
    switch (paragraph.Alignment) {
      case RichAlignment::Left:
        block.setAlignment(Qt::AlignLeft);
        break;
      case RichAlignment::Center:
        block.setAlignment(Qt::AlignHCenter);
        break;
      case RichAlignment::Right:
        block.setAlignment(Qt::AlignRight);
        break;
      case RichAlignment::Justify:
        block.setAlignment(Qt::AlignJustify);
        break;
    }
    // Clearing leaves one empty block; the first paragraph takes that block's format instead of
    // inserting a new one, so no blank line leads the lesson.
    if (p == 0) {
      cursor.setBlockFormat(block);
    } else {
      cursor.insertBlock(block);
    }
    for (const RichRun& run : paragraph.Runs) {
      QTextCharFormat format;
      format.setFontWeight(run.Bold ? QFont::Bold : QFont::Normal);
      format.setFontItalic(run.Italic);
      format.setFontUnderline(run.Underline);
      // An empty font name or a size of 0 or less leaves the run in the box's current font or
      // size.
      if (!run.FontName.empty()) format.setFontFamilies({Q(run.FontName)});
      if (run.PointSize > 0) format.setFontPointSize(run.PointSize);
      if (run.HasColour)
        format.setForeground(QColor(run.Color & 0xFF, (run.Color >> 8) & 0xFF, (run.Color >> 16) & 0xFF));
      cursor.insertText(Q(run.Text), format);
    }
  }
  box.moveCursor(QTextCursor::Start);
}

}  // namespace

frmLessons::frmLessons(QWidget* owner, PracticeWindowHost& host) : QMainWindow(owner, Qt::Window), host_(host) {
  setObjectName("frmLessons");
  setWindowTitle("Guitar Lessons");
  mnuLessons = menuBar()->addMenu(QString());
  mnuLessons->setObjectName("mnuLessons");
  // Each level's submenu starts with the install item at index 0 and a separator at index 1,
  // hidden until the level has lessons; FillLevelMenu keeps these two and rebuilds what follows.
  for (std::size_t level = 0; level < kLessonLevels.size(); ++level) {
    QMenu* submenu = mnuLessons->addMenu(QString());
    submenu->setObjectName(QString::fromUtf8(kLessonLevels[level].Submenu.data()));
    QAction* install = submenu->addAction(QString());
    install->setObjectName(QString("%1_0").arg(QString::fromUtf8(kLessonLevels[level].Items.data())));
    connect(install, &QAction::triggered, this, [this, level] { LevelItem_Click(level, 0); });
    QAction* separator = submenu->addSeparator();
    separator->setObjectName(QString("%1_1").arg(QString::fromUtf8(kLessonLevels[level].Items.data())));
    separator->setVisible(false);
    mnuLevel[level] = submenu;
  }
  MnuBar0 = mnuLessons->addSeparator();
  MnuBar0->setObjectName("MnuBar0");
  mnuDeleteLesson = mnuLessons->addAction(QString());
  mnuDeleteLesson->setObjectName("mnuDeleteLesson");
  connect(mnuDeleteLesson, &QAction::triggered, this, [this] { mnuDeleteLesson_Click(); });
  mnuHelpo = menuBar()->addAction(QString());
  mnuHelpo->setObjectName("mnuHelpo");
  connect(mnuHelpo, &QAction::triggered, this, [this] { mnuHelpo_Click(); });

  auto* client = new QWidget(this);
  setCentralWidget(client);
  txtLesson = new QTextEdit(client);
  txtLesson->setObjectName("txtLesson");
  txtLesson->setReadOnly(true);
  txtLesson->move(kBoxLeft, kBoxTop);
  ResetBox();
  txtLesson->setPlainText(kDefaultText);
  resize(600, 450);
  ApplyDesignTexts(*this);
}

void frmLessons::Form_Load() {
  LoadLanguage(*this);
  CreateLessonFolders();
  FillLessonMenus();
  // Item 2 is the first lesson of the first level; if that level has none, LevelItem_Click shows
  // nothing and the box keeps its default text.
  if (host_.LoadFirstLesson()) {
    LevelItem_Click(0, 2);
  } else {
    ShowChooseALesson();
  }
}

QList<QAction*> frmLessons::LevelItems(std::size_t level) const { return mnuLevel.at(level)->actions(); }

std::string frmLessons::LevelWord(std::size_t level) const {
  // level must be 0 to 4, one word for each level.
  const std::string* words[5] = {&str_Novice, &str_Easy, &str_Intermediate, &str_Difficult, &str_Expert};
  // The word is also the level's menu caption, access key and all: the caption shows it without.
  std::string word;
  const std::string& text = *words[level];
  // An '&' is dropped and the next character kept as it is: "&Novice" gives "Novice" and "&&"
  // gives one '&'; a final '&' stays.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    word += text[i];
  }
  return word;
}

void frmLessons::FillLessonMenus() {
  for (std::size_t level = 0; level < kLessonLevels.size(); ++level) FillLevelMenu(level);
}

void frmLessons::FillLevelMenu(std::size_t level) {
  QMenu* submenu = mnuLevel[level];
  const QList<QAction*> items = submenu->actions();
  // Removing from the end down to index 2 keeps the install item and separator and frees the old
  // lesson actions.
  for (qsizetype i = items.size() - 1; i >= 2; --i) {
    submenu->removeAction(items[i]);
    delete items[i];
  }
  lessons_[level] = ListLessons(level);
  const QString arrayName = QString::fromUtf8(kLessonLevels[level].Items.data());
  for (std::size_t i = 0; i < lessons_[level].size(); ++i) {
    // A name as a caption: an '&' in it is shown, not taken as the access key's mark.
    QAction* item = submenu->addAction(Q(lessons_[level][i]).replace('&', "&&"));
    item->setObjectName(QString("%1_%2").arg(arrayName).arg(i + 2));
    // The index handed to LevelItem_Click is the item's place in the submenu, two past its place
    // in lessons_.
    const int index = static_cast<int>(i) + 2;
    connect(item, &QAction::triggered, this, [this, level, index] { LevelItem_Click(level, index); });
  }
  // The separator shows only when at least one lesson follows it.
  submenu->actions().at(1)->setVisible(!lessons_[level].empty());
}

void frmLessons::LevelItem_Click(std::size_t level, int Index) {
  if (level >= kLessonLevels.size()) return;
  // Index 0 is the install item; the separator at index 1 has no handler connected.
  if (Index < 2) {
    InstallLesson(level);
    return;
  }
  const std::size_t lesson = static_cast<std::size_t>(Index - 2);
  // With no lesson at that place (a level without lessons at start-up) nothing is shown.
  if (lesson >= lessons_[level].size()) return;
  const std::string& title = lessons_[level][lesson];
  ShowLesson(LessonLevelFolder(level) / title, LevelWord(level), title);
}

void frmLessons::ShowChooseALesson() {
  lessonFile_.clear();
  txtLesson->setPlainText(Q(str_PleaseChooseOne));
  setWindowTitle(Q(str_GuitarLessons));
}

void frmLessons::ShowLesson(const std::filesystem::path& Path, const std::string& LevelWord, const std::string& Title) {
  std::string bytes;
  const FileReadResult read = ReadWholeFile(Path.string(), kMaxShownLessonBytes, bytes);
  // After a failed read the box, the caption and lessonFile_ stay as they were; an empty reason
  // gets a general wording.
  if (read.Outcome != FileReadResult::Status::Ok) {
    ShowError(host_.Ask(), "The lesson \"" + Title + "\" cannot be shown: " +
                               (read.Reason.empty() ? std::string("the file cannot be read") : read.Reason));
    return;
  }
  RichDocument doc;
  std::string error;
  // A file that isn't valid RTF is shown as its plain text.
  if (!ReadRtf(bytes, doc, error)) doc = PlainTextDocument(bytes);
  ResetBox();
  ShowRichDocument(*txtLesson, doc);
  // This is set only once the lesson is on screen, so delete acts on the file shown.
  lessonFile_ = Path;
  setWindowTitle(Q(LessonCaption(LevelWord, str_GuitarLessons, Title)));
}

void frmLessons::InstallLesson(std::size_t level) {
  FileQuestion question;
  question.Title = "Install " + std::string(kLessonLevels[level].Folder) + " Guitar Lesson";
  question.Filter = "Rich Text Format Files|*.rtf";
  question.DefaultExtension = "rtf";
  question.MustExist = true;
  const std::optional<std::string> chosen = host_.Ask().openFile(question);
  // A cancelled dialog changes nothing.
  if (!chosen) return;
  std::string error;
  const std::filesystem::path installed = InstallLessonFile(*chosen, level, error);
  // A failed install says why; the menus and the lesson shown stay as they were.
  if (installed.empty()) {
    ShowError(host_.Ask(), "The lesson could not be installed: " + error + ".");
    return;
  }
  // All levels are listed again so the new file appears; it is then shown with its file name as
  // the title.
  FillLessonMenus();
  host_.Ask().message(str_InstallOK, str_Done, PromptButtons::OK, PromptIcon::Information);
  ShowLesson(installed, LevelWord(level), installed.filename().string());
}

void frmLessons::ResetBox() {
  // setFont styles the box and setCurrentFont the text inserted next, so both are set.
  txtLesson->setFont(BoxFont(8.5));
  txtLesson->setCurrentFont(BoxFont(8.5));
}

void frmLessons::mnuDeleteLesson_Click() {
  const std::string shown = txtLesson->toPlainText().toStdString();
  // Delete acts only when a lesson file is shown; the starting text, the choose-one prompt or an
  // empty path stop it with a prompt.
  if (shown == kDefaultText || shown == str_PleaseChooseOne || lessonFile_.empty()) {
    host_.Ask().message(str_PleaseChooseOne, str_Error, PromptButtons::OK, PromptIcon::Information);
    return;
  }
  if (host_.Ask().message(str_ConfirmDelete, str_ConfirmationRequired, PromptButtons::YesNo, PromptIcon::Question) !=
      PromptAnswer::Yes) {
    return;
  }
  std::error_code ec;
  // remove returns false with no error when the file is already gone, and false with an error when
  // it cannot be removed; the two cases are told apart below.
  const bool removed = std::filesystem::remove(lessonFile_, ec);
  if (!removed && ec) {
    // The file stays, and so do its menu item and the lesson shown: nothing was uninstalled.
    ShowError(host_.Ask(), "The lesson " + lessonFile_.filename().string() + " could not be uninstalled: " +
                               ec.message());
    return;
  }
  // This is non-empty only when the file had vanished; the name is kept before lessonFile_ is
  // cleared.
  const std::string vanished = removed ? std::string() : lessonFile_.filename().string();
  FillLessonMenus();
  lessonFile_.clear();
  txtLesson->clear();
  // The box starts again in its own font, plain, with no indent.
  QFont plain = BoxFont(8);
  txtLesson->setFont(plain);
  txtLesson->setCurrentFont(plain);
  QTextBlockFormat block;
  block.setIndent(0);
  block.setLeftMargin(0);
  QTextCursor(txtLesson->document()).setBlockFormat(block);
  ShowChooseALesson();
  if (!vanished.empty()) {
    // Gone before the command came: its item is gone from the menu too, but nothing was uninstalled here.
    ShowError(host_.Ask(), "The lesson " + vanished + " could not be uninstalled: it is no longer there.");
    return;
  }
  host_.Ask().message(str_DeleteOK, str_Done, PromptButtons::OK, PromptIcon::Information);
}

// The help page lies in the data folder's Help folder and is opened through the host's desktop.
void frmLessons::mnuHelpo_Click() { host_.Desktop().Open((DataFolder() / "Help" / "guitarlessons.htm").string()); }

void frmLessons::Form_Resize() {
  // The window's outer size in twips, as the box's margins are counted.
  const QRect outer = frameGeometry();
  const QPoint origin = centralWidget()->mapTo(this, QPoint(kBoxLeft, kBoxTop));
  // Pixels are multiplied by 15 into twips for the sizing rules and the result divided back: a
  // 600-pixel-wide frame is 9000 twips, and the 20-pixel margin is passed as 300. The box's origin
  // is mapped into the window, so space above the central widget, such as the menu bar, counts.
  const LessonBoxSize size =
      LessonBoxSizeIn(outer.width() * 15, outer.height() * 15, (origin.x()) * 15, (origin.y()) * 15, 20 * 15);
  txtLesson->resize(size.Width / 15, size.Height / 15);
}

void frmLessons::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  Form_Resize();
}

void frmLessons::closeEvent(QCloseEvent* event) {
  reload_.Closed();
  QMainWindow::closeEvent(event);
}

void frmLessons::showEvent(QShowEvent* event) {
  reload_.Shown([this] {
    // As a window loaded afresh: no lesson shown until the loading shows one.
    lessonFile_.clear();
    ResetBox();
    txtLesson->setPlainText(kDefaultText);
    Form_Load();
  });
  QMainWindow::showEvent(event);
}

}  // namespace fl
