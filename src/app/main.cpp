/*
 * Parses the process arguments and hands them to GameCommands, whose result is the exit code; a
 * parse failure prints usage and exits with 2.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameCommands.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto commandLine = tandem::CommandLine::Parse(args, error);
  if (!commandLine) {
    std::cerr << "tandem: " << error << "\n" << tandem::CommandLine::Usage();
    return 2;
  }
  return tandem::GameCommands::Run(*commandLine, std::cout, std::cerr);
}
