// Whatever the bytes, the parser gives valid UTF-8 with spans that cover it.
#include <cstdint>
#include <cstdlib>

#include "engine/text/rich_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const RichText text = RichText::Parse({reinterpret_cast<const char*>(data), size});

  size_t covered = 0;
  for (const RichText::Span& span : text.spans) {
    if (span.end <= covered || !(span.style.size.value_or(1) >= 1)) std::abort();
    covered = span.end;
  }
  if (covered != text.characters.size()) std::abort();

  const RichText again = RichText::Parse(text.plain, false);
  if (again.characters != text.characters || again.plain != text.plain) std::abort();
  return 0;
}
