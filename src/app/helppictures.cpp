// flhelppictures OUTFOLDER SAMPLESFOLDER: takes the pictures of the help pages and the README from
// the program's own windows. It starts the main window as fl404 does, opens the samples, works the
// menus and panels the pages describe, and saves each window as the page shows it. Run it through
// scripts/help-pictures, which gives it a display of its own, so that the pictures can be renewed
// whenever a window changes.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "document/current.h"
#include "mainwindow/frmmain.h"
#include "tools/drums/drumgrid.h"
#include "tools/drums/qt/frmdrummachine.h"
#include "tools/metronome/metronometable.h"
#include "tools/metronome/qt/frmmetronome.h"
#include "tools/tuner/qt/frmguitartuner.h"

namespace {

QString outFolder;
QString samples;
int failures = 0;

void Fail(const QString& what) {
  std::fprintf(stderr, "flhelppictures: %s\n", qPrintable(what));
  std::fflush(stderr);
  ++failures;
}

template <class T>
T* TopLevel() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* t = qobject_cast<T*>(w); t != nullptr && t->isVisible()) return t;
  }
  return nullptr;
}

QWidget* TopLevelNamed(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->objectName() == name) return w;
  }
  return nullptr;
}

QAction* ActionNamed(QWidget* window, const QString& name) {
  if (window == nullptr) return nullptr;
  for (QAction* a : window->findChildren<QAction*>()) {
    if (a->objectName().compare(name, Qt::CaseInsensitive) == 0) return a;
  }
  return nullptr;
}

QAction* ActionTitled(QWidget* window, const QString& text) {
  if (window == nullptr) return nullptr;
  for (QAction* a : window->findChildren<QAction*>()) {
    if (a->text().remove('&') == text) return a;
  }
  return nullptr;
}

void Trigger(QAction* action, const QString& what) {
  if (action == nullptr) return Fail("no command " + what);
  // Later: a command that opens a modal window runs its own loop, and the next steps run in it.
  QTimer::singleShot(0, action, [action] { action->trigger(); });
}

void Save(QWidget* window, const QString& name, int width = 0) {
  if (window == nullptr) return Fail("no window for " + name);
  QImage picture = window->grab().toImage();
  if (width > 0 && picture.width() > width) picture = picture.scaledToWidth(width, Qt::SmoothTransformation);
  const QString path = QDir(outFolder).filePath(name);
  const bool jpeg = name.endsWith(".jpg");
  if (!picture.save(path, jpeg ? "JPG" : "PNG", jpeg ? 88 : -1)) Fail("could not write " + path);
  else std::printf("wrote %s (%dx%d)\n", qPrintable(path), picture.width(), picture.height());
  std::fflush(stdout);
}

void CloseModal() {
  if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
}

fl::frmMain* mainWindow = nullptr;

// The cursor on the song's closing chord, so that the fretboard and the piano show its notes.
void CursorOnLastChord() {
  fl::CurrentEdit.CursorTrack = 0;
  fl::CurrentEdit.CursorBar = static_cast<std::int16_t>(fl::CurrentDocument.BarInfos.size() - 1);
  fl::CurrentEdit.CursorBeat = 0;
  fl::CurrentEdit.CursorString = 1;
  mainWindow->DrawDocument();
}

// The panel below the song that holds a picture box and its lists.
QWidget* PanelOf(const QString& name) {
  QWidget* box = mainWindow->findChild<QWidget*>(name);
  return box == nullptr ? nullptr : box->parentWidget();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Fretloom");
  if (argc != 3) {
    std::fprintf(stderr, "usage: flhelppictures OUTFOLDER SAMPLESFOLDER\n");
    return 2;
  }
  outFolder = QString::fromLocal8Bit(argv[1]);
  samples = QString::fromLocal8Bit(argv[2]);
  const QString song = QDir(samples).filePath("Sample Music/demo1.flm");

  fl::frmMainServices services;
  services.Arguments.push_back(song.toStdString());
  fl::frmMain window(std::move(services));
  mainWindow = &window;
  window.Form_Load();

  // Each step runs a moment after the one before, so that windows are shown and drawn.
  std::vector<std::function<void()>> steps = {
      [] { mainWindow->resize(1180, 860); },
      [] { Save(mainWindow, "main-window.png"); },
      [] { Trigger(ActionNamed(mainWindow, "mnuViewVirtualFretboard"), "View > Virtual Fretboard"); },
      [] { CursorOnLastChord(); },
      [] { Save(PanelOf("picFretboard"), "fretboard.jpg", 900); },
      [] { Trigger(ActionNamed(mainWindow, "mnuViewVirtualFretboard"), "View > Virtual Fretboard"); },
      [] { Trigger(ActionNamed(mainWindow, "mnuViewPiano"), "View > Piano"); },
      [] { CursorOnLastChord(); },
      [] { Save(PanelOf("picPiano"), "piano.jpg", 900); },
      [] { Trigger(ActionNamed(mainWindow, "mnuViewPiano"), "View > Piano"); },
      [] { Trigger(ActionNamed(mainWindow, "mnuFileProperties"), "File > Properties"); },
      [] { Save(QApplication::activeModalWidget(), "fileproperties.jpg"); },
      [] { CloseModal(); },
      // The drum machine with a sample beat, its options, the alternating pattern and Generate.
      [] { Trigger(ActionNamed(mainWindow, "mnuToolsDrumMachine"), "Tools > Drum Machine"); },
      [] {
        auto* drums = TopLevel<fl::frmDrumMachine>();
        if (drums == nullptr) return Fail("the drum machine did not open");
        const std::string failure = drums->ForceOpenFile(QDir(samples).filePath("Sample Drumbeats/8ths Basic.k4d").toStdString());
        if (!failure.empty()) Fail(QString::fromStdString(failure));
        drums->resize(760, 560);
      },
      [] { Save(TopLevel<fl::frmDrumMachine>(), "drummachine1.jpg"); },
      [] {
        if (auto* drums = TopLevel<fl::frmDrumMachine>()) drums->Run([](fl::DrumMachine& m) { m.ShowOptions(); });
      },
      [] { Save(TopLevel<fl::frmDrumMachine>(), "drummachine2.jpg"); },
      [] {
        auto* drums = TopLevel<fl::frmDrumMachine>();
        if (drums == nullptr) return;
        drums->Run([](fl::DrumMachine& m) { m.Command7_Click(); });  // the options' OK
        // Shift and a click on the number of the open high-hat's row (the eighth row of the kit, under
        // the heading row).
        drums->Run([](fl::DrumMachine& m) { m.picDocument_MouseDown(1, 1, 10, 8 * fl::kDrumRowHeight + 12); });
      },
      [] { Save(TopLevel<fl::frmDrumMachine>(), "drummachine3.jpg"); },
      [] {
        auto* drums = TopLevel<fl::frmDrumMachine>();
        if (drums != nullptr) drums->Run([](fl::DrumMachine& m) { m.Command3_Click(); });
        Trigger(ActionNamed(drums, "mnuFileGenerate"), "Drum Machine: File > Generate...");
      },
      [] { Save(QApplication::activeModalWidget(), "drummachine4.jpg"); },
      [] { CloseModal(); },
      [] {
        if (auto* drums = TopLevel<fl::frmDrumMachine>()) drums->hide();
      },
      // The metronome: a program, a beat set being edited, the options, a drum roll.
      [] { Trigger(ActionNamed(mainWindow, "mnuToolsMetronome"), "Tools > Metronome"); },
      [] {
        auto* metronome = TopLevel<fl::frmMetronome>();
        if (metronome == nullptr) return Fail("the metronome did not open");
        const std::string failure = metronome->ForceOpenFile(QDir(samples).filePath("Sample Metronome Beats/4-4 Medium.k4m").toStdString());
        if (!failure.empty()) Fail(QString::fromStdString(failure));
        metronome->resize(500, 250);
      },
      [] { Save(TopLevel<fl::frmMetronome>(), "metronome1.jpg"); },
      [] {
        if (auto* metronome = TopLevel<fl::frmMetronome>()) {
          metronome->Run([](fl::Metronome& m) { m.picDocument_MouseDown(100, fl::kTableRowHeight + fl::kTableRowHeight / 2); });
        }
      },
      [] { Save(TopLevel<fl::frmMetronome>(), "metronome2.jpg"); },
      [] {
        if (auto* metronome = TopLevel<fl::frmMetronome>()) {
          metronome->Run([](fl::Metronome& m) { m.HidePanels(); });
          metronome->Run([](fl::Metronome& m) { m.ShowOptions(); });
        }
      },
      [] { Save(TopLevel<fl::frmMetronome>(), "metronome3.jpg"); },
      [] {
        auto* metronome = TopLevel<fl::frmMetronome>();
        if (metronome == nullptr) return;
        metronome->Run([](fl::Metronome& m) { m.HidePanels(); });
        const std::string failure = metronome->ForceOpenFile(QDir(samples).filePath("Sample Metronome Beats/Drumroll 1.k4m").toStdString());
        if (!failure.empty()) Fail(QString::fromStdString(failure));
      },
      [] { Save(TopLevel<fl::frmMetronome>(), "metronome4.jpg"); },
      [] {
        if (auto* metronome = TopLevel<fl::frmMetronome>()) metronome->hide();
      },
      // The tuning editor of the guitar tuner.
      [] { Trigger(ActionNamed(mainWindow, "mnuGuitarTuner"), "Tools > Guitar Tuner"); },
      [] {
        auto* tuner = TopLevel<fl::frmGuitarTuner>();
        if (tuner == nullptr) return Fail("the guitar tuner did not open");
        tuner->mnuNewTuning_Click();
      },
      [] { Save(TopLevel<fl::frmGuitarTuner>(), "guitartuner_editor.jpg"); },
      [] {
        if (auto* tuner = TopLevel<fl::frmGuitarTuner>()) tuner->hide();
      },
      [&app] { app.exit(failures == 0 ? 0 : 1); },
  };
  auto* timer = new QTimer(&app);
  std::size_t next = 0;
  QObject::connect(timer, &QTimer::timeout, [&] {
    // A message nobody asked for would stop every step after it: it is named and dismissed.
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      Fail("a message came up: " + box->text());
      box->close();
      return;
    }
    if (next < steps.size()) steps[next++]();
  });
  timer->start(1200);
  const int result = app.exec();
  // A window that asks on closing (a changed song) is not asked: the pictures change nothing.
  std::_Exit(result);
}
