#pragma once
// The rhythm tools, given to the main window: the metronome, the Music Generator, and the drum
// machine's beat generator and batch conversion.
#include <string>

namespace fl {

class frmMain;

// Registers frmMetronome, kvex_frmRandomBacking, frmDrumBeatGenerator and frm_BatchDrumImport.
void RegisterRhythmForms(frmMain& window);

// The command line's metronome file: shows the metronome and opens the file in it. The reason of a
// failure, or "".
std::string OpenMetronomeFile(frmMain& window, const std::string& path);

}  // namespace fl
