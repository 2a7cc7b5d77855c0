// The pipeline target's input: a picture of one of three kinds, and the
// settings to analyse it with.
//
//   byte 0, low 2 bits: 0 raw pixels, 1 a painted board, 2 a picture file
//   byte 0, bit 2: layout 2000; bit 3: deep analysis; bit 4: limit 0 (else 10)
//   byte 1: the mine-total text (0 "99", 1 "0", 2 "-7", 3 "abc", 4 "1e300",
//     5 "-0", else the byte)
//   raw pixels: width and height in bytes 2..5 (each 0..1000), then one byte
//     per pixel choosing one of the reader's colours or another, repeated
//   painted board: columns and rows in bytes 2..3 (1..30, 1..24), light
//     corners in byte 4, then one byte per cell: closed, flag, open 0..8,
//     exploded, shown mine
//   picture file: a BMP or PNG from byte 2 on
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "app/analyse_options.h"
#include "image/image.h"

namespace quibra::fuzz {

struct PipelineInput {
  Image picture;
  AnalyseOptions options;
  bool usable = false;
};

PipelineInput DecodePipelineInput(std::span<const std::uint8_t> data);

}  // namespace quibra::fuzz
