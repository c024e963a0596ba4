#pragma once
// `dustwane inspect` and `dustwane dive`: the two inspections without a
// window, printing their report as a table or as JSON. They only read:
// nothing is ever moved from the command line.
#include <QString>

namespace dustwane::commands {

// The first argument names one of the commands.
bool isCommand(int argc, char* argv[]);
// Runs it: 0 done, 1 done with notices or stopped early, 2 a usage mistake.
int run(int argc, char* argv[]);
// The commands' lines in the window's --help.
QString summary();

}  // namespace dustwane::commands
