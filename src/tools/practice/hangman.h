#pragma once
// The word-guessing game: a phrase with its category from Data/hangman.words (one puzzle a line,
// the phrase before the first comma, the category after it), shown as dashes and uncovered letter
// by letter with 26 letter buttons; five wrong guesses are forgiven, the sixth loses.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

std::filesystem::path HangmanWordsFile();

inline constexpr int kHangmanTries = 5;

// The line a draw r (0 <= r < 1) chooses among n lines: the integer part of n × r, at most the last
// (0-based index). Every line of the file is as likely as any other.
int HangmanLineIndex(int lines, double r);

// The phrase as shown: a letter A to Z (either case) is a dash until it is guessed, then shows in
// its own case; everything else (blanks, digits, signs, letters outside A to Z) shows from the
// start, as no button can guess it. guessed holds lower-case letters a to z.
std::string HangmanDisplay(std::string_view phrase, std::string_view guessed);

class HangmanGame {
 public:
  enum class Guess { Ignored, Hit, Miss, Won, Lost };

  // Starts a game on the word file's lines with the draw r. A file without lines, or a chosen line
  // without a comma, gives no game: Problem() says why, and no letter can be guessed.
  void NewGame(const std::vector<std::string>& lines, double r);
  // A game that cannot start: the reason is shown instead of a puzzle.
  void NoGame(std::string problem);

  // The guess of letter index 0 ("a") to 25 ("z"); a letter already guessed, or any guess without a
  // game, is Ignored. Won and Lost end the game; the window then shows its message and starts the
  // next.
  Guess GuessLetter(int index);

  bool HasGame() const { return problem_.empty(); }
  const std::string& Problem() const { return problem_; }
  const std::string& Phrase() const { return phrase_; }
  const std::string& Category() const { return category_; }
  // "Can you guess the <category>?"
  std::string Hint() const;
  const std::string& Display() const { return display_; }
  int TriesLeft() const { return tries_; }
  bool LetterAvailable(int index) const;

 private:
  std::string problem_ = "No game has been started.";
  std::string phrase_, category_, guessed_, display_;
  int tries_ = kHangmanTries;
  std::array<bool, 26> available_{};
};

}  // namespace fl
