// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SDL's video subsystem with one resizable window and its renderer, released in reverse order.
#include <SDL.h>

#include <chrono>
#include <string>

namespace host {

class SdlWindow {
 public:
  // The window is scale times 320 x 240. Throws SetupError, naming --headless, when there is no display.
  SdlWindow(int scale, bool fullscreen);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  void toggle_fullscreen();
  // The time between two refreshes of the display the window is on (60 Hz where it does not say).
  std::chrono::steady_clock::duration refresh_interval() const;
  void set_title(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace host
