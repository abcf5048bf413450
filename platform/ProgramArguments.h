#pragma once

#include <string>
#include <vector>

namespace ktv {

// The program's command-line arguments after its own name, in UTF-8 as the rest of the code
// takes text. Elsewhere that is `argv` as given. On Windows `argv` holds the arguments in the
// system's ANSI code page, which cannot spell every file name (a Polish name on an English
// system): there they are read from the command line as the system keeps it, in UTF-16.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace ktv
