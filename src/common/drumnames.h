#pragma once
// The names of the percussion note codes: 0 "no drum", 1 .. 46 the drums a percussion line can play.
#include <cstdint>
#include <string>

namespace fl {

// The name of the drum that code Code sounds: the player sends code c as General MIDI percussion key
// c + 34, and the name is that key's ("Acoustic Bass Drum" for 1, key 35; "Splash Cymbal" for 21,
// key 55; "Low Agogo" for 34, key 68; "Mute Triangle" for 46, key 80). "-" for 0; the empty text for
// any code outside 0 .. 46.
std::string GetDrumString(std::int16_t Code);

}  // namespace fl
