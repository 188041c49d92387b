/*
 * Reads whole files and replaces them in one step. A write goes to a temporary file beside the
 * target, reaches the disk and is then renamed over it. Failed system calls on that way become
 * exceptions, which end in one handler that removes the temporary file and logs.
 */
#include "engine/storage/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <system_error>

#include "engine/os/log.h"

inline namespace engine {
namespace {

namespace fs = std::filesystem;

class Descriptor {
 public:
  explicit Descriptor(int number) : number(number) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (number >= 0) ::close(number);
  }

  const int number;
};

// Call it directly after the system call, before anything else can change `errno`.
void Require(bool succeeded) {
  if (!succeeded) throw std::system_error(errno, std::generic_category());
}

void WriteToDisk(const Descriptor& file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(file.number, bytes.data(), bytes.size());
    Require(written >= 0 || errno == EINTR);
    if (written > 0) bytes.remove_prefix(written);
  }
  Require(::fsync(file.number) == 0);
}

}  // namespace

std::optional<std::string> ReadFile(const fs::path& file) {
  const Descriptor input(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status{};
  if (input.number < 0 || ::fstat(input.number, &status) != 0) return std::nullopt;
  std::string bytes;
  // The size is only a hint to save reallocations; the loop below reads until the end, whatever
  // the size was.
  if (S_ISREG(status.st_mode)) bytes.reserve(status.st_size);
  std::array<char, 1 << 16> block;
  for (;;) {
    const ssize_t count = ::read(input.number, block.data(), block.size());
    if (count == 0) return bytes;
    if (count > 0) bytes.append(block.data(), count);
    if (count < 0 && errno != EINTR) return std::nullopt;
  }
}

bool WriteFileAtomically(const fs::path& file, std::string_view bytes, FileAccess access) {
  std::string temporary;
  try {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    std::string pattern = file.string() + ".part-XXXXXX";
    const Descriptor output(::mkostemp(pattern.data(), O_CLOEXEC));
    Require(output.number >= 0);
    // Set only once the file exists, so the handler never unlinks a name that was not created.
    temporary = pattern;
    // `mkostemp` creates the file for its owner only, so only ordinary access needs a change.
    if (access == FileAccess::Ordinary) Require(::fchmod(output.number, 0644) == 0);
    WriteToDisk(output, bytes);
    // The bytes must be on disk before the rename, or a power cut could leave the new name on an
    // incomplete file.
    fs::rename(temporary, file);
    return true;
  } catch (const std::system_error& error) {
    if (!temporary.empty()) ::unlink(temporary.c_str());
    LogError("{} cannot be written: {}", file.string(), error.code().message());
    return false;
  }
}

}  // namespace engine
