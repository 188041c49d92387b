// quorinel-server: runs the local backend until it is told to stop, and manages its staff accounts.
#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <iostream>

#include "server/accounts.h"
#include "server/server.h"

namespace {

// The exit status for a mistake on the command line; failures of other kinds exit with 1.
constexpr int kUsageError = 2;

std::string ReadPassword() {
  termios usual{};
  // This fails when standard input is a pipe or a file, so a script can feed the password: no
  // prompt appears and there is no terminal setting to put back.
  const bool typed = tcgetattr(STDIN_FILENO, &usual) == 0;
  if (typed) {
    termios hidden = usual;
    // With ECHO off, ECHONL still shows the Enter key's newline, so later output starts on a line
    // of its own.
    hidden.c_lflag = (hidden.c_lflag & ~ECHO) | ECHONL;
    tcsetattr(STDIN_FILENO, TCSANOW, &hidden);
    fmt::print(stderr, "Password: ");
  }
  std::string password;
  std::getline(std::cin, password);
  // The setting belongs to the terminal, not the process: left as it is, the shell would go on
  // hiding what is typed.
  if (typed) tcsetattr(STDIN_FILENO, TCSANOW, &usual);
  return password;
}

// Each player holds two connections, which the customary soft limit of 1,024 files would soon run out of.
void RaiseFileLimit() {
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) != 0) return;
  // A process may raise its soft limit as far as the hard one without privileges. A failure is
  // ignored, and the server then runs with the limit it was given.
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
}

void Serve(const backend::ServerOptions& options) {
  // Blocked before any thread starts, so that they reach only the wait below.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stopSignals, signal);
  // New threads inherit this mask, so it must be set before the Server below starts its own.
  // Otherwise a signal could be delivered to one of them and kill the process without any cleanup.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  RaiseFileLimit();

  // Lives until the function returns, so its destructor shuts the service down once a signal has
  // come.
  const backend::Server server(options);
  fmt::print("listening on {}\n", server.Url());
  // Output to a pipe is buffered in full, so without the flush a parent process waiting for the
  // address, its only way to learn the port after --port 0, would see nothing.
  std::fflush(stdout);
  int received = 0;
  // Any of the three signals ends the wait, and which one it was makes no difference.
  sigwait(&stopSignals, &received);
}

}  // namespace

int main(int argc, char** argv) {
  backend::ServerOptions options{.port = backend::kDefaultPort};
  std::string email;

  CLI::App app("Quorinel's local backend: accounts, cloud saves, mail, content and time.", "quorinel-server");
  // Subcommands copy the fallthrough setting when they are added, so it has to be set first. It
  // lets --data follow the subcommand, as in "add-staff EMAIL --data DIR". With no subcommand the
  // program serves.
  app.fallthrough()->require_subcommand(0, 1);
  app.add_option("--data", options.dataDir, "Folder of the accounts, the database and remote-config.json")->required();
  // Not marked as required, since the subcommands do without it; the check after parsing asks for
  // it when serving.
  app.add_option("--content", options.contentDir, "Folder of the published content")->check(CLI::ExistingDirectory);
  app.add_option("--host", options.host, "IPv4 address to listen on")->capture_default_str();
  app.add_option("--port", options.port, "Port for HTTP (TCP) and SNTP (UDP); 0 takes any free one")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  app.add_flag("--local-providers", options.localProviders, "Accept the game's unverified local test sign-ins");
  backend::Limits& limits = options.limits;
  // Zero must be refused: SignInLimits divides by the two intervals, for example.
  const CLI::Validator positive(
      [](const std::string& text) -> std::string {
        try {
          return std::stod(text) > 0 ? "" : "must be more than 0";
        } catch (const std::exception&) {
          return "must be a number";
        }
      },
      "POSITIVE");
  // Taking `value` as auto& lets size_t, int and double limits share one definition. The parser
  // writes straight into options.limits, and the help shows what the field held here as the
  // default.
  const auto limit = [&](const char* name, auto& value, const char* what) {
    app.add_option(name, value, what)->check(positive)->capture_default_str()->group("Limits");
  };
  limit("--max-connections", limits.connections, "Open connections in all");
  limit("--max-connections-per-address", limits.connectionsPerAddress, "Open connections from one address");
  limit("--request-seconds", limits.requestSeconds, "Time for a request's whole head and body");
  limit("--idle-seconds", limits.idleSeconds, "Time that an open connection may wait between requests");
  limit("--send-seconds", limits.sendSeconds, "Time for each 64 KiB of an answer to drain to its reader");
  // The default depends on the machine: 8 hardware threads give 16 workers, and 1 or an unknown
  // number gives 4.
  limit("--workers", limits.workers, "Threads that carry out requests to the database and sign-ins");
  limit("--max-waiting-requests", limits.waitingRequests, "Requests that may wait for a worker; more get 503");
  limit("--max-values-per-record", limits.valuesPerRecord, "Values in one player's record");
  limit("--max-bytes-per-record", limits.bytesPerRecord, "Bytes of one player's record, its paths included");
  limit("--max-streams-per-player", limits.streamsPerPlayer, "Open event streams of one player");
  limit("--free-password-failures", limits.freePasswordFailures,
        "Wrong passwords from one address, or for one account, before each further one is held off");
  limit("--longest-password-wait", limits.longestPasswordWaitSeconds, "Seconds: the longest that one is held off");
  limit("--sign-up-burst", limits.signUpBurst, "Anonymous sign-ups from one address at once");
  limit("--sign-up-interval", limits.signUpIntervalSeconds, "Seconds after which one more is allowed");
  limit("--event-burst", limits.eventBurst, "Analytics events of one player at once");
  limit("--event-interval", limits.eventIntervalSeconds, "Seconds after which one more is allowed");
  limit("--max-analytics-log-bytes", limits.analyticsLogBytes, "Size of analytics.log, past which events are refused");
  CLI::App* addStaff =
      app.add_subcommand("add-staff", "Make a staff account; the password is read from standard input");
  addStaff->add_option("EMAIL", email, "Its address; one that contains \"cs\" cannot mail all players")->required();
  CLI::App* hasStaff = app.add_subcommand("has-staff", "Exit with 0 when there is a staff account, otherwise with 1");

  try {
    app.parse(argc, argv);
    if (*hasStaff) return backend::Accounts(options.dataDir).HasStaff() ? 0 : 1;
    if (*addStaff) {
      // Accounts is constructed before ReadPassword runs, so an error in opening the folder comes
      // before the prompt.
      backend::Accounts(options.dataDir).AddStaff(email, ReadPassword());
      fmt::print("added {}\n", email);
      return 0;
    }
    // RequiredError is a ParseError, so this ends with status 2 like an option that the parser
    // itself missed.
    if (options.contentDir.empty()) throw CLI::RequiredError("--content");
    Serve(options);
    return 0;
  } catch (const CLI::Success& help) {
    // Asking for help arrives as an exception too. This handler must stay ahead of the next, which
    // would otherwise catch it and report an error.
    return app.exit(help);
  } catch (const std::exception& error) {
    fmt::print(stderr, "quorinel-server: {}\n", error.what());
    return dynamic_cast<const CLI::ParseError*>(&error) ? kUsageError : 1;
  }
}
