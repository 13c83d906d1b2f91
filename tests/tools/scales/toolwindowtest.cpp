#include "toolwindowtest.h"

#include <QWidget>

namespace fl::test {

TestToolHost::TestToolHost() { out.SetRecordingSink(&sink); }
TestToolHost::~TestToolHost() { out.SetRecordingSink(nullptr); }

int TestToolHost::RunModal(QWidget& window) {
  modal.push_back(window.objectName().toStdString());
  if (onModal) onModal(window);
  return 1;
}

bool TestToolHost::PrintPage(const std::function<void(Canvas& page)>& draw) {
  if (printerMissing) return false;
  auto page = std::make_unique<RecordingCanvas>(1200, 1200);
  try {
    draw(*page);
  } catch (...) {
    return false;
  }
  pages.push_back(std::move(page));
  return true;
}

ManualTicks::ManualTicks() : before_(SetDefaultTickScheduler(&scheduler)) {}
ManualTicks::~ManualTicks() { SetDefaultTickScheduler(before_); }

void ManualTicks::Run(double ms) {
  // Step by step, so that a tick's handler can arm the next timer before time moves past it.
  for (double done = 0; done < ms; done += 1) {
    scheduler.Advance(1);
    QCoreApplication::sendPostedEvents();
  }
}

std::vector<int> NotesPlayed(const RecordingMidiSink& sink) {
  std::vector<int> notes;
  for (const MidiShortMessage& m : sink.Messages()) {
    if ((m.Status & 0xF0) == 0x90 && m.Data2 > 0) notes.push_back(m.Data1);
  }
  return notes;
}

}  // namespace fl::test
