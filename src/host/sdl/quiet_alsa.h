// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace host {

// ALSA's library writes its own complaints to standard error while SDL probes for an audio device;
// hdemo reports the outcome in one sentence itself, so ALSA's error handler is made to say nothing.
// Does nothing where ALSA is not installed.
void quiet_alsa_messages();

}  // namespace host
