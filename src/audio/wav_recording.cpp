// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/wav_recording.h"

#include <utility>

#include "audio/opl_clock.h"

namespace audio {

WavRecording::WavRecording(std::filesystem::path path, const AudioOptions& options)
    : wav_(std::move(path), static_cast<uint32_t>(OPL_SAMPLE_RATE)),
      renderer_(make_opl2(options.playing_backend()), wav_, options.volume()) {}

void WavRecording::finish(pc::VirtualTime end) {
  // This joins the rendering thread and renders the last samples into wav_, so the sample count is
  // final before the header lengths are written.
  rendering_.finish(end);
  wav_.finish();
}

}  // namespace audio
