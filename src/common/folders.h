#pragma once
// The folder that holds the program, and its Data folder beside it, where the program keeps its
// libraries, language files and temporary files. main() sets the program folder to the folder of
// fl404; tests set a temporary folder of their own.
#include <filesystem>

namespace fl {

// The program's folder. Until SetProgramFolder is called, the folder of the running executable
// (or the working folder when the system cannot tell).
std::filesystem::path ProgramFolder();
void SetProgramFolder(const std::filesystem::path& folder);

// ProgramFolder()/Data.
std::filesystem::path DataFolder();

}  // namespace fl
