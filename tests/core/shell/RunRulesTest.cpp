/*
 * Tests how a command line is split into a program and its arguments, how the extension of a whole
 * line is taken, how tool commands and program file names are built and found, and how progress
 * updates are throttled and captioned. Splitting uses an existence check passed in by the caller,
 * so each case controls which paths count as real files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "core/common/Progress.h"
#include "core/shell/CommandLine.h"
#include "core/shell/Tools.h"

namespace velmoran {

// Lets gtest print SplitCommand in failure messages. It sits in the type's namespace so
// argument-dependent lookup finds it.
void PrintTo(const SplitCommand& split, std::ostream* out) {
  *out << '[' << split.program << ']';
  for (const auto& a : split.arguments) *out << " [" << a << ']';
}

namespace {

TEST(SplitCommandLine, SplitsAsTheDesktopDoes) {
  const std::set<std::string> files = {"/opt/my tools/SOLVIK.exe", "/opt/a", "/opt/a b/x", "C:\\Program Files\\x.exe"};
  // Answers from the fixed set, so the split is checked without touching the disk.
  auto exists = [&](std::string_view path) { return files.count(std::string(path)) > 0; };
  const struct {
    const char* line;
    SplitCommand split;
  } cases[] = {
      {"/bin/engine \"/runs/my deck.dck\"", {"/bin/engine", {"/runs/my deck.dck"}}},
      {"/bin/engine \"/runs/my deck.dck\" /ZTX", {"/bin/engine", {"/runs/my deck.dck", "/ZTX"}}},
      {"/opt/my tools/SOLVIK.exe \"/r/d.dck\"", {"/opt/my tools/SOLVIK.exe", {"/r/d.dck"}}},  // longer prefix
      {"/opt/a b/x a", {"/opt/a", {"b/x", "a"}}},                      // the shortest existing prefix wins
      {"/opt/none here/x.exe a", {"/opt/none", {"here/x.exe", "a"}}},  // no prefix exists: the first word
      {"\"C:\\Program Files\\x.exe\" -v", {"C:\\Program Files\\x.exe", {"-v"}}},
      {"C:\\Program Files\\x.exe -v", {"C:\\Program Files\\x.exe", {"-v"}}},
      {"prog \"\" b", {"prog", {"", "b"}}},  // empty quotes: an empty argument
      {"prog \"\"", {"prog", {""}}},         // also as the last word
      {"prog \"\" \"\"", {"prog", {"", ""}}},
      {"prog a\"b c\"d", {"prog", {"ab cd"}}},
      {"prog \"say \"\"hi\"\"\"", {"prog", {"say \"hi\""}}},
      {"prog \\\"x\\\"", {"prog", {"\"x\""}}},
      {"prog a\\\\\"b c\"", {"prog", {"a\\b c"}}},
      {"prog C:\\dir\\ d", {"prog", {"C:\\dir\\", "d"}}},  // backslashes count only before a quote
      {"   prog    a   ", {"prog", {"a"}}},
      {"", {"", {}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitCommandLine(c.line, exists), c.split) << c.line;
  }
}

TEST(CommandLineExtension, LooksAtTheWholeLine) {
  // The result is upper-cased and comes from after the last full stop, even when that is inside a
  // quoted argument, so the trailing quote is kept. A full stop only in a folder gives none.
  EXPECT_EQ(CommandLineExtension("C:\\TOOLS\\RUN.exe"), ".EXE");
  EXPECT_EQ(CommandLineExtension("notes.txt"), ".TXT");
  EXPECT_EQ(CommandLineExtension("/bin/engine \"/r/deck.dck\""), ".DCK\"");
  EXPECT_EQ(CommandLineExtension("/a.b/run"), "");
  EXPECT_EQ(CommandLineExtension("run"), "");
}

TEST(Tools, CommandsAndProgramFiles) {
  // A '/' is added only when the folder lacks a trailing '/' or '\'. An empty folder gives the
  // bare name.
  EXPECT_EQ(ToolCommand("/opt/quil/", "QUIL.exe"), "/opt/quil/QUIL.exe");  // no doubled separator
  EXPECT_EQ(ToolCommand("C:\\QUIL\\", "QUIL.exe"), "C:\\QUIL\\QUIL.exe");
  EXPECT_EQ(ToolCommand("/opt/quil", "QUIL.exe"), "/opt/quil/QUIL.exe");
  EXPECT_EQ(ToolCommand("", "QUIL.exe"), "QUIL.exe");
  EXPECT_EQ(ToolInfoFor(Tool::Tablon, false).name, "SLVTABLON");
  EXPECT_EQ(ToolInfoFor(Tool::Kaprin, true).executable, "OMWELAT.exe");
  // The deck path is always quoted, and the flag appends /ZTX.
  EXPECT_EQ(EngineCommand("/e/SOLVIK.exe", "/r/my deck.dck", false), "/e/SOLVIK.exe \"/r/my deck.dck\"");
  EXPECT_EQ(EngineCommand("/e/SOLVIK.exe", "/r/d.dck", true), "/e/SOLVIK.exe \"/r/d.dck\" /ZTX");

  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / "tools";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "lombex") << "x";
  std::ofstream(dir / "solvik.EXE") << "x";
  // File names match in any letter case, and the bare name without ".exe" is also accepted. If
  // nothing matches the result is nullopt.
  EXPECT_EQ(FindProgramFile(dir.string(), "LOMBEX.exe"), (dir / "lombex").string());  // no ".exe" here
  EXPECT_EQ(FindProgramFile(dir.string(), "SOLVIK.exe"), (dir / "solvik.EXE").string());
  EXPECT_EQ(FindProgramFile(dir.string(), "QUIL.exe"), std::nullopt);
}

TEST(ProgressThrottle, ShowsAtMostOneUpdatePerInterval) {
  ProgressThrottle throttle;
  // After an accepted update, the next is accepted only more than 100 later: 5100 is refused and
  // 5101 is taken.
  EXPECT_TRUE(throttle.Accept(5000));
  EXPECT_FALSE(throttle.Accept(5050));
  EXPECT_FALSE(throttle.Accept(5100));
  EXPECT_TRUE(throttle.Accept(5101));
  throttle.Reset();  // activation: the next one shows
  EXPECT_TRUE(throttle.Accept(5102));
  int shown = 0;
  // From 10000 in steps of 10, the accepted times are 10000, 10110, 10220, and so on up to 10990:
  // ten in all.
  for (int t = 0; t < 1000; t += 10) shown += throttle.Accept(10000 + t);
  EXPECT_EQ(shown, 10);  // ten a second at most
  EXPECT_EQ(ProgressCaption(0), "SOLVIK Run ");
  EXPECT_EQ(ProgressCaption(5), "Reading line ");
  // A negative number is shown without its sign.
  EXPECT_EQ(ProgressNumber(-42), "42");
}

}  // namespace
}  // namespace velmoran
