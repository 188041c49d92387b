/*
 * Answers questions about the machine from system files, POSIX calls and SDL, and passes on
 * requests to vibrate or to open an address. What has to last between calls sits in one
 * `DeviceState`, fetched through `Local`. A headless engine leaves the motor and the browser alone
 * and only records what was asked. The device id is tied to the machine and the data folder by a
 * hash stored beside it.
 */
#include "engine/os/device.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <thread>

#include "engine/engine.h"
#include "engine/os/crypto.h"
#include "engine/os/encoding.h"
#include "engine/scene/local.h"
#include "engine/storage/files.h"

inline namespace engine {
namespace {

constexpr std::string_view kIdFile = "device-id";
constexpr size_t kIdBytes = 16;
constexpr float kVibrationStrength = 0.7f;

// The device's own motor, if it has one.
class Motor {
 public:
  // `ready` remembers whether the subsystem started, so that the destructor quits it only then.
  // Without a motor `haptic` stays null, and `Run` does nothing.
  Motor() : ready(SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
    if (ready && SDL_NumHaptics() > 0) haptic = SDL_HapticOpen(0);
    if (haptic) SDL_HapticRumbleInit(haptic);
  }
  ~Motor() {
    // The motor is closed before the subsystem that it belongs to.
    if (haptic) SDL_HapticClose(haptic);
    if (ready) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }

  void Run(Uint32 milliseconds) {
    if (haptic) SDL_HapticRumblePlay(haptic, kVibrationStrength, milliseconds);
  }

 private:
  bool ready;
  SDL_Haptic* haptic = nullptr;
};

// An empty `id` has not been looked up yet; an empty `reachable` means that the network interfaces
// decide.
struct DeviceState {
  std::string id;
  int vibrations = 0;
  std::optional<bool> reachable;
  std::vector<std::string> openedUrls;
};

bool IsHeadless() { return Engine::Current().Options().display.headless; }

// Gives an empty string for a file that cannot be read, and the whole text when it has no line
// break.
std::string FirstLine(const std::filesystem::path& file) {
  const std::string text = ReadFile(file).value_or("");
  return text.substr(0, text.find('\n'));
}

// Where an id was made: this machine, and this very data folder. A copy of the folder, restored onto another device
// or set beside the first, is somewhere else; a folder that is only renamed is not.
std::string Whereabouts(const std::filesystem::path& folder) {
  struct stat info{};
  // The inode number survives a rename, while a copy beside the folder has another. If stat fails,
  // the machine's id alone tells places apart.
  const std::string folderIdentity = stat(folder.c_str(), &info) == 0 ? std::to_string(info.st_ino) : "";
  return ToHex(Sha256(FirstLine("/etc/machine-id") + '\n' + folderIdentity));
}

std::string SystemLocale() {
  // In the order of precedence that POSIX gives them. A variable that is set but empty counts as
  // unset.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = std::getenv(variable); value && *value) return value;
  }
  return {};
}

bool IsOpenable(std::string_view url) {
  // Control characters, line breaks among them, are refused anywhere in the address.
  if (std::ranges::any_of(url, [](unsigned char c) { return std::iscntrl(c); })) return false;
  return std::ranges::any_of(std::array<std::string_view, 3>{"http://", "https://", "mailto:"}, [&](auto scheme) {
    return url.size() > scheme.size() && strncasecmp(url.data(), scheme.data(), scheme.size()) == 0;
  });
}

// Takes a copy, since the argument list needs text that is writable and ends in a null.
bool LaunchOpener(std::string url) {
  std::string program = "xdg-open";
  char* const arguments[] = {program.data(), url.data(), nullptr};
  pid_t child = 0;
  // posix_spawnp returns the error number itself. No shell is involved, so the address arrives as
  // one argument whatever characters it has.
  if (const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ)) {
    LogWarning("No address can be opened, as {} does not start: {}", program, std::strerror(error));
    return false;
  }
  // The opener may last as long as the browser does.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  // Says only that the opener started; its exit status is not looked at. The detached thread
  // collects the child, which would otherwise remain as a zombie.
  return true;
}

}  // namespace

std::string Device::Id() {
  // A reference, so assigning to it below also fills the cache, and later calls do not read the
  // file.
  std::string& id = Local<DeviceState>().id;
  if (!id.empty()) return id;
  const std::filesystem::path& folder = Engine::Current().Options().dataFolder;
  const std::filesystem::path file = folder / kIdFile;
  const std::string text = ReadFile(file).value_or("");
  // The file has two lines: the id, then the hash of where it was made. Without a line break,
  // `madeAt` is empty and never matches, as a hash is not empty.
  const size_t end = text.find('\n');
  id = text.substr(0, end);
  std::string madeAt = end == std::string::npos ? "" : text.substr(end + 1);
  madeAt = madeAt.substr(0, madeAt.find('\n'));
  const std::string here = Whereabouts(folder);
  // 16 bytes make 32 digits, in the lower case that `ToHex` writes.
  const bool isWellFormed = id.size() == kIdBytes * 2 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
  // An id kept without its whereabouts, as older versions kept it, may have come with a copy of the folder, and every
  // copy would go on as the same writer: each makes an id of its own.
  if (isWellFormed && madeAt == here) return id;
  id = ToHex(RandomBytes(kIdBytes));
  WriteFileAtomically(file, fmt::format("{}\n{}\n", id, here), FileAccess::OwnerOnly);
  return id;
}

std::string Device::Model() {
  // Where the firmware names no product, the processor architecture stands in, as in "PC
  // (x86_64)".
  if (std::string product = FirstLine("/sys/class/dmi/id/product_name"); !product.empty()) return product;
  utsname system{};
  uname(&system);
  return fmt::format("PC ({})", system.machine);
}

std::string Device::Name() {
  utsname system{};
  return uname(&system) == 0 ? system.nodename : "";
}

std::string Device::OperatingSystem() {
  utsname system{};
  uname(&system);
  return fmt::format("{} {} {}", system.sysname, system.release, system.machine);
}

// The engine's option goes before the environment. "ko_KR.UTF-8" is cut to "ko"; "C.UTF-8" leaves
// "c", which is too short for a language code and gives "en", as does no locale at all.
std::string Device::Language() {
  std::string code = Engine::Current().Options().language;
  if (code.empty()) code = SystemLocale();
  code = code.substr(0, code.find_first_of("_-.@"));
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return code.size() == 2 || code.size() == 3 ? code : "en";
}

void Device::Vibrate(int milliseconds) {
  // Counted before any check, so the count also rises in a headless engine and for a duration of
  // zero.
  ++Local<DeviceState>().vibrations;
  if (!IsHeadless() && milliseconds > 0) Local<Motor>().Run(milliseconds);
}

int Device::VibrationCount() { return Local<DeviceState>().vibrations; }

bool Device::IsNetworkReachable() {
  // The override goes first, so it holds in a headless engine too.
  if (const std::optional<bool> reachable = Local<DeviceState>().reachable) return *reachable;
  ifaddrs* interfaces = nullptr;
  // When the interfaces cannot be listed, the answer is yes, so that a failed query does not pass
  // for a missing network.
  if (IsHeadless() || getifaddrs(&interfaces) != 0) return true;
  bool found = false;
  for (const ifaddrs* entry = interfaces; entry && !found; entry = entry->ifa_next) {
    // An interface may have no address, in which case the pointer is null.
    const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
    found = (family == AF_INET || family == AF_INET6) && (entry->ifa_flags & IFF_RUNNING) &&
            !(entry->ifa_flags & IFF_LOOPBACK);
  }
  freeifaddrs(interfaces);
  return found;
}

void Device::OverrideNetworkReachable(bool reachable) { Local<DeviceState>().reachable = reachable; }

bool Device::OpenUrl(std::string_view url) {
  // Checked before the headless branch, so a headless run refuses the same addresses as a real
  // one.
  if (!IsOpenable(url)) {
    LogWarning("Only http, https and mailto addresses are opened, not \"{}\"", url);
    return false;
  }
  if (!IsHeadless()) return LaunchOpener(std::string(url));
  Local<DeviceState>().openedUrls.emplace_back(url);
  return true;
}

const std::vector<std::string>& Device::OpenedUrls() { return Local<DeviceState>().openedUrls; }

}  // namespace engine
