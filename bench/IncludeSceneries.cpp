// Sceneries made of include lines: what a load costs per file it looks for and reads.
#include <cstdio>
#include <string>

#include "BenchSupport.h"
#include "LineWriter.h"

namespace fs = std::filesystem;

namespace ktv::bench {

namespace {

// One short track at `x`, as a file of its own would hold it.
void WriteTrack(LineWriter& out, int x) {
  out.line("node -1 0 t%d track normal 100 1.435 0.25 20 25 0 flat vis", x);
  out.line("rail.bmp 4 grass.bmp 0.2 0.5 1.1");
  out.line("%d 0 0 0", x);
  out.line("0 0 0");
  out.line("0 0 0");
  out.line("%d 0 10 0", x);
  out.line("0");
  out.line("endtrack");
}

// `main` of `folder` unless it is there already; `write` makes it (into a fresh folder).
template <typename Write>
fs::path Cached(const fs::path& folder, const char* what, Write write) {
  const fs::path main = folder / "main.scn";
  const fs::path done = folder / "done";
  if (fs::exists(main) && fs::exists(done)) return main;
  std::printf("generating %s into %s ...\n", what, folder.string().c_str());
  std::fflush(stdout);
  fs::remove_all(folder);
  fs::create_directories(folder);
  write(main);
  LineWriter(done).line("%s", what);
  return main;
}

}  // namespace

fs::path IncludeSpellingsScenery(const fs::path& root, int lines) {
  const fs::path folder = root / ("spellings-" + std::to_string(lines));
  return Cached(folder, "a scenery of distinct include spellings", [&](const fs::path& main) {
    int folders = 1;
    while (folders * folders < lines) ++folders;
    for (int i = 0; i < folders; ++i) fs::create_directory(folder / ("d" + std::to_string(i)));
    {
      LineWriter inc(folder / "inc.scn");
      WriteTrack(inc, 0);
    }
    LineWriter out(main);
    for (int n = 0; n < lines; ++n) {
      out.line("include d%d\\..\\d%d\\..\\inc.scn", n / folders, n % folders);
    }
  });
}

fs::path ManyFilesScenery(const fs::path& root, int files) {
  const fs::path folder = root / ("files-" + std::to_string(files));
  return Cached(folder, "a scenery of many included files", [&](const fs::path& main) {
    constexpr int kPerFolder = 500;
    LineWriter out(main);
    for (int n = 0; n < files; ++n) {
      const std::string sub = "f" + std::to_string(n / kPerFolder);
      if (n % kPerFolder == 0) fs::create_directory(folder / sub);
      LineWriter file(folder / sub / (std::to_string(n) + ".scn"));
      WriteTrack(file, 20 * n);
      out.line("include %s\\%d.scn", sub.c_str(), n);
    }
  });
}

}  // namespace ktv::bench
