// SPDX-License-Identifier: GPL-3.0-or-later
// Read by LeakSanitizer in sanitizer builds: fontconfig, which Pango loads, keeps its configuration
// and font caches for the life of the process and never frees them. Nothing of ours is named here.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
