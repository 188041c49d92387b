// The window, or its stand-in when headless: the source of input events and the place where frames are shown.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/geometry.h"
#include "engine/os/input_event.h"

inline namespace engine {

class DrawList;
struct Bitmap;

struct DisplayOptions {
  std::string title = "Quorinel";
  Vec2 size{540, 960};    // a window is made smaller, in the same shape, when the desktop is too small
  bool headless = false;  // needs no display server, and touches no device until a frame is shown
};

class Display {
 public:
  // Throws std::runtime_error when no window can be opened.
  explicit Display(const DisplayOptions& options);
  ~Display();

  Vec2 PixelSize() const;
  void Resize(Vec2 size);
  void SetScreenSleep(bool allowed);

  // Appends what has happened since the last call.
  void PollEvents(std::vector<InputEvent>& events);
  // Turns text events and the input method on for a field at `pixelRect`, or off.
  void StartTextInput(const Rect& pixelRect);
  void StopTextInput();
  std::string Clipboard() const;

  void Present(const DrawList& list);
  // Returns once the device has done all that it was given, for timing a frame.
  void WaitUntilDrawn();
  // What `list` looks like; empty when the device fails.
  Bitmap Capture(const DrawList& list);
  // Draws `list` and writes it as a PNG file; false when the file cannot be written.
  bool SaveScreenshot(const DrawList& list, const std::filesystem::path& file);

 private:
  struct Device;
  std::unique_ptr<Device> device;
};

}  // namespace engine
