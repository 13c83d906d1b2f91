/*
 * Finds a tool by name in PATH's absolute folders and runs it as a child process, with its
 * standard streams on /dev/null, then waits for it to end.
 */
#include "install/toolrunner.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>

extern char** environ;

namespace fl {
namespace {

// The executable file of a tool name on PATH, or the empty text.
std::string FindTool(const std::string& tool) {
  // Names that hold a slash are refused, so only PATH lookups run.
  if (tool.empty() || tool.find('/') != std::string::npos) return {};
  const char* path = std::getenv("PATH");
  // An unset PATH falls back to a fixed list of system folders.
  std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    if (!folder.empty() && folder.front() == '/') {
      std::string candidate(folder);
      candidate += '/';
      candidate += tool;
      // The first executable match wins, in PATH order.
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    if (colon == std::string_view::npos) return {};
    rest.remove_prefix(colon + 1);
  }
}

}  // namespace

bool SystemToolRunner::Run(const std::string& tool, const std::vector<std::string>& arguments) {
  const std::string program = FindTool(tool);
  if (program.empty()) return false;
  std::vector<std::string> texts;
  texts.push_back(program);
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into texts, which stays alive until the spawn is done.
  for (std::string& t : texts) argv.push_back(t.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return false;
  int status = 0;
  // Waiting is retried when a signal interrupts it.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  // Success needs a normal exit with status 0; ending by a signal counts as failure.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace fl
