/*
 * Implements the recording host and manual timing used by the window tests. TestToolHost logs the
 * modal windows and print jobs. ManualTicks swaps in a manual tick scheduler for its lifetime and
 * advances it. NotesPlayed filters the recorded MIDI for note-ons with a velocity.
 */
#include "toolwindowtest.h"

#include <QWidget>

namespace fl::test {

TestToolHost::TestToolHost() { out.SetRecordingSink(&sink); }
TestToolHost::~TestToolHost() { out.SetRecordingSink(nullptr); }

int TestToolHost::RunModal(QWidget& window) {
  modal.push_back(window.objectName().toStdString());
  if (onModal) onModal(window);
  // Every modal window reports 1, whatever onModal did.
  return 1;
}

bool TestToolHost::PrintPages(int count, const std::function<void(Canvas& page, int index)>& draw) {
  if (printerMissing) return false;
  std::vector<std::unique_ptr<RecordingCanvas>> job;
  // Pages are built in a local job and added to pages only after every draw has returned, so a
  // throwing draw leaves no partial job behind.
  try {
    for (int index = 0; index < count; ++index) {
      job.push_back(std::make_unique<RecordingCanvas>(1200, 1200));
      draw(*job.back(), index);
    }
  } catch (...) {
    return false;
  }
  for (auto& page : job) pages.push_back(std::move(page));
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
