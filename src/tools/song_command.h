#pragma once
// `hdemo-tool song info|dump|render|export`: the song tools.
#include <string>
#include <vector>

namespace tools {

// args are the words after `song`. Returns the exit status; errors go to standard error as sentences
// that name the file and what is wrong.
int song_command(const std::vector<std::string>& args);

}  // namespace tools
