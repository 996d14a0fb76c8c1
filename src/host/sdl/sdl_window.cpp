#include "host/sdl/sdl_window.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "host/setup_error.h"
#include "pc/vga_hardware.h"

namespace host {
namespace {

[[noreturn]] void no_window(const std::string& what) {
  throw SetupError("cannot open a window, " + what + " (" + SDL_GetError() +
                   "); run hdemo --headless to play the show without one");
}

// SDL falls back to drivers that draw into memory when no display can be reached; a window there would
// show nothing to anyone, unless they were asked for by name.
bool shows_nothing(const char* driver) {
  std::string_view name = driver ? driver : "";
  return (name == "offscreen" || name == "dummy") && !std::getenv("SDL_VIDEODRIVER");
}

}  // namespace

SdlWindow::SdlWindow(int scale, bool fullscreen) {
  // Without a desktop display only the console's own (KMSDRM) could serve; asking the others only
  // makes their libraries print complaints.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "KMSDRM");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) no_window("no display is available");
  if (shows_nothing(SDL_GetCurrentVideoDriver())) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetError("no X11 or Wayland display could be reached");
    no_window("no display is available");
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  int width = pc::SCREEN_WIDTH * scale, height = pc::SCREEN_WIDTH * 3 / 4 * scale;
  window_ = SDL_CreateWindow("hdemo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    no_window("the display refused it");
  }
  SDL_SetWindowMinimumSize(window_, pc::SCREEN_WIDTH, pc::SCREEN_WIDTH * 3 / 4);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    no_window("no renderer works on this display");
  }
  if (fullscreen) SDL_ShowCursor(SDL_DISABLE);
}

SdlWindow::~SdlWindow() {
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::toggle_fullscreen() {
  bool to_fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
  SDL_SetWindowFullscreen(window_, to_fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_ShowCursor(to_fullscreen ? SDL_DISABLE : SDL_ENABLE);
}

}  // namespace host
