#include "support/picture_read.h"

#include "locator/board_locator.h"
#include "reader/read_board.h"
#include "support/recording_window.h"

namespace quibra::test {

std::optional<PictureRead> ReadPicture(const Image& picture) {
  const BoardSearch search = FindBoard(picture, {kLayout98, kLayout2000});
  if (!search.geometry) return std::nullopt;
  PictureRead read;
  read.geometry = *search.geometry;
  ApplyGeometry(read.board, read.geometry);
  ResetBoard(read.board);
  RecordingWindow w;
  ReadBoard(read.board, picture, w);
  read.messages = w.messages;
  return read;
}

}  // namespace quibra::test
