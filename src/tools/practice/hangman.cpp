/*
 * Runs the word-guessing game. HangmanLineIndex picks a line of the word file from a draw, and
 * NewGame splits that line into phrase and category. Each GuessLetter updates the guessed letters,
 * the dashed display from HangmanDisplay and the remaining tries. NoGame and NewGame reset all
 * game state together, and HasGame, which rests on an empty problem text, gates every guess.
 */
#include "tools/practice/hangman.h"

#include <algorithm>
#include <cmath>

#include "common/folders.h"

namespace fl {
namespace hangman_detail {

// Folds only A to Z; other bytes, including those of multi-byte characters, stay unchanged.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A letter that one of the 26 buttons guesses.
bool IsGuessable(char c) { return LowerAscii(c) >= 'a' && LowerAscii(c) <= 'z'; }

// The number of bytes of the UTF-8 character that starts with lead.
std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  // A stray continuation byte or an invalid lead counts as one byte, so the walk always advances.
  return 1;
}

}  // namespace hangman_detail

using namespace hangman_detail;

std::filesystem::path HangmanWordsFile() { return DataFolder() / "hangman.words"; }

int HangmanLineIndex(int lines, double r) {
  if (lines <= 0) return 0;
  // Example: 10 lines and r = 0.37 give index 3. An r of 1 would give 10 and is held at 9; a
  // negative r gives 0.
  const int k = static_cast<int>(std::floor(lines * r));
  const int last = lines - 1;
  return k < 0 ? 0 : (k > last ? last : k);
}

std::string HangmanDisplay(std::string_view phrase, std::string_view guessed) {
  std::string shown;
  for (std::size_t i = 0; i < phrase.size();) {
    // The length is cut at the end of the text, so a truncated multi-byte character is copied as
    // far as it goes. Example: "A b" with "a" guessed shows "A -".
    const std::size_t length = std::min(Utf8Length(static_cast<unsigned char>(phrase[i])), phrase.size() - i);
    const char c = phrase[i];
    if (IsGuessable(c) && guessed.find(LowerAscii(c)) == std::string_view::npos) {
      shown += '-';
    } else {
      shown.append(phrase.substr(i, length));
    }
    i += length;
  }
  return shown;
}

void HangmanGame::NoGame(std::string problem) {
  problem_ = std::move(problem);
  phrase_.clear();
  category_.clear();
  guessed_.clear();
  display_.clear();
  tries_ = kHangmanTries;
  // With a problem set and every letter unavailable, LetterAvailable and GuessLetter refuse all
  // input until NewGame.
  available_.fill(false);
}

void HangmanGame::NewGame(const std::vector<std::string>& lines, double r) {
  if (lines.empty()) {
    NoGame("The word file holds no puzzle.");
    return;
  }
  const int index = HangmanLineIndex(static_cast<int>(lines.size()), r);
  const std::string& line = lines[static_cast<std::size_t>(index)];
  const std::size_t comma = line.find(',');
  if (comma == std::string::npos) {
    // The line number is counted from 1.
    NoGame("Line " + std::to_string(index + 1) + " of the word file has no comma between phrase and category.");
    return;
  }
  problem_.clear();
  phrase_ = line.substr(0, comma);
  // The category is everything after the first comma, later commas included.
  category_ = line.substr(comma + 1);
  guessed_.clear();
  display_ = HangmanDisplay(phrase_, guessed_);
  tries_ = kHangmanTries;
  available_.fill(true);
}

std::string HangmanGame::Hint() const { return "Can you guess the " + category_ + "?"; }

bool HangmanGame::LetterAvailable(int index) const {
  return index >= 0 && index < 26 && available_[static_cast<std::size_t>(index)];
}

HangmanGame::Guess HangmanGame::GuessLetter(int index) {
  if (!HasGame() || !LetterAvailable(index)) return Guess::Ignored;
  // The button is spent before the phrase is checked, so neither a hit nor a miss can be repeated.
  available_[static_cast<std::size_t>(index)] = false;
  const char letter = static_cast<char>('a' + index);
  bool inPhrase = false;
  // The match ignores case, because guessed_ holds only lower-case letters.
  for (char c : phrase_) inPhrase = inPhrase || LowerAscii(c) == letter;
  if (inPhrase) {
    guessed_ += letter;
    display_ = HangmanDisplay(phrase_, guessed_);
    // Won once every letter the buttons can guess is guessed (a hyphen in the phrase is no letter).
    for (const char c : phrase_) {
      if (IsGuessable(c) && guessed_.find(LowerAscii(c)) == std::string::npos) return Guess::Hit;
    }
    return Guess::Won;
  }
  // Five misses take tries from 5 down to 0; only a miss with none left loses, so tries never go
  // below zero.
  if (tries_ == 0) return Guess::Lost;
  --tries_;
  return Guess::Miss;
}

}  // namespace fl
