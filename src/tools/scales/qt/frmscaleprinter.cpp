#include "tools/scales/qt/frmscaleprinter.h"

#include <QStyle>

#include <cmath>

#include "common/helpers.h"
#include "language/qt/languageloader.h"
#include "tools/scales/qt/frmscalemanager.h"
#include "tools/scales/scalefile.h"
#include "tools/scales/scaleprinter.h"

namespace fl {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kTwipsPerPixel = 15;

int Px(int twips) { return static_cast<int>(std::nearbyint(twips / static_cast<double>(kTwipsPerPixel))); }

}  // namespace

frmScalePrinter::frmScalePrinter(QWidget* owner, ToolWindowHost& host, frmScaleManager& manager)
    : QDialog(owner), host_(host), manager_(manager) {
  setObjectName("frmScalePrinter");
  setModal(true);
  setFont(QFont("Tahoma"));
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(Px(120), Px(120), Px(5535), Px(255));
  lstScales = new QListWidget(this);
  lstScales->setObjectName("lstScales");
  lstScales->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Columns: the items run down and on into the next column.
  lstScales->setFlow(QListView::TopToBottom);
  lstScales->setWrapping(true);
  lstScales->setResizeMode(QListView::Adjust);
  lstScales->move(Px(120), Px(480));
  Command1 = new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), QString(), this);
  Command1->setObjectName("Command1");
  Command1->resize(Px(735), Px(375));
  Command2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QString(), this);
  Command2->setObjectName("Command2");
  Command2->resize(Px(735), Px(375));
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  ApplyDesignTexts(*this);
  resize(Px(6315), Px(4350));
}

void frmScalePrinter::Form_Load() {
  LoadLanguage(*this);
  FillScaleList();
  lstScales->update();
}

void frmScalePrinter::FillScaleList() {
  lstScales->clear();
  for (const std::string& name : manager_.RealScales()) lstScales->addItem(Q(name));
}

std::vector<std::string> frmScalePrinter::Chosen() const {
  std::vector<std::string> names;
  for (int i = 0; i < lstScales->count(); ++i) {
    if (lstScales->item(i)->isSelected()) names.push_back(lstScales->item(i)->text().toStdString());
  }
  return names;
}

void frmScalePrinter::PrintScales() {
  const std::vector<std::string> names = Chosen();
  // A scale whose file no longer reads leaves its cell empty; the others still print, and the
  // closing message names the ones left out instead of counting them as printed.
  std::vector<std::string> unreadable;
  // The scales go on over as many pages as they need, each with the header.
  const int pages = ScalePrintPageCount(static_cast<int>(names.size()), kScalePageUnits);
  const bool printed = host_.PrintPages(pages, [&](Canvas& page, int index) {
    if (index == 0) unreadable.clear();
    PrintScalesPage(
        page, names, str_PrintedWith,
        [&](int X, int Y, const std::string& name) {
          try {
            manager_.PrintScale(page, (ScaleFolder() / name).string(), X, Y, name);
          } catch (const ScaleFileError&) {
            unreadable.push_back(name);
          }
        },
        index);
  });
  if (!printed) {
    ShowError(host_.Ask(), "The scales could not be printed: no printer is set up, or the printer did not start or did not take the pages.");
    return;
  }
  const int done = static_cast<int>(names.size() - unreadable.size());
  if (!unreadable.empty()) {
    std::string list;
    for (const std::string& name : unreadable) list += (list.empty() ? "\"" : ", \"") + name + "\"";
    const std::string text = (done > 0 ? ScalesDoneText(done, str_ScalePrinted, str_ScalesPrinted) + "\n\n" : std::string()) +
                             "These scales were not printed, as their files hold no scale: " + list + ".";
    host_.Ask().message(text, str_Error, PromptButtons::OK, PromptIcon::Information);
    return;
  }
  host_.Ask().message(ScalesDoneText(done, str_ScalePrinted, str_ScalesPrinted), str_Done,
                      PromptButtons::OK, PromptIcon::Information);
}

void frmScalePrinter::Command2_Click() {
  if (Chosen().empty()) {
    host_.Ask().message(str_pleaseChooseOneToPrint, str_Error, PromptButtons::OK, PromptIcon::Information);
    return;
  }
  PrintScales();
}

void frmScalePrinter::Command1_Click() {
  if (!DeleteChosenScales(host_.Ask(), *this, Chosen())) return;
  lstScales->update();
  manager_.RefreshFileList();
  manager_.RefreshFilter();
  accept();
}

void frmScalePrinter::Form_Resize() {
  const int W = width() * kTwipsPerPixel;
  const int H = height() * kTwipsPerPixel;
  const ScalePrinterLayout l =
      ScalePrinterLayoutOf(W, H, lstScales->y() * kTwipsPerPixel, Command1->width() * kTwipsPerPixel,
                           Command2->height() * kTwipsPerPixel);
  lstScales->resize(std::max(1, Px(l.ListWidth)), std::max(1, Px(l.ListHeight)));
  Command2->move(Px(l.PrintLeft), Px(l.PrintTop));
  Command1->move(Px(l.DeleteLeft), Px(l.DeleteTop));
  // As many columns as the rule gives: each column is the list's width shared out (the inner width
  // from its new size: its viewport is laid out only later, and a hidden list's still has the width
  // it was made with).
  const int inner = lstScales->width() - 2 * lstScales->frameWidth();
  lstScales->setGridSize(QSize(std::max(1, inner / l.ListColumns), lstScales->fontMetrics().height() + 2));
}

void frmScalePrinter::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Form_Resize();
}

void frmScalePrinter::done(int result) {
  // Form_Unload: the main window's scale list drops deleted scales.
  host_.PopulateScaleList();
  QDialog::done(result);
}

}  // namespace fl
