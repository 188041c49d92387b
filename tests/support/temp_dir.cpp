/*
 * Makes the folder with mkdtemp, which writes the real name over the six X's in place.
 */
#include "tests/support/temp_dir.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace test {

TempDir::TempDir() {
  std::string name = std::filesystem::temp_directory_path() / "quorinel-XXXXXX";
  if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
  path = name;
}

TempDir::~TempDir() {
  // Takes the error of a failed removal, which a destructor must not throw.
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

}  // namespace test
