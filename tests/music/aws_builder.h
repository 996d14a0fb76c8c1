// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tests build their small song files with the formats library's writer, so that each case shows
// the events and commands it plays.
#include "formats/song/aws_writer.h"

namespace music_test {

using namespace formats;
using AwsBuilder = formats::AwsWriter;

}  // namespace music_test
