#pragma once
// Hands one register stream to several consumers (a WAV render and captures, say).
#include <vector>

#include "audio/opl_stream.h"

namespace audio {

class OplFanout final : public OplStream {
 public:
  void add(OplStream& consumer) { consumers_.push_back(&consumer); }
  bool empty() const { return consumers_.empty(); }

  void opl_write(pc::VirtualTime time, uint8_t reg, uint8_t value) override {
    for (OplStream* consumer : consumers_) consumer->opl_write(time, reg, value);
  }
  void finish(pc::VirtualTime end) override {
    for (OplStream* consumer : consumers_) consumer->finish(end);
  }

 private:
  std::vector<OplStream*> consumers_;
};

}  // namespace audio
