#pragma once

#include <string>
#include <vector>

namespace ktv::cli {

// Each subcommand takes the arguments after its name and returns the process exit status.
int RunInfoCommand(const std::vector<std::string>& args);
int RunRenderCommand(const std::vector<std::string>& args);

}  // namespace ktv::cli
