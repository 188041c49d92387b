// Hands draw lists to an SDL renderer, and keeps the device's copies of the textures that they use.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>

#include "engine/graphics/draw_list.h"

inline namespace engine {

struct SdlDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
template <class T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

class Renderer {
 public:
  // Takes ownership.
  explicit Renderer(SDL_Renderer* device) : device(device) {}

  Vec2 OutputSize() const;
  void Present(const DrawList& list);
  void WaitUntilDrawn();
  Bitmap Capture(const DrawList& list, int width, int height);

 private:
  void Draw(const DrawList& list);
  SDL_Texture* Upload(const std::shared_ptr<Texture>& texture);

  SdlPtr<SDL_Renderer> device;
  std::map<std::weak_ptr<Texture>, SdlPtr<SDL_Texture>, std::owner_less<>> textures;
};

}  // namespace engine
