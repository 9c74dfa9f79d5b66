#pragma once
// A pass-through input buffer that counts lines while a document is read, so
// that a data error can name the line where the reader first met bad data.

#include <cstdint>
#include <streambuf>

#include "addons/ReadErrorMark.h"

class CountingStreamBuffer : public std::streambuf {
 public:
  explicit CountingStreamBuffer(std::streambuf* source);

  // The line being read, from 1.
  int Line() const { return line; }
  // The line of the last character taken.
  int LineOfLastCharacter() const { return lastCharacterLine; }
  // The line on which _read_error_mark was first seen set, 0 when never.
  int ErrorLine() const { return errorLine; }
  int Column() const { return column; }
  uint64_t CharactersRead() const { return charactersRead; }

 protected:
  int_type underflow() override;
  int_type uflow() override;
  int_type pbackfail(int_type c) override;
  pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode mode) override;
  pos_type seekpos(pos_type position, std::ios_base::openmode mode) override;

 private:
  void ResetCounters();
  void Count(int_type c);

  std::streambuf* source;
  int line = 1;
  int lastCharacterLine = 1;
  int errorLine = 0;
  int column = 0;
  int previousLineLength = -1;
  uint64_t charactersRead = 0;
  // The last character taken, kept so it can be put back.
  char lastCharacter = 0;
  bool canPutBack = false;
};
