// frmMain: the playback engine and the Sound menu. The engine runs its timers on a thread of its
// own and never waits for the window: its requests queue up and the window delivers them on its
// own thread.
#include <QMenu>
#include <QMetaObject>

#include "dialogs/kvex_frmspeedtrainer.h"
#include "document/current.h"
#include "document/songlists.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/mainplaybackview.h"
#include "mainwindow/playbacksettingsof.h"
#include "playback/engine.h"
#include "playback/playbackview.h"
#include "playback/timerhost.h"

namespace fl {

PlaybackSettings PlaybackSettingsOf(const Settings& s) {
  PlaybackSettings p;
  p.CountIn = s.CountIn;
  p.MetronomeOn = s.MetronomeOn;
  p.FollowPlayback = s.FollowPlayback;
  p.HiPrecisionPlayback = s.HiPrecisionPlayback;
  p.OutputProgram = s.OutputProgram;
  p.BendCoefficient = s.BendCoefficient;
  p.NormalVibratoBend = s.NormalVibratoBend;
  p.WideVibratoBend = s.WideVibratoBend;
  p.VibratoCount = s.VibratoCount;
  return p;
}

void frmMain::StartPlayback() {
  playbackHost_ = std::make_unique<EngineThreadHost>();
  playbackSide_ = std::make_unique<MainPlaybackView>(*this);
  playbackQueue_ = std::make_unique<PlaybackViewQueue>([this] {
    QMetaObject::invokeMethod(this, [this] { playbackQueue_->Deliver(*playbackSide_); }, Qt::QueuedConnection);
  });
  engine_ = std::make_unique<PlaybackEngine>(*midi_, *playbackHost_, *playbackQueue_);
  forms_.Register("kvex_frmSpeedTrainer", [this](QWidget& owner) {
    auto form = std::make_unique<kvex_frmSpeedTrainer>(&owner, *engine_, CurrentDocument, CurrentEdit, *ask_);
    form->Form_Load();
    return form;
  });
}

void frmMain::mnuSoundPlayFromHere_Click() {
  engine_->SetSettings(PlaybackSettingsOf(settings_));
  engine_->mnuSoundPlayFromHere_Click(CurrentDocument, CurrentEdit);
}

void frmMain::mnuSoundPlayFromStart_Click() {
  engine_->SetSettings(PlaybackSettingsOf(settings_));
  engine_->mnuSoundPlayFromStart_Click(CurrentDocument, CurrentEdit);
}

void frmMain::mnuSoundPlayBar_Click() {
  engine_->SetSettings(PlaybackSettingsOf(settings_));
  engine_->mnuSoundPlayBar_Click(CurrentDocument, CurrentEdit);
}

void frmMain::mnuSoundStop_Click() { engine_->mnuSoundStop_Click(); }

void frmMain::mnuSoundSpeedTraining_Click() {
  engine_->SetSettings(PlaybackSettingsOf(settings_));
  forms_.ShowModal("kvex_frmSpeedTrainer");
  // Made anew at every opening, so that it shows the values the engine last accepted.
  forms_.Unload("kvex_frmSpeedTrainer");
}

}  // namespace fl
