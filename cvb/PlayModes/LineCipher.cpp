#include "cvb/PlayModes/LineCipher.h"

namespace {

constexpr int kFirstPrintable = 32;
constexpr int kLastPrintable = 126;
constexpr int kPrintableCount = kLastPrintable - kFirstPrintable + 1;  // 95
// "_" shifts one place further than its code would.
constexpr char kWideShiftCharacter = '_';
constexpr int kWideShift = 96;

int SignedCode(char c) { return static_cast<signed char>(c); }

}  // namespace

void PbemCipher::SetKey(std::string_view text) {
  key.assign(text);
  position = 0;
}

int PbemCipher::NextShift() {
  if (position >= key.size()) {
    position = 0;
    return 0;
  }
  const char c = key[position++];
  return c == kWideShiftCharacter ? kWideShift : SignedCode(c);
}

std::string PbemCipher::Encipher(std::string_view line) {
  std::string out(line);
  if (key.empty()) return out;
  for (char& c : out) {
    const int code = SignedCode(c);
    if (code < kFirstPrintable) continue;
    const int a = code + NextShift();
    c = static_cast<char>(a <= kLastPrintable ? a : kFirstPrintable + (a - kFirstPrintable) % kPrintableCount);
  }
  return out;
}

void PbemCipher::Decipher(std::string& line) {
  if (key.empty()) return;
  for (char& c : line) {
    const int code = SignedCode(c);
    if (code < kFirstPrintable) continue;
    const int b = code - NextShift();
    c = static_cast<char>(b >= kFirstPrintable ? b : kLastPrintable - (kLastPrintable - b) % kPrintableCount);
  }
}

bool PbemCipher::RoundTrips(std::string_view line) {
  for (char c : line) {
    if (SignedCode(c) == kLastPrintable + 1) return false;
  }
  return true;
}
