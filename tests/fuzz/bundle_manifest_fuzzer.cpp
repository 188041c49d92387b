// Whatever the server sends as the manifest, only the labels that the game asked for come out of it, since those name
// files in the data folder.
#include "services/bundles/bundle_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const services::BundleStore store("bundles", {"Bg", "Head"});
  const auto bundles = store.ParseManifest({reinterpret_cast<const char*>(data), size});
  if (!bundles) return 0;
  for (const auto& bundle : *bundles) {
    if ((bundle.label != "Bg" && bundle.label != "Head") || bundle.size <= 0) std::abort();
  }
  return 0;
}
