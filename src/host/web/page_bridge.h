// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the page's script (web/library.js) does for the host, called from the machine's thread, which in
// the browser is the page's one thread.
#include <cstdint>

extern "C" {
// Draws the RGBA picture (320 x 200) of a retrace on the canvas, once its sound is heard.
void hdemo_page_present(const uint8_t* rgba, double retrace_number);
// Sets the page's title.
void hdemo_page_title(const char* title);
// Tells the page how far the show is: retraces since the start, the step of the scene sequence, and
// whether the show waited for a key since the last retrace.
void hdemo_page_progress(double retraces, int step, int waiting_for_key);
// Whether the page is hidden (another tab, a minimised window): the show holds still meanwhile.
int hdemo_page_hidden();
}
