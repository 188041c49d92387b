#include "server/static_files.h"

#include <httplib.h>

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
  if (name.find('\0') != std::string_view::npos || relative.is_absolute() ||
      std::count(relative.begin(), relative.end(), "..") > 0)
    throw Refusal(kBadRequest, "the path leaves the content folder");

  std::error_code error;
  const fs::path root = fs::canonical(folder, error);
  fs::path file = fs::canonical(root / relative, error);
  if (root.empty() || error || !fs::is_regular_file(file, error) ||
      std::mismatch(root.begin(), root.end(), file.begin(), file.end()).first != root.end())
    throw Refusal(kNotFound, "no such file");
  return file;
}

}  // namespace

void ServeFile(const fs::path& folder, std::string_view name, httplib::Response& response) {
  const fs::path file = Resolve(folder, name);
  const auto stream = std::make_shared<std::ifstream>(file, std::ios::binary | std::ios::ate);
  if (!*stream) throw Refusal(kNotFound, "no such file");
  const auto size = static_cast<size_t>(stream->tellg());
  if (size == 0) return response.set_content("", ContentType(file));

  response.set_content_provider(size, ContentType(file), [stream](size_t offset, size_t left, httplib::DataSink& sink) {
    std::array<char, kChunkBytes> chunk;
    const size_t count = std::min(left, chunk.size());
    stream->seekg(static_cast<std::streamoff>(offset));
    return stream->read(chunk.data(), static_cast<std::streamsize>(count)) && sink.write(chunk.data(), count);
  });
}

}  // namespace backend
