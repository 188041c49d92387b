/*
 * Plays a draw list on an SDL renderer. Present draws to the window and shows the result, while
 * Capture draws to a texture of its own and reads that back. Both go through Draw, which has
 * Upload keep an SDL copy of the textures in use and bring it up to date before the first triangle
 * is sent.
 */
#include "engine/graphics/renderer.h"

#include "engine/os/log.h"

inline namespace engine {
namespace {

constexpr int kPixelBytes = sizeof(Pixel);
constexpr int kVertexBytes = sizeof(DrawList::Vertex);

}  // namespace

Vec2 Renderer::OutputSize() const {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(device.get(), &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

void Renderer::Present(const DrawList& list) {
  Draw(list);
  SDL_RenderPresent(device.get());
}

void Renderer::WaitUntilDrawn() {
  const SDL_Rect corner{0, 0, 1, 1};
  Pixel pixel;
  // Reading a pixel back forces the device to finish its queued work; the value itself is not
  // used.
  SDL_RenderReadPixels(device.get(), &corner, SDL_PIXELFORMAT_RGBA32, &pixel, kPixelBytes);
}

Bitmap Renderer::Capture(const DrawList& list, int width, int height) {
  const SdlPtr<SDL_Texture> target(
      SDL_CreateTexture(device.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
  if (!target || SDL_SetRenderTarget(device.get(), target.get()) != 0) return {};
  Draw(list);
  Bitmap bitmap(width, height);
  const bool read = SDL_RenderReadPixels(device.get(), nullptr, SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(),
                                         width * kPixelBytes) == 0;
  // Runs even when the reading failed, or later frames would go on being drawn to the texture
  // instead of the window.
  SDL_SetRenderTarget(device.get(), nullptr);
  // The picture stands for an opaque window, so whatever alpha the drawing left is overwritten.
  for (Pixel& pixel : bitmap.pixels) pixel.a = 255;
  return read ? std::move(bitmap) : Bitmap();
}

void Renderer::Draw(const DrawList& list) {
  // The keys do not keep textures alive; once the engine has let one go, its SDL copy is freed
  // here.
  std::erase_if(textures, [](const auto& entry) { return entry.first.expired(); });
  // Writing to a texture in the middle of a frame would make the device finish what came before.
  for (const DrawList::Batch& batch : list.Batches()) Upload(batch.texture);

  SDL_SetRenderDrawColor(device.get(), 0, 0, 0, 255);
  SDL_RenderClear(device.get());
  for (const DrawList::Batch& batch : list.Batches()) {
    // The loop above has already made the copies, so this call serves to look them up.
    SDL_Texture* texture = Upload(batch.texture);
    // A null texture means plain colour to SDL, so a batch whose copy could not be made is skipped
    // rather than drawn as solid shapes.
    if (batch.texture && !texture) continue;
    const SDL_BlendMode blend = batch.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // SDL takes the blend mode from the texture if there is one, and otherwise from the renderer.
    texture ? SDL_SetTextureBlendMode(texture, blend) : SDL_SetRenderDrawBlendMode(device.get(), blend);
    const DrawList::Vertex& first = list.Vertices()[batch.firstVertex];
    // SDL steps through the interleaved vertices by the stride, starting at the batch's first one,
    // from which the indices are counted. The cast needs Pixel to have the layout of SDL_Color: r,
    // g, b, a, one byte each.
    SDL_RenderGeometryRaw(device.get(), texture, &first.position.x, kVertexBytes,
                          reinterpret_cast<const SDL_Color*>(&first.color), kVertexBytes, &first.uv.x, kVertexBytes,
                          batch.vertexCount, &list.Indices()[batch.firstIndex], batch.indexCount, sizeof(int));
  }
}

SDL_Texture* Renderer::Upload(const std::shared_ptr<Texture>& texture) {
  if (!texture) return nullptr;
  const auto [entry, isNew] = textures.try_emplace(texture);
  SdlPtr<SDL_Texture>& copy = entry->second;
  // A failed copy stays in the map as null, so it is neither tried nor logged again in each frame.
  if (isNew) {
    copy.reset(SDL_CreateTexture(device.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->width,
                                 texture->height));
    if (copy) {
      SDL_SetTextureScaleMode(copy.get(), SDL_ScaleModeLinear);
    } else {
      LogError("No texture of {} x {} pixels can be made: {}", texture->width, texture->height, SDL_GetError());
    }
  }
  // Patches are taken even when there is no copy to write them to. Their rows are packed without
  // gaps, so a row is the width times the pixel size.
  for (const Texture::Patch& patch : texture->TakePatches()) {
    const SDL_Rect area{patch.x, patch.y, patch.bitmap.width, patch.bitmap.height};
    if (copy) SDL_UpdateTexture(copy.get(), &area, patch.bitmap.pixels.data(), area.w * kPixelBytes);
  }
  return copy.get();
}

}  // namespace engine
