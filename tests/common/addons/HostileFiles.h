#pragma once
// What a hostile or unlucky user hands a reader instead of a good file: the
// file cut short, with bytes flipped, with other line ends, empty, or a
// folder or FIFO in its place. The tests of each reader feed these to it and
// ask that it either reads the file as meant or refuses it with its text,
// keeps what it held before, and answers within a second.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

struct HostileText {
  std::string what;
  std::string text;
};

// The file cut at several points (never whole), with single bytes flipped at
// several places, and empty.
inline std::vector<HostileText> DamagedForms(const std::string& good) {
  std::vector<HostileText> forms;
  const std::size_t size = good.size();
  for (std::size_t cut : {size / 8, size / 4, size / 3, size / 2, size * 2 / 3, size * 7 / 8, size - 2, size - 1}) {
    if (cut < size) forms.push_back({"cut at " + std::to_string(cut), good.substr(0, cut)});
  }
  for (std::size_t at : {std::size_t{0}, size / 5, size / 3, size / 2, size * 3 / 4, size - 2}) {
    if (at >= size) continue;
    for (unsigned char mask : {0x01, 0x20, 0x80}) {
      std::string flipped = good;
      flipped[at] = static_cast<char>(static_cast<unsigned char>(flipped[at]) ^ mask);
      forms.push_back({"byte " + std::to_string(at) + " ^ " + std::to_string(mask), flipped});
    }
  }
  forms.push_back({"empty", ""});
  return forms;
}

// The file with each whole number of its first `lines` lines set in turn to
// 2147483647, -1 and -2147483648.
inline std::vector<HostileText> ExtremeNumberForms(const std::string& good, int lines) {
  std::vector<HostileText> forms;
  std::size_t lineStart = 0;
  for (int line = 0; line < lines && lineStart < good.size(); ++line) {
    std::size_t lineEnd = good.find('\n', lineStart);
    if (lineEnd == std::string::npos) lineEnd = good.size();
    for (std::size_t at = lineStart; at < lineEnd;) {
      const bool starts = (good[at] >= '0' && good[at] <= '9') || (good[at] == '-' && at + 1 < lineEnd &&
                                                                   good[at + 1] >= '0' && good[at + 1] <= '9');
      const bool alone = at == lineStart || good[at - 1] == ' ' || good[at - 1] == '\t';
      if (!starts || !alone) {
        ++at;
        continue;
      }
      std::size_t end = at + 1;
      while (end < lineEnd && good[end] >= '0' && good[end] <= '9') ++end;
      if (end == lineEnd || good[end] == ' ' || good[end] == '\t' || good[end] == '\r') {
        for (const char* value : {"2147483647", "-1", "-2147483648"}) {
          std::string changed = good;
          changed.replace(at, end - at, value);
          forms.push_back({"line " + std::to_string(line + 1) + " number at " + std::to_string(at - lineStart) +
                               " = " + value,
                           changed});
        }
      }
      at = end;
    }
    lineStart = lineEnd + 1;
  }
  return forms;
}

// The file with every line end as LF, CR LF and CR alone.
inline std::vector<HostileText> LineEndForms(const std::string& good) {
  std::string plain;
  for (std::size_t i = 0; i < good.size(); ++i) {
    if (good[i] == '\r' && i + 1 < good.size() && good[i + 1] == '\n') continue;
    plain += good[i];
  }
  std::vector<HostileText> forms;
  for (const char* end : {"\n", "\r\n", "\r"}) {
    std::string text;
    for (char c : plain) text += c == '\n' ? std::string(end) : std::string(1, c);
    forms.push_back({std::string("line ends ") + (end[0] == '\r' ? (end[1] ? "CR LF" : "CR") : "LF"), text});
  }
  return forms;
}

// Puts a folder and a FIFO at the given paths (replacing what is there).
inline void MakeSpecialFiles(const std::filesystem::path& folder, const std::filesystem::path& fifo) {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  std::filesystem::remove_all(fifo, ignored);
  std::filesystem::create_directories(folder);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << fifo;
}

// Fails the test when the scope lasts a second or more (a reader that
// blocks on a FIFO never gets here at all; ctest's timeout catches that).
class WithinASecond {
 public:
  explicit WithinASecond(std::string what) : what(std::move(what)) {}
  ~WithinASecond() { EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << what; }

 private:
  std::string what;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};
