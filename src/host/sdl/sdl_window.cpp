// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/sdl_window.h"

#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/sdl/window_icon.h"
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

// Whether the machine has a GPU a renderer could draw with: Mesa's drivers need a DRM render node,
// NVIDIA's its control device.
bool has_gpu() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return std::filesystem::exists("/dev/nvidiactl", error);
}

// Whether an OpenGL renderer draws on the processor after all, as Mesa does for a virtual X display.
bool draws_on_the_processor(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0) return false;
  constexpr unsigned GL_RENDERER = 0x1F01;
  using GetString = const unsigned char* (*)(unsigned);
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get_string ? get_string(GL_RENDERER) : nullptr;
  std::string_view gl = name ? reinterpret_cast<const char*>(name) : "";
  for (std::string_view software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (gl.find(software) != std::string_view::npos) return true;
  return false;
}

int software_renderer_index() {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string_view(info.name) == "software") return i;
  }
  return -1;
}

// A GPU's renderer where there is a GPU; else SDL's software renderer, which draws the presenter's
// finished picture with one copy where software OpenGL would run shaders over it, and keeps Mesa and
// LLVM (tens of MB) out of the process. A renderer named in SDL_RENDER_DRIVER is taken as named.
SDL_Renderer* create_renderer(SDL_Window* window) {
  // The software renderer's window surface stays a plain X image rather than an OpenGL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
    if (has_gpu()) {
      SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      if (renderer && !draws_on_the_processor(renderer)) return renderer;
      if (renderer) SDL_DestroyRenderer(renderer);
    }
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, software_renderer_index(), 0)) return renderer;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  return renderer ? renderer : SDL_CreateRenderer(window, -1, 0);
}

// The built-in icon, decoded for the window manager (_NET_WM_ICON on X11). A window without an icon is
// still a window, so a build without one, or an icon that does not decode, leaves the default.
void set_icon(SDL_Window* window) {
  const std::span<const uint8_t> png = window_icon_png();
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png.empty() || !png_image_begin_read_from_memory(&image, png.data(), png.size())) return;
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), int(image.width), int(image.height), 32,
                                                            int(PNG_IMAGE_ROW_STRIDE(image)), SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace

SdlWindow::SdlWindow(int scale, bool fullscreen) {
  // Without a desktop display only the console's own (KMSDRM) could serve; asking the others only
  // makes their libraries print complaints.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "KMSDRM");
  // SDL names the window's class (X11) or app id (Wayland) from these when it starts its video, else after
  // the program's file; the app id is what the desktop entry is named and says as StartupWMClass. A
  // class the user set stays.
  setenv("SDL_VIDEO_X11_WMCLASS", HDEMO_APP_ID, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", HDEMO_APP_ID, 0);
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
  set_icon(window_);
  renderer_ = create_renderer(window_);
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

std::chrono::steady_clock::duration SdlWindow::refresh_interval() const {
  SDL_DisplayMode mode;
  const int hertz = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::seconds(1)) / hertz;
}

}  // namespace host
