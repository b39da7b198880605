// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The barcode-modules developer tool: output of worked examples and refusal of bad arguments.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// What one run of the tool left behind: the text of the captured stream and how the process ended.
struct ToolRun {
  std::string output;
  // Stays -1 when the pipe cannot be opened, and is -1 again when the tool did not exit normally,
  // so neither passes for the 0 or 2 that the tests expect.
  int exitStatus = -1;
};

// Runs the tool with the arguments (no shell metacharacters in them) and one of its streams.
ToolRun runTool(const std::string& arguments, const char* redirect) {
  const std::string command = std::string(BARCODE_MODULES_PATH) + " " + arguments + " " + redirect;
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[512];
  // Reads until fread returns 0, which drains the pipe before pclose waits for the tool to end.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    run.output.append(buffer, n);
  }
  // pclose gives a wait status, not the exit code, so the code is taken out with WEXITSTATUS once
  // WIFEXITED has confirmed a normal exit.
  const int status = pclose(pipe);
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace

TEST(BarcodeModules, PrintsModulesAndLegend) {
  struct Case {
    const char* note;
    std::string arguments;
    std::string output;
  };
  const std::vector<Case> cases = {
      {"one digit in set A", "128A 1", "PPBPBBBBPBBPBBPPPBBPPBPBBPPPBBPPBPPBBBPPPBPBPP\n1\n"},
      {"set C legend is the digits", "128C 12-34",
       // start C, 12, 34, check 82, stop
       "PPBPBBPPPBB"
       "PBPPBBPPPBB"
       "PBBBPBPPBBB"
       "PBBPBBPPPPB"
       "PPBBBPPPBPBPP"
       "\n1234\n"},
      {"Code 39 letter", "39 A", "BPBBBPBPPPBPPPBPBBPPPBPBPBBBPBPPPBBPBBBPBPPPBPPPBPB\nA\n"},
      {"EAN-8 legend groups", "EAN8 9638507",
       "1010001011010111101111010110111010101001110111001010001001011100101\n9638|5074\n"},
      {"UPC-A legend groups", "UPCA 03600029145",
       "10100011010111101010111100011010001101000110101010110110011101001100110101110010011101"
       "101100101\n0|36000|29145|2\n"},
      {"Interleaved 2 of 5 pair", "I25 12", "PBPBPPPBPBBBPBPBPPPBBBPPPBP\n12\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const ToolRun run = runTool(c.arguments, "2>/dev/null");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.output, c.output);
  }
  // The 95 modules and their line break fill positions 0 to 95, so the legend starts at 96.
  EXPECT_EQ(runTool("EAN13 789786260021", "2>/dev/null").output.substr(96), "7|897862|600218\n");
}

TEST(BarcodeModules, RefusesBadArgumentsWithUsageAndStatusTwo) {
  for (const std::string arguments : {"128D 1", "ean13 1", "", "128A", "128A 1 2"}) {
    SCOPED_TRACE(arguments);
    const ToolRun out = runTool(arguments, "2>/dev/null");
    EXPECT_EQ(out.exitStatus, 2);
    EXPECT_EQ(out.output, "");
    // The order of the redirections matters: stderr is first pointed at the pipe, then stdout
    // alone is sent away. The other way round both would be lost.
    const ToolRun err = runTool(arguments, "2>&1 >/dev/null");
    // rfind with position 0 can match just at the start, which makes this a prefix test.
    EXPECT_EQ(err.output.rfind("usage: barcode-modules ", 0), 0u) << err.output;
  }
}
