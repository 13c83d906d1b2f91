#pragma once
// The program's MIDI devices: the built-in synthesizer first (item data -1, where the system's MIDI
// mapper stood), then the ALSA sequencer's output ports through RtMidi (item data: the port's
// number at the time of listing).
//
// On a machine without the ALSA sequencer (/dev/snd/seq) there are no ports, and without audio
// output the synthesizer refuses to open like any device that does not open.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/midiout.h"

namespace fl {

// The name of entry 0.
inline constexpr const char* kBuiltInSynthName = "Built-in synthesizer";

// The output ports of a MIDI system.
class MidiPortSystem {
 public:
  virtual ~MidiPortSystem() = default;
  virtual std::vector<std::string> PortNames() = 0;
  virtual std::unique_ptr<MidiPort> OpenPort(unsigned index, std::string& error) = 0;
};

// The ALSA sequencer's ports through RtMidi.
std::unique_ptr<MidiPortSystem> AlsaMidiPorts();

class SystemMidiBackend : public MidiBackend {
 public:
  // ports: the system's output ports (AlsaMidiPorts when not given).
  explicit SystemMidiBackend(std::unique_ptr<MidiPortSystem> ports = nullptr);
  std::vector<MidiDeviceEntry> Devices() override;
  std::unique_ptr<MidiPort> Open(std::int32_t id, std::string& error) override;

 private:
  std::unique_ptr<MidiPortSystem> ports_;
};

// The program's MidiOut: the system's devices, and the log tap that FL404_MIDI_LOG asks for.
std::unique_ptr<MidiOut> CreateProgramMidiOut();

}  // namespace fl
