/*
 * Looks an address up in one shared map and otherwise downloads, decodes and stores the picture;
 * failures are logged but not stored, so the next request tries again.
 */
#include "online/notices/web_texture_cache.h"

#include "engine/net/http.h"
#include "engine/scene/local.h"

void WebTextureCache::GetTexture(const std::string& uri, const Owner& owner, std::function<void(Sprite)> done) {
  const auto& textures = Local<WebTextureCache>().Textures;
  if (const auto cached = textures.find(uri); cached != textures.end()) return done(cached->second);

  const auto finish = [uri, owner, done = std::move(done)](Sprite picture, std::string_view error) {
    if (picture) {
      // Two overlapping requests can both download one address; try_emplace keeps the first sprite
      // and gives it to the later caller too.
      picture = Local<WebTextureCache>().Textures.try_emplace(uri, picture).first->second;
    } else {
      LogWarning("{0} Get Texture Error : {1}", uri, error);
    }
    // An owner gone by now is not called, though the picture stays stored.
    if (owner.Exists()) done(picture);
  };
  // The download outlasts its owner, so that the picture is there the next time.
  Http::Send({.url = uri}, Owner::Engine(), [uri, finish](HttpResponse response) {
    if (!response.Ok())
      return finish({}, response.status ? fmt::format("HTTP {}", response.status) : response.errorText);
    Sprite::Load(
        uri, [bytes = std::move(response.body)] { return bytes; }, Owner::Engine(),
        [finish](const Sprite& picture) { finish(picture, "not a picture"); });
  });
}
