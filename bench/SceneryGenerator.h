#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace ktv::bench {

struct GeneratorOptions {
  std::size_t segments = 250000;  // segments to write, all kinds together
  unsigned seed = 1;
  bool names = true;  // give part of the tracks names (author mode keeps them)
};

// Writes a large scenery shaped like real ones into `folder`: regions in their own included
// files, each inside an origin block; lines made of runs of equal straight pieces (in order,
// reversed and scrambled, so merging works hard) joined by curves, switches, roads, rivers,
// traction along part of the tracks, named tracks and trainsets. Returns the main file.
std::filesystem::path GenerateScenery(const std::filesystem::path& folder,
                                      const GeneratorOptions& options);

// Writes a scenery shaped like a real line scenery into `folder`: one line file with its includes
// (about 1.7 MB), included `copies` times at different origins by the main file. By bytes the
// line file is about 30 % terrain triangles, 22 % track, 11 % traction, 15 % include lines with
// parameters (many naming files that do not exist), models and the lines an editor leaves (one
// line in fifteen with its words joined by ';'); it includes a large file of tree triangles.
// With `ownCopies`, every place includes a copy of its own of the line folder, so that no file of
// the line is read twice (only its objects are). Returns the main file.
std::filesystem::path GenerateRealShapedScenery(const std::filesystem::path& folder, int copies,
                                                unsigned seed = 1, bool ownCopies = false);

// Every generated scenery lists, in `read-order.txt` beside its main file, the files a load
// reads (relative to the folder), once for every time it reads them: the bytes to compare a load
// with.
inline constexpr const char* kReadOrderFile = "read-order.txt";
void WriteReadOrder(const std::filesystem::path& folder, const std::vector<std::string>& files);
std::vector<std::filesystem::path> ReadOrder(const std::filesystem::path& folder);

}  // namespace ktv::bench
