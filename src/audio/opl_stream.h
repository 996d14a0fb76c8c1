// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the music sends to the chip, as the audio path receives it: register writes stamped with virtual
// time, in time order, and the moment the stream ends. A renderer turns it into sound; the capture
// writers store it as it is.
#include <cstdint>
#include <span>

#include "pc/virtual_time.h"

namespace audio {

class OplStream {
 public:
  virtual ~OplStream() = default;
  virtual void write_register(pc::VirtualTime time, uint8_t reg, uint8_t value) = 0;
  // Nothing follows; the stream lasted until `end`.
  virtual void finish(pc::VirtualTime end) = 0;
};

// A stream that goes into a file as it comes (a capture or a recording).
class OplFile : public OplStream {
 public:
  // The bytes the file holds so far.
  virtual uint64_t bytes_written() const = 0;
};

// Receives rendered sound as floats, 1.0 being 16-bit full scale.
class SampleSink {
 public:
  virtual ~SampleSink() = default;
  virtual void add_samples(std::span<const float> samples) = 0;
};

}  // namespace audio
