/*
 * Reads steps from a file or standard input, runs them one by one on a single game, and prints a
 * JSON answer for each. Answers go to standard output and logged errors to standard error, so that
 * a program reading the answers is not disturbed. A failed step does not end the run, but it does
 * decide the exit code: 0 when all went well, 1 after a failed step or a logged error, 2 when an
 * exception such as a bad argument ended the program.
 */
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>

#include "tests/support/game/headless_game.h"
#include "tests/support/game/playtest_script.h"
#include "tests/support/log_capture.h"

namespace {

constexpr const char* kStepsHelp = R"(Steps, one a line; points are in layout units from the bottom left:
  boot | play ROW [OPTION ...] | monkey SECONDS
  tap NAME | tap-text TEXT | tap-at X Y | drag X Y X2 Y2 | type TEXT | back | focus on|off
  wait SECONDS | wait-for TEXT
  texts | state | shot FILE)";

bool ReportErrors(test::LogCapture& log) {
  const std::vector<std::string> errors = log.TakeErrors();
  for (const std::string& error : errors) std::cerr << "error: " << error << '\n';
  return errors.empty();
}

bool RunScript(std::istream& script, const test::GameOptions& options) {
  test::LogCapture log;
  test::HeadlessGame game(options);
  game.Start();
  bool sound = true;
  // Skipping white space first passes over blank lines and indentation, and makes getline fail at
  // the end of the input.
  for (std::string line; std::getline(script >> std::ws, line);) {
    if (line.starts_with('#')) continue;
    const nlohmann::json answer = test::RunPlaytestStep(line, options.seed);
    // Text from the game may hold broken UTF-8, on which dump would throw by default; here it is
    // replaced. The flush lets a caller at a pipe read the answer before it sends the next step.
    std::cout << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
    // ReportErrors stands first because && stops at the first false: the errors must be printed
    // even after a failed step.
    sound = ReportErrors(log) && answer["ok"] == true && sound;
  }
  game.Quit();
  return ReportErrors(log) && sound;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    test::GameOptions options{.machineCalendar = true};
    std::string sceneName = "game";
    std::filesystem::path scriptFile;
    std::pair<float, float> window;

    CLI::App app("Plays Quorinel without a window, and answers each step with a line of JSON.");
    app.footer(kStepsHelp);
    app.add_option("--scene", sceneName, "What to open")->check(CLI::IsMember({"game", "console", "dev"}));
    app.add_option("--data", options.dataFolder, "Folder for saves and downloads; by default a temporary one");
    CLI::Option* server = app.add_option("--server", options.serverUrl, "Address of a running backend");
    app.add_option("--content", options.contentFolder, "Published content for a throw-away backend")
        ->check(CLI::ExistingDirectory)
        ->excludes(server);
    app.add_option("--language", options.language, "The device language: en, ko, pt or id");
    app.add_option("--seed", options.seed, "The same seed gives the same run");
    app.add_option("--window", window, "Width and height of the window, in pixels")->check(CLI::Range(100, 4000));
    app.add_option("SCRIPT", scriptFile, "File of steps; by default standard input")->check(CLI::ExistingFile);
    try {
      app.parse(argc, argv);
    } catch (const CLI::Success& helpAsked) {
      // A request for help arrives as an exception too; exit prints the text and returns 0. Real
      // parse errors go on to the outer handler.
      return app.exit(helpAsked);
    }

    options.scene = SceneKindsByName().at(sceneName);
    // Without the option the pair is zero, which leaves the scene its own size.
    options.windowSize = {window.first, window.second};
    std::ifstream file(scriptFile);
    return RunScript(scriptFile.empty() ? std::cin : file, options) ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << "quorinel-playtest: " << error.what() << '\n';
    return 2;
  }
}
