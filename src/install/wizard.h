#pragma once
// The wizard's rules without its window: the titles of its six pages, the step indicator's
// segments, and the completion page's text for the outcome of the installation.
#include <array>
#include <string>
#include <string_view>

namespace fl {

struct InstallReport;

inline constexpr int kWizardPageCount = 6;
inline constexpr int kProgressSegmentCount = 45;

// Page i's title and the step-indicator value it shows (the progress page shows 100: the
// indicator marks the wizard's page, and is full before the first file is copied).
struct WizardPage {
  std::string_view Title;
  int Progress = 0;
};
inline constexpr std::array<WizardPage, kWizardPageCount> kWizardPages = {{
    {"Welcome to Fretloom 4 Installation", 5},
    {"Terms and Conditions of Use", 15},
    {"Specify Installation Directory", 30},
    {"Installation Options", 45},
    {"Installation in Progress", 100},
    {"Installation Complete", 100},
}};

// The index of the last segment lit for a value in percent: percent / 100 × 44, halves to the
// even neighbour, kept within 0..44. Segments 0 to that index are lit.
int ProgressSegmentIndex(int percent);

// The completion page's text: the old sentence when everything was written, else what went wrong.
std::string CompletionText(const InstallReport& report);

}  // namespace fl
