/*
 * Chains the search for a board, the reset to its geometry and the read; without a board it stops
 * after the search. The classes handed to the reader stay owned by the search result.
 */
#include "support/picture_read.h"

#include "locator/board_locator.h"
#include "reader/read_board.h"

namespace quibra::test {

std::optional<PictureRead> ReadPicture(const Image& picture, bool locatorClasses) {
  const BoardSearch search = FindBoard(picture, {kLayout98, kLayout2000});
  if (!search.geometry) return std::nullopt;
  PictureRead read;
  read.geometry = *search.geometry;
  ApplyGeometry(read.board, read.geometry);
  ReaderMemory memory;
  ResetBoard(read.board, memory);
  read.messages = ReadMessages(
      ReadBoard(read.board, memory, picture, locatorClasses ? &search.classified : nullptr));
  return read;
}

}  // namespace quibra::test
