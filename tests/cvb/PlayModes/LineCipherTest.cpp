// The exchange files' line cipher: its arithmetic on the signed 8-bit codes,
// the key stream with its zero shift, and that every printable character
// comes back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cvb/PlayModes/LineCipher.h"

namespace {

struct CipherCase {
  const char* what;
  std::string key;
  std::vector<std::string> plain;  // lines in file order: the key position runs on
  std::vector<std::string> stored;
};

TEST(LineCipherTest, EnciphersByTheKeyStream) {
  const std::vector<CipherCase> cases = {
      {"no key leaves the line alone", "", {"abc ~"}, {"abc ~"}},
      // 'A' + 65 = 130 wraps to 35 '#'; the zero shift after the key's end
      // leaves every second character as it was.
      {"one-character key", "A", {"AAAA"}, {"#A#A"}},
      {"'_' shifts by 96", "_", {"  "}, {"! "}},
      {"wrap from the tilde", "~", {"~"}, {">"}},
      {"wrap far past the tilde", "~", {"}~"}, {"=~"}},
      {"no wrap at the tilde", "!", {"]"}, {"~"}},
      {"tab and carriage return pass and take no step", "A", {"\tA\rA"}, {"\t#\rA"}},
      {"bytes of 128 and above pass and take no step", "A", {"\xe9" "A\xff" "A"}, {"\xe9#\xff" "A"}},
      {"the key position runs on across lines", "AB", {"AA", "AA"}, {"#$", "A#"}},
  };
  for (const CipherCase& c : cases) {
    PbemCipher writer;
    PbemCipher reader;
    writer.SetKey(c.key);
    reader.SetKey(c.key);
    for (std::size_t i = 0; i < c.plain.size(); ++i) {
      const std::string stored = writer.Encipher(c.plain[i]);
      EXPECT_EQ(stored, c.stored[i]) << c.what << ", line " << i;
      std::string back = stored;
      reader.Decipher(back);
      EXPECT_EQ(back, c.plain[i]) << c.what << ", line " << i;
    }
  }
}

TEST(LineCipherTest, EveryPrintableCharacterComesBackUnderEveryKeyPosition) {
  std::string printable;
  for (int c = 32; c <= 126; ++c) printable += static_cast<char>(c);
  for (const std::string& key : {std::string(kBuiltInPbemKey), std::string("_~ !"), std::string("z")}) {
    PbemCipher writer;
    PbemCipher reader;
    writer.SetKey(key);
    reader.SetKey(key);
    // Enough lines that every character meets every shift of the key.
    for (std::size_t line = 0; line <= key.size() + 1; ++line) {
      std::string text = writer.Encipher(printable);
      for (const char c : text) {
        ASSERT_GE(c, 32) << key;
        ASSERT_LE(c, 126) << key;
      }
      reader.Decipher(text);
      ASSERT_EQ(text, printable) << "key \"" << key << "\", line " << line;
    }
  }
}

TEST(LineCipherTest, SettingTheKeyRestartsTheKeyStream) {
  PbemCipher cipher;
  cipher.SetKey("AB");
  EXPECT_EQ(cipher.NextShift(), 65);
  cipher.SetKey("AB");
  EXPECT_EQ(cipher.NextShift(), 65);
  EXPECT_EQ(cipher.NextShift(), 66);
  EXPECT_EQ(cipher.NextShift(), 0);
  EXPECT_EQ(cipher.NextShift(), 65);
}

TEST(LineCipherTest, DeleteCannotMakeTheRoundTrip) {
  // With the zero shift DEL (127) wraps to the blank, which deciphers as a blank.
  EXPECT_FALSE(PbemCipher::RoundTrips("a\x7f"));
  EXPECT_TRUE(PbemCipher::RoundTrips("a~\t\xe9"));
}

}  // namespace
