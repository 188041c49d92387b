/*
 * Answers a request for a file inside a content folder. Resolve turns the asked name into a real
 * path or throws a Refusal; ServeFile then puts a small file whole into the answer, and gives a
 * larger one a source that reads it chunk by chunk.
 */
#include "server/static_files.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "server/refusal.h"

namespace backend {
namespace {

namespace fs = std::filesystem;

constexpr size_t kChunkBytes = 64 << 10;

const char* ContentType(const fs::path& file) {
  if (file.extension() == ".json") return "application/json";
  if (file.extension() == ".txt") return "text/plain";
  if (file.extension() == ".html") return "text/html; charset=utf-8";
  if (file.extension() == ".png") return "image/png";
  return "application/octet-stream";
}

fs::path Resolve(const fs::path& folder, std::string_view name) {
  const fs::path relative(name);
  // Whole components are compared, so "a/../b" is refused though it stays inside, while "a..b"
  // passes.
  if (name.find('\0') != std::string_view::npos || relative.is_absolute() ||
      std::count(relative.begin(), relative.end(), "..") > 0)
    throw Refusal(kBadRequest, "the path leaves the content folder");

  std::error_code error;
  const fs::path root = fs::canonical(folder, error);
  fs::path file = fs::canonical(root / relative, error);
  // canonical follows links, hence this second look at where the file really lies. It goes by
  // components: with the root /srv/web, /srv/web2/x is refused. `root` is tested by itself because
  // the second canonical may clear the error of the first.
  if (root.empty() || error || !fs::is_regular_file(file, error) ||
      std::mismatch(root.begin(), root.end(), file.begin(), file.end()).first != root.end())
    throw Refusal(kNotFound, "no such file");
  return file;
}

}  // namespace

void ServeFile(const fs::path& folder, std::string_view name, HttpAnswer& answer) {
  const fs::path file = Resolve(folder, name);
  std::ifstream stream(file, std::ios::binary | std::ios::ate);
  if (!stream) throw Refusal(kNotFound, "no such file");
  const auto size = static_cast<size_t>(stream.tellg());
  stream.seekg(0);
  // A small file is read whole, so that its reader holds no descriptor of it.
  if (size <= kChunkBytes) {
    std::string content(size, '\0');
    if (!stream.read(content.data(), static_cast<std::streamsize>(size))) throw Refusal(kNotFound, "no such file");
    return answer.SetContent(std::move(content), ContentType(file));
  }
  answer.contentType = ContentType(file);
  // The stream cannot be copied, so the closure holds it by shared pointer. 150000 bytes come as
  // parts of 65536, 65536 and 18928, and then false; a file that shrinks meanwhile ends the source
  // early, with `part` empty.
  answer.source = HttpAnswer::Source{
      .next =
          [stream = std::make_shared<std::ifstream>(std::move(stream)), left = size](std::string& part) mutable {
            part.resize(std::min(left, kChunkBytes));
            if (part.empty() || !stream->read(part.data(), static_cast<std::streamsize>(part.size()))) {
              part.clear();
              return false;
            }
            left -= part.size();
            return true;
          },
      .length = size};
}

}  // namespace backend
