#pragma once
// The music-paper generator: pages of empty staff sets of the chosen staves, strings, spacing and
// colour, previewed beside the options and printed as often as asked, each page a print document of
// its own.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <functional>
#include <optional>

#include "common/widgets/valbox.h"
#include "exchange/printing/musicpaper.h"
#include "exchange/printing/pagepass.h"
#include "exchange/qt/kvex_frmprintpreview.h"
#include "exchange/qt/pageprinter.h"
#include "language/generated/messages.h"
#include "platform/prompter.h"

namespace fl {

struct MusicPaperContext {
  Prompter& Ask;
  PagePrinter& Printer;
  // The page values in force.
  std::function<PrintFrame()> Frame;
  // The colour dialog: the colour chosen, or none when it is cancelled.
  std::function<std::optional<Colour>(Colour current)> ChooseColour;
};

class frmMusicPaper : public QDialog, public frmMusicPaperMessages {
  Q_OBJECT
 public:
  frmMusicPaper(QWidget* owner, MusicPaperContext context);

  void Form_Load();
  void chkStaff_Click(int Index);
  void tbString_Click(int Index);
  void PIcCol_Click();
  void Command3_Click();  // OK: print, then close
  void Command2_Click();  // Cancel
  void DrawPaperPreview();

  // The options as the controls hold them.
  MusicPaperOptions Options() const;

  std::array<QCheckBox*, 3> chkStaff{};
  std::array<QRadioButton*, 4> tbString{};
  valBox* tPages = nullptr;
  valBox* txtSep = nullptr;
  QLabel* PIcCol = nullptr;
  PreviewSurface* picBMP2 = nullptr;
  std::array<QLabel*, 2> Label1{};
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;

  Colour SwatchColour() const { return swatch_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void ShowSwatch();
  MusicPaperContext c_;
  Colour swatch_ = 0;
  Colour fv_ = 0;  // the colour dialog's colour: the last one chosen in it
};

}  // namespace fl
