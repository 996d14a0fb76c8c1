// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/quiet_alsa.h"

#include <dlfcn.h>

namespace host {
namespace {

void say_nothing(const char*, int, const char*, int, const char*, ...) {}

using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);

}  // namespace

void quiet_alsa_messages() {
  // The library stays loaded: SDL opens the same one later, and the handler must still be in place then.
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
  if (!alsa) return;
  if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&say_nothing);
}

}  // namespace host
