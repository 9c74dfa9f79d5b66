/*
 * Keeps a text as one heap buffer ended by a NUL, owned by its object and copied whenever the
 * object is copied. The length is not stored but counted again up to the NUL on each request, so
 * no text can hold a NUL inside it. Constructors, assignments, stream reads and trimming put their
 * result in place through Assign, while appending builds its own joined buffer. A null pointer
 * given as a source, tail or comparand counts as empty text.
 */
#include "addons/CharString.h"

#include <array>
#include <cctype>
#include <cstring>
#include <iomanip>
#include <istream>
#include <ostream>
#include <sstream>

namespace {

const char* OrEmpty(const char* text) { return text ? text : ""; }

}  // namespace

// Even an empty text gets a one-byte buffer, so the other methods can use the pointer without a
// null check.
CharString::CharString() : text(nullptr) { Assign("", 0); }

CharString::CharString(const char* source) : text(nullptr) {
  source = OrEmpty(source);
  Assign(source, std::strlen(source));
}

CharString::CharString(const CharString& other) : text(nullptr) {
  Assign(other.text, other.Length());
}

// Going through c_str() cuts the source at its first NUL: five characters "ab", NUL, "cd" become
// "ab".
CharString::CharString(const std::string& source) : text(nullptr) {
  Assign(source.c_str(), std::strlen(source.c_str()));
}

CharString::CharString(const std::ostringstream& stream) : CharString(stream.str()) {}

CharString::~CharString() { delete[] text; }

// The new buffer is filled before the old one is freed, so `source` may
// point into this text's own buffer.
void CharString::Assign(const char* source, std::size_t length) {
  // If this allocation throws, the old text is still whole.
  char* fresh = new char[length + 1];
  std::memcpy(fresh, source, length);
  fresh[length] = '\0';
  delete[] text;
  text = fresh;
}

CharString& CharString::operator=(const CharString& other) {
  // Equal buffer pointers mean self-assignment, as each object owns its own buffer.
  if (other.text != text) Assign(other.text, other.Length());
  return *this;
}

CharString& CharString::operator=(const char* source) {
  source = OrEmpty(source);
  Assign(source, std::strlen(source));
  return *this;
}

CharString& CharString::operator=(const std::string& source) {
  Assign(source.c_str(), std::strlen(source.c_str()));
  return *this;
}

CharString& CharString::operator+=(const CharString& other) { return *this += other.text; }

CharString& CharString::operator+=(const char* tail) {
  if (!tail || !*tail) return *this;
  std::size_t headLength = Length();
  std::size_t tailLength = std::strlen(tail);
  char* joined = new char[headLength + tailLength + 1];
  std::memcpy(joined, text, headLength);
  // The old buffer is still alive here, so a text can be appended to itself; the extra byte copies
  // the NUL.
  std::memcpy(joined + headLength, tail, tailLength + 1);
  delete[] text;
  text = joined;
  return *this;
}

std::size_t CharString::Length() const { return std::strlen(text); }

bool CharString::IsBlank() const {
  for (const char* p = text; *p; ++p) {
    // Through unsigned char: bytes above 0x7F are negative as char.
    if (!std::isspace(static_cast<unsigned char>(*p))) return false;
  }
  return true;
}

// At the end of the stream the text becomes empty, unlike in ReadWord. A line that overfills the
// buffer is cut and sets the stream's failbit.
std::istream& CharString::ReadLine(std::istream& in, char delimiter) {
  std::array<char, kReadLineBuffer> buffer;
  buffer[0] = '\0';
  in.getline(buffer.data(), buffer.size(), delimiter);
  std::size_t length = std::strlen(buffer.data());
  // "abc\r\n" is read as "abc".
  if (length > 0 && buffer[length - 1] == '\r') --length;
  Assign(buffer.data(), length);
  return in;
}

std::istream& CharString::ReadWord(std::istream& in) {
  char buffer[kReadWordWidth] = "";
  // A stream with no word left keeps the old text.
  if (in >> std::setw(kReadWordWidth) >> buffer) Assign(buffer, std::strlen(buffer));
  return in;
}

std::ostream& CharString::Print(std::ostream& out) const { return out << text; }

std::ostream& CharString::PrintLine(std::ostream& out, char terminator) const {
  return out << text << terminator;
}

// Drops one character at most: trimming '/' from "a//" leaves "a/".
void CharString::TrimLastChar(char c) {
  std::size_t length = Length();
  if (length > 0 && text[length - 1] == c) Assign(text, length - 1);
}

CharString operator+(const CharString& left, const CharString& right) {
  CharString joined(left);
  joined += right;
  return joined;
}

CharString operator+(const CharString& left, const char* right) {
  CharString joined(left);
  joined += right;
  return joined;
}

CharString operator+(const char* left, const CharString& right) {
  CharString joined(left);
  joined += right;
  return joined;
}

bool operator==(const CharString& left, const CharString& right) {
  return std::strcmp(left.c_str(), right.c_str()) == 0;
}

bool operator==(const CharString& left, const char* right) {
  return std::strcmp(left.c_str(), OrEmpty(right)) == 0;
}

bool operator!=(const CharString& left, const CharString& right) { return !(left == right); }

bool operator!=(const CharString& left, const char* right) { return !(left == right); }

std::ostream& operator<<(std::ostream& out, const CharString& text) { return text.Print(out); }
