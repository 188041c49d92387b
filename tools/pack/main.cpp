/*
 * Parses the command line, runs the packer, and turns its result into messages and an exit status:
 * 0 for packed or unchanged tables, 1 for errors in the content, 2 for an exception such as a
 * wrong argument or a failed write.
 */
#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <algorithm>

#include "tools/pack/packer.h"

int main(int argc, char** argv) {
  std::string sourceDir, outDir;
  pack::Options options;

  CLI::App app("Checks Quorinel's tables and stories and packs them into the files that the game downloads.");
  app.add_option("SOURCE_DIR", sourceDir, "The content folder")->required();
  app.add_option("OUT_DIR", outDir, "Receives the tables and their version file")->required();
  app.add_flag("--draft", options.draft, "Only warn of missing pictures, clips, sounds, texts, tables and chapters");

  try {
    app.parse(argc, argv);
    const pack::Result result = pack::Pack(sourceDir, outDir, options);
    // Comes before the outcome is looked at, so warnings show on success too.
    for (const pack::Problem& problem : result.problems) fmt::print(stderr, "{}\n", problem.ToString());
    if (!result.packed) {
      const auto errors = std::ranges::count(result.problems, false, &pack::Problem::isWarning);
      fmt::print(stderr, "quorinel-pack: {} error{}; nothing was written\n", errors, errors == 1 ? "" : "s");
      return 1;
    }
    fmt::print("{} version {}\n", result.changed ? "Packed the tables as" : "The tables are still", result.version);
    return 0;
  } catch (const CLI::Success& help) {
    // Help arrives as an exception that also derives from std::exception, so this handler must
    // come before the general one.
    return app.exit(help);
  } catch (const std::exception& error) {
    fmt::print(stderr, "quorinel-pack: {}\n", error.what());
    return 2;
  }
}
