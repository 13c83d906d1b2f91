/*
 * Holds the instrument lists' 128 names in a constant array indexed by General MIDI program
 * number, and InstrumentListName reads from it after a range check. The array's size is
 * kInstrumentCount, so an initialiser with more names than that fails to compile.
 */
#include "common/instrumentnames.h"

#include <array>

namespace fl {

namespace {

// Four names per row, with the row's program numbers in its trailing comment. Each entry is
// returned exactly as written here, spellings included.
constexpr std::array<const char*, kInstrumentCount> kInstrumentNames = {
    "Piano (Warm)", "Piano (Mid)", "Piano (Treble)", "Piano (HT)",  // 0..3
    "E. Piano (Soft)", "E. Piano (Mid)", "Harpsichord", "Clavinet",  // 4..7
    "Celesta", "Glockenspiel", "Music Box", "Vibraphone",  // 8..11
    "Marimba", "Xylophone", "Tubular bell", "Dulcimer",  // 12..15
    "Organ (Soft)", "Organ (Wooden)", "Organ (Mid)", "Church Organ",  // 16..19
    "Reed Organ", "Accordion", "Harmonica", "Tango Accordion",  // 20..23
    "A. Guitar (Nylon)", "A. Guitar (Steel)", "E. Guitar (Jazz)", "E. Guitar (Clean)",  // 24..27
    "E. Guitar (Muted)", "E. Guitar (OD)", "E. Guitar (Dist.)", "Guitar Harmonics",  // 28..31
    "Acoustic Bass", "Fingered Bass", "Picked Bass", "Fretless Bass",  // 32..35
    "Slap Bass 1", "Slap Bass 2", "Synth Bass 1", "Synth Bass 2",  // 36..39
    "Violin", "Viola", "Cello", "Contrabass",  // 40..43
    "Tremolo Strings", "Pizzicato", "Harp", "Timpani",  // 44..47
    "Strings", "Slow Strings", "Syn Strings 1", "Syn Strings 2",  // 48..51
    "Choir Aahs", "Voice Oohs", "SynVox", "Orchestra Hit",  // 52..55
    "Trumpet", "Trombone", "Tuba", "Muted Trumpet",  // 56..59
    "French Horn", "Brass 1", "Synth Brass 1", "Synth Brass 2",  // 60..63
    "Soprano Sax", "Alto Sax", "Tenor Sax", "Baritone Sax",  // 64..67
    "Oboe", "English Horn", "Basson", "Clarinet",  // 68..71
    "Piccolo", "Flute", "Recorder", "Pan Flute",  // 72..75
    "Bottle Blow", "Shakuhachi", "Whistle", "Ocarina",  // 76..79
    "Square Wave", "Saw Wave", "Syn. Calliope", "Chiffer Lead",  // 80..83
    "Charang", "Solo Vox", "5th Saw Wave", "Bass&Lead",  // 84..87
    "Fantasia", "Warm Pad", "PolySynth", "Space Voice",  // 88..91
    "Bowed Glass", "Metal Pad", "Halo Pad", "Sweep Pad",  // 92..95
    "Ice Rain", "Sound Track", "Crystal", "Atmosphere",  // 96..99
    "Brightness", "Goblin", "Echo Drops", "Star Theme",  // 100..103
    "Sitar", "Banjo", "Shamisen", "Koto",  // 104..107
    "Kalimba", "Bag Pipe", "Fiddle", "Shanai",  // 108..111
    "Tinkle Bell", "Agogo", "Steel Drums", "Woodblock",  // 112..115
    "Taiko", "Melo Tom 1", "Synth Drum", "Reverse Cymbal",  // 116..119
    "Guitar FretNoise", "Breath Noise", "Seashore", "Bird",  // 120..123
    "Telephone 1", "Helicopter", "Applause", "Gun Shot",  // 124..127
};

}  // namespace

// Rejects negative numbers and numbers of kInstrumentCount or more before indexing, so every int16
// is handled: −1 and 128 give the empty text, and 24 gives "A. Guitar (Nylon)". The result is a
// new std::string built from the array's text.
std::string InstrumentListName(std::int16_t Program) {
  if (Program < 0 || Program >= kInstrumentCount) return {};
  return kInstrumentNames[static_cast<std::size_t>(Program)];
}

}  // namespace fl
