// The whole job from a file, as `quibra analyse --exact --json` does it (read
// the file, decode, locate and read the board, exact solve with the
// recommended click, overlay, JSON), beside the floor of the same job: read
// the file, widen its rows to 32 bits, sample each cell once, exact
// probabilities of the board. Each job reports its time as a multiple of the
// floor run beside it, run for run (counter x_floor), and each step alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "app/analyse.h"
#include "image/bmp.h"
#include "image/image_file.h"
#include "image/png_codec.h"
#include "image/unfilled_allocator.h"
#include "painter/game_painter.h"
#include "solver/exact_probability.h"
#include "support/board_builder.h"
#include "support/png_craft.h"
#include "support/random_position.h"

namespace quibra {
namespace {

using Clock = std::chrono::steady_clock;

// An expert position in mid-game, painted as the window shows it.
const test::RandomPosition& Position() {
  static const test::RandomPosition p = [] {
    std::mt19937 rng(11);
    return test::MakeRandomPosition(rng, 30, 16, 99, 3);
  }();
  return p;
}
const Image& Picture() {
  static const Image picture = PaintGame(Position().Picture(false), 98);
  return picture;
}

// The capture written once as each format, in the temporary folder.
std::string FileOf(const char* extension) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("quibra_bench_expert." + std::string(extension)))
          .string();
  std::string error;
  if (!WritePictureFile(path, Picture(), error)) std::abort();
  return path;
}
const std::string& BmpFile() {
  static const std::string path = FileOf("bmp");
  return path;
}
const std::string& PngFile() {
  static const std::string path = FileOf("png");
  return path;
}
// The same capture as an 8-bit RGB PNG, as other tools save a screenshot
// (ours writes a picture of few colours with a palette).
const std::string& RgbPngFile() {
  static const std::string path = [] {
    const std::string p =
        (std::filesystem::temp_directory_path() / "quibra_bench_expert_rgb.png").string();
    const std::vector<std::uint8_t> bytes = test::CraftRgbPng(Picture(), 8);
    std::FILE* file = std::fopen(p.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
    std::fclose(file);
    return p;
  }();
  return path;
}

// The file's bytes, read into memory not cleared first (as the tools read it).
std::vector<std::uint8_t, UnfilledAllocator<std::uint8_t>> ReadBytes(const std::string& path) {
  std::vector<std::uint8_t, UnfilledAllocator<std::uint8_t>> bytes(
      std::filesystem::file_size(path));
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file || std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
  std::fclose(file);
  return bytes;
}

// The floor, once: file read, rows widened, one sample per cell, exact
// probabilities of the board (known, not read).
double FloorOnce() {
  static const BoardState board = test::BoardOfPosition(Position());
  const auto bytes = ReadBytes(BmpFile());
  const std::uint32_t offset = bytes[10] | (bytes[11] << 8) | (bytes[12] << 16) | (bytes[13] << 24);
  const int w = Picture().Width(), h = Picture().Height();
  const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) / 4 * 4;
  std::vector<Colour, UnfilledAllocator<Colour>> pixels(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* line = bytes.data() + offset + (h - 1 - y) * stride;
    Colour* to = pixels.data() + static_cast<std::size_t>(y) * w;
    for (int x = 0; x < w; ++x, line += 3) to[x] = line[2] | (line[1] << 8) | (line[0] << 16);
  }
  Colour sum = 0;
  for (int c = 0; c < 30; ++c)
    for (int r = 0; r < 16; ++r)
      sum ^= pixels[static_cast<std::size_t>(55 + 16 * r + 8) * w + 12 + 16 * c + 8];
  benchmark::DoNotOptimize(sum);
  const ExactProbabilities e = ComputeExactProbabilities(board, 99);
  benchmark::DoNotOptimize(e.logPlacements);
  return 0;
}

// What `quibra analyse --exact` makes of a decoded picture, which becomes
// the result's canvas.
AnalyseResult Analysed(Image picture) {
  AnalyseOptions options;
  options.exact = true;
  options.json = true;
  AnalyseResult result;
  std::string error;
  if (!AnalysePicture(std::move(picture), options, result, error, nullptr)) std::abort();
  return result;
}

// The job from a file: what `quibra analyse FILE --exact --json` does but the
// printing.
void Job(const std::string& path) {
  Image picture;
  std::string error;
  if (!ReadImageFile(path, picture, error)) std::abort();
  const std::string json = AnalyseJson(Analysed(std::move(picture)), true);
  benchmark::DoNotOptimize(json.size());
}

// Each run of `f` is followed by a run of the floor, both timed by their own
// clock (the floor's outside the benchmark's time): this machine's speed can
// change within a run, and the ratio of runs made side by side holds.
// `prepare` runs before each run of `f`, outside both times.
void RunAgainstFloor(benchmark::State& state, auto f, auto prepare) {
  double job = 0, floor = 0;
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    state.ResumeTiming();
    const auto start = Clock::now();
    f();
    job += std::chrono::duration<double>(Clock::now() - start).count();
    state.PauseTiming();
    const auto floorStart = Clock::now();
    FloorOnce();
    floor += std::chrono::duration<double>(Clock::now() - floorStart).count();
    state.ResumeTiming();
  }
  state.counters["x_floor"] = job / floor;
  // The two means in microseconds, as measured side by side.
  state.counters["step_us"] = job * 1e6 / static_cast<double>(state.iterations());
  state.counters["floor_us"] = floor * 1e6 / static_cast<double>(state.iterations());
}
void RunAgainstFloor(benchmark::State& state, auto f) {
  RunAgainstFloor(state, f, [] {});
}

void BM_Floor(benchmark::State& state) {
  RunAgainstFloor(state, FloorOnce);
}
void BM_JobFromBmp(benchmark::State& state) {
  RunAgainstFloor(state, [] { Job(BmpFile()); });
}
void BM_JobFromPng(benchmark::State& state) {
  RunAgainstFloor(state, [] { Job(PngFile()); });
}
void BM_JobFromRgbPng(benchmark::State& state) {
  RunAgainstFloor(state, [] { Job(RgbPngFile()); });
}

// The steps alone.
void RunDecode(benchmark::State& state, const std::string& path,
               bool (*decode)(std::span<const std::uint8_t>, Image&, std::string&)) {
  const auto bytes = ReadBytes(path);
  RunAgainstFloor(state, [&] {
    Image out;
    std::string error;
    if (!decode(bytes, out, error)) std::abort();
    benchmark::DoNotOptimize(out.Sample(0, 0));
  });
}
void BM_DecodeBmp(benchmark::State& state) {
  RunDecode(state, BmpFile(), DecodeBmp);
}
void BM_DecodePngFile(benchmark::State& state) {
  RunDecode(state, PngFile(), DecodePng);
}
void BM_DecodeRgbPngFile(benchmark::State& state) {
  RunDecode(state, RgbPngFile(), DecodePng);
}
// The analysis of a decoded picture that is handed over, as the tool does
// (its copy made before the clock starts).
void BM_AnalyseDecoded(benchmark::State& state) {
  Image picture;
  RunAgainstFloor(
      state, [&] { benchmark::DoNotOptimize(Analysed(std::move(picture)).board.mark(1, 1)); },
      [&] { picture = Picture(); });
}
void BM_Json(benchmark::State& state) {
  const AnalyseResult result = Analysed(Picture());
  RunAgainstFloor(state, [&] {
    const std::string json = AnalyseJson(result, true);
    benchmark::DoNotOptimize(json.size());
  });
}

BENCHMARK(BM_Floor)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_JobFromBmp)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_JobFromPng)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_JobFromRgbPng)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_DecodeBmp)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_DecodePngFile)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_DecodeRgbPngFile)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_AnalyseDecoded)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_Json)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
}  // namespace quibra

BENCHMARK_MAIN();
