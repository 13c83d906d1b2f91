/*
 * Lists and opens the program's MIDI output devices. SystemMidiBackend puts the built-in
 * synthesizer first, with id -1, followed by the names its MidiPortSystem reports, each taking its
 * position in that list as its id. Open sends -1 to the synthesizer and any other non-negative id
 * to the port system. AlsaPorts makes a fresh RtMidi client for each listing and each opening, and
 * collects RtMidi's errors and warnings in a string through the error callback. An opened port
 * owns its client, so Send can return that text, which is empty when the message went out.
 */
#include "platform/midioutsystem.h"

#include <RtMidi.h>
#include <unistd.h>

#include <utility>

#include "platform/midioutsynth.h"

namespace fl {

namespace {

// The built-in synthesizer as an open device.
class SynthPort : public MidiPort {
 public:
  explicit SynthPort(std::unique_ptr<BuiltInSynth> synth) : synth_(std::move(synth)) {}
  std::string Send(const MidiBytes& message) override {
    // Playing through the synthesizer reports no failure, so the result is always empty.
    synth_->Play(message);
    return {};
  }

 private:
  std::unique_ptr<BuiltInSynth> synth_;
};

// An RtMidi client whose errors and warnings go to a text of its own instead of the terminal or an
// exception: each call is judged by that text afterwards.
struct RtClient {
  std::unique_ptr<RtMidiOut> out;
  // Kept on the heap so that the address handed to the error callback stays the same when the
  // client is moved into an RtMidiPort.
  std::unique_ptr<std::string> error = std::make_unique<std::string>();
};

class RtMidiPort : public MidiPort {
 public:
  explicit RtMidiPort(RtClient client) : client_(std::move(client)) {}
  std::string Send(const MidiBytes& message) override {
    // Cleared first so that only what this send raises is returned; an empty text means the
    // message went out.
    client_.error->clear();
    try {
      client_.out->sendMessage(message.Bytes, message.Count);
    } catch (const RtMidiError& e) {
      return e.getMessage();
    }
    return *client_.error;
  }

 private:
  RtClient client_;
};

class AlsaPorts : public MidiPortSystem {
 public:
  std::vector<std::string> PortNames() override {
    std::vector<std::string> names;
    RtClient client = Client();
    // Without a sequencer client the list is simply empty.
    if (!client.out) return names;
    try {
      const unsigned n = client.out->getPortCount();
      for (unsigned i = 0; i < n; ++i) {
        std::string name = client.out->getPortName(i);
        // A port with an empty name is left out of the list.
        if (!name.empty()) names.push_back(std::move(name));
      }
    } catch (const RtMidiError&) {
    }
    return names;
  }

  std::unique_ptr<MidiPort> OpenPort(unsigned index, std::string& error) override {
    RtClient client = Client();
    if (!client.out) {
      error = "the ALSA sequencer is not available";
      return nullptr;
    }
    try {
      // The index is checked against the count now, because the port it named when listed may have
      // gone.
      if (index >= client.out->getPortCount()) {
        error = "there is no MIDI output port " + std::to_string(index);
        return nullptr;
      }
      // Cleared so that only what openPort reports is seen below.
      client.error->clear();
      client.out->openPort(index, "Fretloom");
    } catch (const RtMidiError& e) {
      error = e.getMessage();
      return nullptr;
    }
    // An open can fail through the callback without throwing, so the port is checked, and the
    // recorded text or a general message is returned.
    if (!client.out->isPortOpen()) {
      error = client.error->empty() ? "the MIDI output port did not open" : *client.error;
      return nullptr;
    }
    // Moving the client keeps the callback's string at the same address.
    return std::make_unique<RtMidiPort>(std::move(client));
  }

 private:
  // A sequencer client, or none. Without /dev/snd/seq RtMidi would complain on the terminal and
  // throw; looking first keeps that quiet.
  static RtClient Client() {
    RtClient client;
    if (access("/dev/snd/seq", R_OK | W_OK) != 0) return client;
    try {
      client.out = std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, "Fretloom");
      client.out->setErrorCallback(
          [](RtMidiError::Type, const std::string& text, void* where) { *static_cast<std::string*>(where) = text; },
          client.error.get());
    } catch (const RtMidiError&) {
      // A client that could not be set up counts as no client.
      client.out.reset();
    }
    return client;
  }
};

}  // namespace

std::unique_ptr<MidiPortSystem> AlsaMidiPorts() { return std::make_unique<AlsaPorts>(); }

SystemMidiBackend::SystemMidiBackend(std::unique_ptr<MidiPortSystem> ports)
    : ports_(ports ? std::move(ports) : AlsaMidiPorts()) {}

std::vector<MidiDeviceEntry> SystemMidiBackend::Devices() {
  // With ports "A" and "B" listed, the entries are (synth, -1), (A, 0), (B, 1).
  std::vector<MidiDeviceEntry> list{{kBuiltInSynthName, -1}};
  const std::vector<std::string> names = ports_->PortNames();
  for (std::size_t i = 0; i < names.size(); ++i) list.push_back({names[i], static_cast<std::int32_t>(i)});
  return list;
}

std::unique_ptr<MidiPort> SystemMidiBackend::Open(std::int32_t id, std::string& error) {
  if (id == -1) {
    std::unique_ptr<BuiltInSynth> synth = BuiltInSynth::Create(error);
    // Create and StartAudio both fill error on failure, and a failure of either opens nothing.
    if (!synth || !synth->StartAudio(error)) return nullptr;
    return std::make_unique<SynthPort>(std::move(synth));
  }
  // Any negative id other than -1 names no device.
  if (id < 0) {
    error = "there is no MIDI output device " + std::to_string(id);
    return nullptr;
  }
  // The port system checks the index against the ports present now.
  return ports_->OpenPort(static_cast<unsigned>(id), error);
}

std::unique_ptr<MidiOut> CreateProgramMidiOut() {
  auto out = std::make_unique<MidiOut>(std::make_unique<SystemMidiBackend>());
  // The log tap, if any, is set from the environment before the MidiOut is handed out.
  AttachMidiLogFromEnvironment(*out);
  return out;
}

}  // namespace fl
