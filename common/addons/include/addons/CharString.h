#pragma once
// The program's own owning text: folder and file names, names of items and
// scenarios, report texts and the fields of the data files. Two promises:
// the text is never null (an empty text is a lone NUL), and every copy owns
// its own buffer. Text is bytes; comparisons are byte comparisons.

#include <cstddef>
#include <iosfwd>
#include <string>

class CharString {
 public:
  CharString();
  // A null pointer gives the empty text.
  CharString(const char* text);  // NOLINT: converts like a standard string
  CharString(const CharString& other);
  CharString(const std::string& text);  // NOLINT
  // The stream's current contents (reports are composed in a string stream).
  CharString(const std::ostringstream& stream);  // NOLINT
  ~CharString();

  CharString& operator=(const CharString& other);
  // Null gives the empty text; a pointer into this text's own buffer is safe.
  CharString& operator=(const char* text);
  CharString& operator=(const std::string& text);

  // Appending a null pointer leaves the text unchanged.
  CharString& operator+=(const CharString& other);
  CharString& operator+=(const char* text);

  // The number of bytes before the terminating NUL.
  std::size_t Length() const;
  // True when every byte is white space in the current locale (bytes above
  // 0x7F included); the empty text is blank.
  bool IsBlank() const;
  // The text as a C string, for system and library calls; never null.
  const char* c_str() const { return text; }

  // Reads up to the delimiter (callers pass '\n'), drops one trailing '\r' and
  // replaces the text. A line of 10,240 or more bytes fails the stream with
  // the first 10,239 bytes read, as the standard line reader does.
  std::istream& ReadLine(std::istream& in, char delimiter);
  // Reads one white-space delimited word of at most 1,023 bytes.
  std::istream& ReadWord(std::istream& in);
  std::ostream& Print(std::ostream& out) const;
  // Writes the text, then the given character (callers pass '\n').
  std::ostream& PrintLine(std::ostream& out, char terminator) const;
  // Removes the last byte when it equals `c` (one byte only).
  void TrimLastChar(char c);

  static constexpr std::size_t kReadLineBuffer = 10240;
  static constexpr std::size_t kReadWordWidth = 1024;

 private:
  // Replaces the buffer by a fresh copy of `length` bytes of `source`.
  void Assign(const char* source, std::size_t length);

  char* text;
};

// A null pointer on either side counts as the empty text.
CharString operator+(const CharString& left, const CharString& right);
CharString operator+(const CharString& left, const char* right);
CharString operator+(const char* left, const CharString& right);

// Whole-text byte comparison; a null pointer equals the empty text.
bool operator==(const CharString& left, const CharString& right);
bool operator==(const CharString& left, const char* right);
bool operator!=(const CharString& left, const CharString& right);
bool operator!=(const CharString& left, const char* right);

std::ostream& operator<<(std::ostream& out, const CharString& text);
