// Speed of reading a capture: a picture that fits the fixed geometry, a whole
// Windows 10 desktop with the game on it, a 125 % smoothed capture, a 300 %
// one and two at about 54 %; the fixed capture, the desktop and the 125 %
// capture beside the deduction that follows it on the same board.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "image/image_file.h"
#include "image/png_codec.h"
#include "image/scale.h"
#include "locator/board_locator.h"
#include "painter/game_painter.h"
#include "quiet_run.h"
#include "reader/read_board.h"
#include "solver/deduce.h"
#include "support/png_craft.h"
#include "support/random_position.h"
#include "toolkit/canvas.h"

namespace quibra {
namespace {

// The main window as a pass sees it: the background goes onto the canvas.
class CanvasWindow : public bench::QuietRun {
 public:
  Canvas canvas;
};

Image Shot(const char* name) {
  Image image;
  std::string error;
  if (!ReadImageFile(std::string(QUIBRA_REALSHOTS) + "/" + name, image, error)) std::abort();
  return image;
}

Image FixedCapture() {
  std::mt19937 rng(11);
  const test::RandomPosition p = test::MakeRandomPosition(rng, 30, 16, 99, 3);
  return PaintGame(p.Picture(false), 98);
}

// A capture as a pass takes it: the board found, reset, read, and (with
// `shown`) the picture shown as the background.
void ReadCapture(const Image& picture, BoardState& b, CanvasWindow& w, bool shown = true) {
  const BoardSearch search = FindBoard(picture, {98});
  if (!search.geometry) std::abort();
  ApplyGeometry(b, *search.geometry);
  ReaderMemory memory;
  ResetBoard(b, memory);
  if (ReadBoard(b, memory, picture, &search.classified).changed && shown)
    w.canvas.SetBackground(picture);
}

void RunRead(benchmark::State& state, const Image& picture, bool shown = true) {
  BoardState b;
  CanvasWindow w;
  w.canvas = Canvas(picture.Width(), picture.Height());
  for (auto _ : state) {
    ReadCapture(picture, b, w, shown);
    benchmark::DoNotOptimize(b.clue(1, 1));
  }
}

// The deduction that follows the read (rules, hypotheses and the enumeration
// within the default limit), from the board as read.
void RunDeduce(benchmark::State& state, const Image& picture) {
  BoardState read;
  CanvasWindow w;
  w.settings.threshold = 10;
  ReadCapture(picture, read, w);
  for (auto _ : state) {
    BoardState b = read;
    Deduce(b, w);
    benchmark::DoNotOptimize(b.mark(1, 1));
  }
}

void BM_ReadFixedCapture(benchmark::State& state) {
  static const Image picture = FixedCapture();
  RunRead(state, picture);
}
// The read alone (the board found and its cells read), without the copy of
// the picture onto the canvas.
void BM_ReadOnlyFixedCapture(benchmark::State& state) {
  static const Image picture = FixedCapture();
  RunRead(state, picture, false);
}
void BM_DeduceFixedCapture(benchmark::State& state) {
  static const Image picture = FixedCapture();
  RunDeduce(state, picture);
}
void BM_LocateAndReadDesktop(benchmark::State& state) {
  static const Image picture = Shot("Sorearu__MinesweeperBot__Screenshot@8970f9f.png");
  RunRead(state, picture);
}
void BM_DeduceDesktop(benchmark::State& state) {
  static const Image picture = Shot("Sorearu__MinesweeperBot__Screenshot@8970f9f.png");
  RunDeduce(state, picture);
}
void BM_LocateAndReadSmoothed125(benchmark::State& state) {
  static const Image picture = Shot("xiapo00__auto_winmine_player__sight.png");
  RunRead(state, picture);
}
// The fixed capture at 300 % display scaling, smoothed: cells of 48 pixels.
void BM_LocateAndReadSmoothed300(benchmark::State& state) {
  static const Image picture = ScaleImage(FixedCapture(), 3.0, ScaleFilter::kSmooth);
  RunRead(state, picture);
}
// The same read without the copy of the 6.7 MB picture onto the canvas.
void BM_ReadOnlySmoothed300(benchmark::State& state) {
  static const Image picture = ScaleImage(FixedCapture(), 3.0, ScaleFilter::kSmooth);
  RunRead(state, picture, false);
}
// A capture at about 54 %, as a shrunken recording shows it: the real
// still halved without smoothing, and the fixed capture smoothed to 54 %
// (cells of 8 and 8.6 pixels).
void BM_LocateAndReadHalved(benchmark::State& state) {
  static const Image picture = ScaleImage(Shot("Sorearu__MinesweeperBot__Screenshot@8970f9f.png"),
                                          0.5, ScaleFilter::kNearest);
  RunRead(state, picture);
}
void BM_LocateAndReadSmoothed54(benchmark::State& state) {
  static const Image picture = ScaleImage(FixedCapture(), 0.54, ScaleFilter::kSmooth);
  RunRead(state, picture);
}
void BM_DeduceSmoothed125(benchmark::State& state) {
  static const Image picture = Shot("xiapo00__auto_winmine_player__sight.png");
  RunDeduce(state, picture);
}

// Decoding a capture's PNG, and the same PNG whose image data goes on for
// 32 GiB of zeros past the last row (a 33 MB file): the decoder stops at the
// last row, so the two take about as long.
void RunDecodePng(benchmark::State& state, int excessMiB) {
  const std::vector<std::uint8_t> file = test::CraftRgbPng(FixedCapture(), 8, excessMiB);
  for (auto _ : state) {
    Image out;
    std::string error;
    if (!DecodePng(file, out, error)) std::abort();
    benchmark::DoNotOptimize(out.Sample(0, 0));
  }
  state.counters["file_MB"] = static_cast<double>(file.size()) / 1e6;
}
void BM_DecodePng(benchmark::State& state) {
  RunDecodePng(state, 0);
}
void BM_DecodePngWith32GiBPastTheLastRow(benchmark::State& state) {
  RunDecodePng(state, 32 * 1024);
}
// The reads and deductions in microseconds, five runs each and their aggregates.
void MedianOfFive(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();
}

BENCHMARK(BM_DecodePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePngWith32GiBPastTheLastRow)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ReadFixedCapture)->Apply(MedianOfFive);
BENCHMARK(BM_ReadOnlyFixedCapture)->Apply(MedianOfFive);
BENCHMARK(BM_DeduceFixedCapture)->Apply(MedianOfFive);
BENCHMARK(BM_LocateAndReadDesktop)->Apply(MedianOfFive);
BENCHMARK(BM_DeduceDesktop)->Apply(MedianOfFive);
BENCHMARK(BM_LocateAndReadSmoothed125)->Apply(MedianOfFive);
BENCHMARK(BM_LocateAndReadSmoothed300)->Apply(MedianOfFive);
BENCHMARK(BM_ReadOnlySmoothed300)->Apply(MedianOfFive);
BENCHMARK(BM_LocateAndReadHalved)->Apply(MedianOfFive);
BENCHMARK(BM_LocateAndReadSmoothed54)->Apply(MedianOfFive);
BENCHMARK(BM_DeduceSmoothed125)->Apply(MedianOfFive);

}  // namespace
}  // namespace quibra

BENCHMARK_MAIN();
