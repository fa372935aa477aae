/*
 * Gives the engine tests a scratch folder, a whole-file reader, a way to start the built engine as
 * a child process, and a reader for its blank-separated output tables. RunEngine forks. In the
 * child it sends standard error to a file in its own TempFolder and standard output to /dev/null,
 * changes into cwd and sets the address-space limit before exec, so the limit binds only the
 * engine. The parent waits, then reads the error file back before that folder is removed.
 */
#include "EngineProcess.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace velmoran::engine::testing {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "engine-test-XXXXXX").string();
  // mkdtemp rewrites the six X in place, so the pattern must be writable; a failure throws rather
  // than leaving an empty path.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // Removal errors are swallowed into ignored so the destructor never throws.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Write(const std::filesystem::path& relative, const std::string& text) const {
  const std::filesystem::path full = path_ / relative;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream(full, std::ios::binary) << text;
  return full.string();
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

EngineResult RunEngine(const std::vector<std::string>& arguments, const std::filesystem::path& cwd,
                       std::size_t memoryLimit) {
  TempFolder errors;
  const std::string errorFile = (errors.Path() / "stderr").string();
  std::vector<char*> argv;
  std::string program = ENGINE_EXE;
  argv.push_back(program.data());
  // execv takes char*, so program and these copies must stay alive until the exec.
  std::vector<std::string> copies = arguments;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    const int err = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int null = open("/dev/null", O_WRONLY);
    // 126 marks a setup failure in the child and 127 a failed exec, so they are told apart from
    // the engine's own codes.
    if (err < 0 || null < 0 || dup2(err, 2) < 0 || dup2(null, 1) < 0 || chdir(cwd.c_str()) != 0) _exit(126);
    if (memoryLimit > 0) {
      const rlimit limit{memoryLimit, memoryLimit};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  EngineResult result;
  int status = 0;
  // Only a normal exit sets exitCode; a signal, a failed fork or a failed wait leaves it at -1,
  // which EndedBySignal reads as a signal.
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  result.errorOutput = ReadFile(errorFile).value_or("");
  return result;
}

EngineResult RunEngineOn(const std::string& deckPath) {
  return RunEngine({deckPath}, std::filesystem::path(deckPath).parent_path());
}

Table ParseTable(const std::string& text) {
  Table table;
  std::istringstream lines(text);
  std::string line;
  auto fields = [](const std::string& l) {
    std::istringstream in(l);
    std::vector<std::string> out;
    for (std::string f; in >> f;) out.push_back(f);
    return out;
  };
  if (std::getline(lines, line)) table.names = fields(line);
  if (std::getline(lines, line)) table.units = fields(line);
  while (std::getline(lines, line)) {
    std::vector<double> row;
    for (const std::string& f : fields(line)) {
      std::size_t used = 0;
      // used counts the characters stod read, so "1.5x" parses 3 of 4 and throws; a field with no
      // number makes stod itself throw.
      row.push_back(std::stod(f, &used));
      if (used != f.size()) throw std::runtime_error("not a number: " + f);
    }
    table.rows.push_back(row);
  }
  return table;
}

}  // namespace velmoran::engine::testing
