/*
 * Tests the cryptographic helpers from the bottom up: key derivation, hashing and random bytes,
 * then AES in CBC and GCM mode, then the password forms that join derivation and cipher, and last
 * the map key setting. Known AES vectors run in both directions with a given IV or nonce, while
 * the forms that draw their own are checked by round trips. Several failure tests fill the output
 * beforehand to see that a refused call empties it. GcmWithDataCase and PasswordSample hand each
 * test its own copy of the inputs.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "addons/Crypto.h"
#include "addons/CryptoAes.h"
#include "addons/CryptoMapKey.h"
#include "addons/CryptoPassword.h"
#include "addons/SettingsStore.h"

namespace {

// Reads two digits for each byte, so "0a10" gives 0x0a and 0x10. A single digit left at the end is
// dropped without notice, and std::stoi throws when a pair does not start with a hex digit.
CryptoBytes Hex(std::string_view text) {
  CryptoBytes bytes;
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

// Takes the characters as they are, without a closing zero: "abc" gives three bytes.
CryptoBytes Text(std::string_view text) { return CryptoBytes(text.begin(), text.end()); }

// The length must not exceed bytes.size(); it is not checked here, and going past the end is
// undefined.
CryptoBytes Prefix(const CryptoBytes& bytes, size_t length) {
  return CryptoBytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
}

CryptoBytes Joined(const CryptoBytes& a, const CryptoBytes& b) {
  CryptoBytes joined = a;
  joined.insert(joined.end(), b.begin(), b.end());
  return joined;
}

// ---- Key derivation and hashing

struct Pbkdf2Case {
  const char* password;
  const char* salt;
  uint32_t iterations;
  const char* key;
};

TEST(CryptoTest, Pbkdf2MatchesPublishedVectors) {
  const Pbkdf2Case cases[] = {
      // The PBKDF2-HMAC-SHA-256 vectors of RFC 7914, section 11.
      {"passwd", "salt", 1,
       "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
       "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
      {"Password", "NaCl", 80000,
       "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
       "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"},
      // The map key's own shape (20000 iterations, 32 bytes), worked out with
      // a separate PBKDF2 written from RFC 8018.
      {"Password", "NaCl", 20000, "dd77d623b336b2c10f070936afb3b19c4419287ab6f25a3aa451505fbcb5b2bf"},
  };
  for (const Pbkdf2Case& c : cases) {
    CryptoBytes password = Text(c.password), salt = Text(c.salt), expected = Hex(c.key);
    // The expected key decides how many bytes are asked for. The first two cases want 64, which
    // takes two SHA-256 outputs of 32 bytes, so the joining of blocks is tested too; the last
    // wants 32, which takes one.
    CryptoBytes key(expected.size());
    ASSERT_EQ(DeriveKeyPbkdf2(password.data(), password.size(), salt.data(), salt.size(), c.iterations,
                              key.data(), key.size()),
              CryptoOk);
    EXPECT_EQ(key, expected) << c.password << " x" << c.iterations;
  }
}

TEST(CryptoTest, Pbkdf2RefusesWhatItCannotDerive) {
  CryptoBytes password = Text("pw"), salt = Text("salt"), key(32);
  // Refused in turn are zero iterations, a missing place for the key, and a null password that
  // claims to hold five bytes.
  EXPECT_EQ(DeriveKeyPbkdf2(password.data(), password.size(), salt.data(), salt.size(), 0, key.data(),
                            key.size()),
            CryptoInvalidParameter);
  EXPECT_EQ(DeriveKeyPbkdf2(password.data(), password.size(), salt.data(), salt.size(), 1, nullptr, 32),
            CryptoInvalidParameter);
  EXPECT_EQ(DeriveKeyPbkdf2(nullptr, 5, salt.data(), salt.size(), 1, key.data(), key.size()),
            CryptoInvalidParameter);
  // An empty password and salt are legal inputs, not missing ones.
  EXPECT_EQ(DeriveKeyPbkdf2(nullptr, 0, nullptr, 0, 1, key.data(), key.size()), CryptoOk);
}

TEST(CryptoTest, Sha256MatchesPublishedDigests) {
  CryptoBytes digest;
  CryptoBytes abc = Text("abc");
  ASSERT_EQ(Sha256(abc.data(), abc.size(), digest), CryptoOk);
  EXPECT_EQ(digest, Hex("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
  // A null pointer is legal with length 0. The digest vector still holds the first result, which
  // the call has to replace, not extend.
  ASSERT_EQ(Sha256(nullptr, 0, digest), CryptoOk);
  EXPECT_EQ(digest, Hex("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
}

TEST(CryptoTest, RandomBytesDifferBetweenCalls) {
  CryptoBytes a(32), b(32);
  ASSERT_EQ(GenerateRandomBytes(a.data(), a.size()), CryptoOk);
  ASSERT_EQ(GenerateRandomBytes(b.data(), b.size()), CryptoOk);
  // Two draws of 32 bytes are equal by chance once in 2^256, so a failure here means that the
  // generator repeats itself.
  EXPECT_NE(a, b);
  EXPECT_EQ(GenerateRandomBytes(nullptr, 4), CryptoInvalidParameter);
}

// ---- AES-CBC

// NIST SP 800-38A, F.2.1 and F.2.5: four blocks under a known key and vector.
const CryptoBytes kSp800Iv = Hex("000102030405060708090a0b0c0d0e0f");
// These 64 bytes are a whole number of 16-byte blocks, so the padding takes a fifth block of its
// own.
const CryptoBytes kSp800Plain = Hex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");

struct CbcCase {
  const char* key;
  const char* cipher;
  // The vectors carry no padding; this is the block a full padding block
  // encrypts to after them, worked out with a separate AES implementation.
  const char* paddingBlock;
};

// The key length selects the cipher: 16 bytes for AES-128 in the first case, 32 bytes for AES-256
// in the second.
const CbcCase kCbcCases[] = {
    {"2b7e151628aed2a6abf7158809cf4f3c",
     "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
     "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7",
     "8cb82807230e1321d3fae00d18cc2012"},
    {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
     "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
     "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b",
     "3f461796d6b0d6b2e0c2a72b4d80e644"},
};

TEST(CryptoAesCbcTest, MatchesSp800Vectors) {
  for (const CbcCase& c : kCbcCases) {
    CryptoBytes key = Hex(c.key);
    // The 64 bytes of the vector and the 16 of the padding block make 80. Decryption has to bring
    // this back to 64, and encryption has to produce all 80 itself.
    CryptoBytes cipher = Joined(Hex(c.cipher), Hex(c.paddingBlock));

    CryptoBytes plain;
    ASSERT_EQ(DecryptAesCbc(key.data(), key.size(), cipher.data(), cipher.size(), kSp800Iv, plain),
              CryptoOk);
    EXPECT_EQ(plain, kSp800Plain) << "the padding block is removed";

    CryptoBytes encrypted;
    ASSERT_EQ(EncryptAesCbcWithIv(key.data(), key.size(), kSp800Plain.data(), kSp800Plain.size(),
                                  kSp800Iv, encrypted),
              CryptoOk);
    EXPECT_EQ(encrypted, cipher);
  }
}

TEST(CryptoAesCbcTest, WrongKeyFailsThePaddingCheckAndLeavesNothing) {
  const CbcCase& c = kCbcCases[0];
  // CBC carries no tag, so a wrong key shows only as malformed padding. About one wrong key in 256
  // would leave padding that looks right by chance; this one is fixed, so the result is the same
  // on each run.
  CryptoBytes wrongKey = Hex("000102030405060708090a0b0c0d0e0f");
  CryptoBytes cipher = Joined(Hex(c.cipher), Hex(c.paddingBlock));
  // Filled beforehand, so that an empty result proves the failing call cleared it and did not
  // merely leave it alone.
  CryptoBytes plain = Text("left over");
  EXPECT_EQ(DecryptAesCbc(wrongKey.data(), wrongKey.size(), cipher.data(), cipher.size(), kSp800Iv, plain),
            CryptoDecryptFailed);
  EXPECT_TRUE(plain.empty());
}

TEST(CryptoAesCbcTest, RefusesLengthsTheModeCannotTake) {
  // The buffers have legal sizes except shortIv; the calls below pass one wrong length or pointer
  // at a time, so each refusal has a single cause.
  CryptoBytes key(16), iv(16), shortIv(15), cipher(32);
  CryptoBytes plain = Text("left over");
  EXPECT_EQ(DecryptAesCbc(key.data(), 15, cipher.data(), cipher.size(), iv, plain), CryptoInvalidParameter);
  EXPECT_TRUE(plain.empty());
  EXPECT_EQ(DecryptAesCbc(key.data(), 16, cipher.data(), cipher.size(), shortIv, plain),
            CryptoInvalidParameter);
  // CBC works on whole blocks, and 17 is not a multiple of 16. The buffer holds 32 bytes, so only
  // the length is wrong.
  EXPECT_EQ(DecryptAesCbc(key.data(), 16, cipher.data(), 17, iv, plain), CryptoInvalidParameter);
  // Padding adds at least one byte, so even an empty text encrypts to one block and a cipher text
  // of no bytes cannot occur.
  EXPECT_EQ(DecryptAesCbc(key.data(), 16, cipher.data(), 0, iv, plain), CryptoInvalidParameter);
  EXPECT_EQ(DecryptAesCbc(key.data(), 16, nullptr, 16, iv, plain), CryptoInvalidParameter);
}

TEST(CryptoAesCbcTest, RandomVectorRoundTripsAndPadsToWholeBlocks) {
  CryptoBytes key = Hex(kCbcCases[1].key);
  // The lengths lie on both sides of the block edges: 0, 1 and 15 bytes give 16, 16 bytes give 32
  // because a full padding block is added, and 33 give 48.
  for (size_t length : {size_t{0}, size_t{1}, size_t{15}, size_t{16}, size_t{33}}) {
    CryptoBytes plain(length, 'x'), iv, cipher, back;
    ASSERT_EQ(EncryptAesCbc(key.data(), key.size(), plain.data(), plain.size(), iv, cipher), CryptoOk);
    EXPECT_EQ(iv.size(), kAesBlockLength);
    EXPECT_EQ(cipher.size(), (length / 16 + 1) * 16) << length;
    ASSERT_EQ(DecryptAesCbc(key.data(), key.size(), cipher.data(), cipher.size(), iv, back), CryptoOk);
    EXPECT_EQ(back, plain);
  }
  // The same key and text are encrypted twice, so differing cipher texts can only come from the
  // fresh IV of each call.
  CryptoBytes plain = Text("same text"), iv1, iv2, cipher1, cipher2;
  EncryptAesCbc(key.data(), key.size(), plain.data(), plain.size(), iv1, cipher1);
  EncryptAesCbc(key.data(), key.size(), plain.data(), plain.size(), iv2, cipher2);
  EXPECT_NE(iv1, iv2);
  EXPECT_NE(cipher1, cipher2);
}

// ---- AES-GCM

// The AES-256 test cases 13 to 16 of the GCM specification (McGrew and Viega).
struct GcmCase {
  const char* key;
  const char* nonce;
  const char* plain;
  const char* associatedData;
  const char* cipher;
  const char* tag;
};

const char kGcmKey[] = "feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308";
const char kGcmPlain[] =
    "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a72"
    "1c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b391aafd255";
const char kGcmCipher[] =
    "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa"
    "8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0abcc9f662898015ad";

const GcmCase kGcmCases[] = {
    {"0000000000000000000000000000000000000000000000000000000000000000", "000000000000000000000000", "",
     "", "", "530f8afbc74536b9a963b4f1c4cb738b"},
    {"0000000000000000000000000000000000000000000000000000000000000000", "000000000000000000000000",
     "00000000000000000000000000000000", "", "cea7403d4d606b6e074ec5d3baf39d18",
     "d0d1c8a799996bf0265b98b5d48ab919"},
    {kGcmKey, "cafebabefacedbaddecaf888", kGcmPlain, "", kGcmCipher, "b094dac5d93471bdec1a502270e3cc6c"},
};

// Test case 16: a 60-byte text with associated data.
struct GcmWithDataCase {
  // The initialisers build new buffers for each object, so a test may change its own without
  // affecting another.
  CryptoBytes key = Hex(kGcmKey);
  CryptoBytes nonce = Hex("cafebabefacedbaddecaf888");
  CryptoBytes plain = Prefix(Hex(kGcmPlain), 60);
  // Associated data is covered by the tag but not encrypted, so the same 20 bytes must be given
  // again when decrypting.
  CryptoBytes associatedData = Hex("feedfacedeadbeeffeedfacedeadbeefabaddad2");
  // GCM encrypts as a stream: cutting the text to 60 bytes leaves the first 60 cipher bytes as
  // they were. The tag covers the length and the associated data as well, so this case needs its
  // own.
  CryptoBytes cipher = Prefix(Hex(kGcmCipher), 60);
  CryptoBytes tag = Hex("76fc6ece0f4e1768cddf8853bb2d551b");
};

TEST(CryptoAesGcmTest, MatchesSpecificationTestCases) {
  for (const GcmCase& c : kGcmCases) {
    CryptoBytes key = Hex(c.key), nonce = Hex(c.nonce), cipher = Hex(c.cipher), tag = Hex(c.tag);
    CryptoBytes plain;
    ASSERT_EQ(DecryptAesGcm(key.data(), key.size(), cipher.data(), cipher.size(), nonce, tag, plain),
              CryptoOk);
    EXPECT_EQ(plain, Hex(c.plain));

    CryptoBytes encrypted, madeTag;
    // Encrypts the text just decrypted, so the pair of calls has to lead back to the vector's own
    // cipher text and tag.
    ASSERT_EQ(EncryptAesGcmWithNonce(key.data(), key.size(), plain.data(), plain.size(), nonce, encrypted,
                                     madeTag),
              CryptoOk);
    EXPECT_EQ(encrypted, cipher);
    EXPECT_EQ(madeTag, tag);
  }

  GcmWithDataCase c;
  CryptoBytes plain, encrypted, madeTag;
  ASSERT_EQ(DecryptAesGcm(c.key.data(), c.key.size(), c.cipher.data(), c.cipher.size(), c.nonce, c.tag,
                          plain, c.associatedData),
            CryptoOk);
  EXPECT_EQ(plain, c.plain);
  ASSERT_EQ(EncryptAesGcmWithNonce(c.key.data(), c.key.size(), c.plain.data(), c.plain.size(), c.nonce,
                                   encrypted, madeTag, c.associatedData),
            CryptoOk);
  EXPECT_EQ(encrypted, c.cipher);
  EXPECT_EQ(madeTag, c.tag);
}

TEST(CryptoAesGcmTest, AnyChangedInputFailsAndLeavesNothing) {
  struct Tamper {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(GcmWithDataCase&);
  };
  // Six entries flip a single bit, and two take bytes away. The lengths that remain are still
  // legal for GCM, where a cipher text may have any number of bytes, so the tag check has to catch
  // them and not the parameter check.
  const Tamper tampers[] = {
      {"cipher text", [](GcmWithDataCase& c) { c.cipher[7] ^= 0x01; }},
      {"last cipher byte", [](GcmWithDataCase& c) { c.cipher.back() ^= 0x80; }},
      {"tag", [](GcmWithDataCase& c) { c.tag[15] ^= 0x01; }},
      {"associated data", [](GcmWithDataCase& c) { c.associatedData[0] ^= 0x01; }},
      {"associated data dropped", [](GcmWithDataCase& c) { c.associatedData.clear(); }},
      {"key", [](GcmWithDataCase& c) { c.key[31] ^= 0x01; }},
      {"nonce", [](GcmWithDataCase& c) { c.nonce[0] ^= 0x01; }},
      {"cipher text cut short", [](GcmWithDataCase& c) { c.cipher.pop_back(); }},
  };
  for (const Tamper& t : tampers) {
    // Made anew on each turn, so that the changes do not add up and each failure belongs to one
    // entry.
    GcmWithDataCase c;
    t.change(c);
    // GCM can work out the text before the tag has been compared, so the output needs emptying
    // when the tag turns out wrong.
    CryptoBytes plain = Text("left over");
    EXPECT_EQ(DecryptAesGcm(c.key.data(), c.key.size(), c.cipher.data(), c.cipher.size(), c.nonce, c.tag,
                            plain, c.associatedData),
              CryptoDecryptFailed)
        << t.what;
    EXPECT_TRUE(plain.empty()) << t.what;
  }
}

TEST(CryptoAesGcmTest, RefusesShortTagsAndOddNonces) {
  GcmWithDataCase c;
  // The GCM standard permits tags cut to 12 bytes, but here they are refused even though those 12
  // bytes are right. The 17-byte tag, right in its first 16, is refused as well.
  CryptoBytes shortTag = Prefix(c.tag, 12);
  CryptoBytes longTag = Joined(c.tag, Hex("00"));
  // GCM defines a way to use nonces of other lengths than 12 bytes; this interface refuses the
  // 8-byte one.
  CryptoBytes shortNonce = Prefix(c.nonce, 8);
  CryptoBytes plain;
  for (const CryptoBytes* tag : {&shortTag, &longTag}) {
    EXPECT_EQ(DecryptAesGcm(c.key.data(), c.key.size(), c.cipher.data(), c.cipher.size(), c.nonce, *tag,
                            plain, c.associatedData),
              CryptoInvalidParameter)
        << tag->size();
  }
  EXPECT_EQ(DecryptAesGcm(c.key.data(), c.key.size(), c.cipher.data(), c.cipher.size(), shortNonce, c.tag,
                          plain, c.associatedData),
            CryptoInvalidParameter);
  // AES keys have 16, 24 or 32 bytes, so 20 fits none. The buffer itself holds 32.
  EXPECT_EQ(DecryptAesGcm(c.key.data(), 20, c.cipher.data(), c.cipher.size(), c.nonce, c.tag, plain,
                          c.associatedData),
            CryptoInvalidParameter);
}

TEST(CryptoAesGcmTest, RandomNonceRoundTrips) {
  GcmWithDataCase c;
  CryptoBytes nonce1, nonce2, cipher1, cipher2, tag1, tag2, back;
  ASSERT_EQ(EncryptAesGcm(c.key.data(), c.key.size(), c.plain.data(), c.plain.size(), nonce1, cipher1, tag1,
                          c.associatedData),
            CryptoOk);
  // The associated data is left out this time. It affects only the tag, so the cipher texts still
  // differ because of the nonce alone.
  ASSERT_EQ(EncryptAesGcm(c.key.data(), c.key.size(), c.plain.data(), c.plain.size(), nonce2, cipher2, tag2),
            CryptoOk);
  EXPECT_EQ(nonce1.size(), kGcmNonceLength);
  EXPECT_EQ(tag1.size(), kGcmTagLength);
  // Unlike CBC, GCM adds no padding: 60 bytes go in and 60 come out.
  EXPECT_EQ(cipher1.size(), c.plain.size());
  EXPECT_NE(nonce1, nonce2);
  EXPECT_NE(cipher1, cipher2);
  ASSERT_EQ(DecryptAesGcm(c.key.data(), c.key.size(), cipher1.data(), cipher1.size(), nonce1, tag1, back,
                          c.associatedData),
            CryptoOk);
  EXPECT_EQ(back, c.plain);
}

// ---- Password forms

// Encrypted under the default map key with a separate AES and PBKDF2
// implementation (20000 iterations, 32-byte key).
struct PasswordSample {
  // The cipher texts below were made for exactly this password, salt and iteration count. If the
  // default key text or the derivation changes, they no longer decrypt, and neither would data
  // sealed earlier with the old values.
  CryptoBytes password = Text(kDefaultMapKeyText);
  CryptoBytes salt = Hex("0102030405060708");
  // These 19 bytes give 19 cipher bytes under GCM, and 32 under CBC, where 13 bytes of padding
  // fill the second block.
  CryptoBytes plain = Text("Hex layer: wwff  bb");
  CryptoBytes gcmNonce = Hex("000102030405060708090a0b");
  CryptoBytes gcmAssociatedData = Text("v7");
  CryptoBytes gcmCipher = Hex("1eb42a98fe54ccac1c6e7949c5f32ae223b831");
  CryptoBytes gcmTag = Hex("f38947bcb915d72291c0fb1060bedfe9");
  CryptoBytes cbcIv = Hex("101112131415161718191a1b1c1d1e1f");
  CryptoBytes cbcCipher = Hex("184fd244cbe1932eac289e7b385ff1ae6a75852af8a696e55e25cf5f27bf180d");
};

TEST(CryptoPasswordTest, DecryptsDataSealedElsewhere) {
  PasswordSample s;
  CryptoBytes plain;
  ASSERT_EQ(DecryptWithPasswordGcm(s.password.data(), s.password.size(), s.salt, s.gcmNonce, s.gcmCipher,
                                   s.gcmTag, plain, s.gcmAssociatedData),
            CryptoOk);
  EXPECT_EQ(plain, s.plain);
  ASSERT_EQ(DecryptWithPasswordCbc(s.password.data(), s.password.size(), s.salt, s.cbcIv, s.cbcCipher, plain),
            CryptoOk);
  EXPECT_EQ(plain, s.plain);
}

TEST(CryptoPasswordTest, WrongPasswordFailsAndLeavesNothing) {
  PasswordSample s;
  CryptoBytes wrong = Text("ZEL LLC vmk map datA");
  CryptoBytes plain = Text("left over");
  // The GCM form is used because its tag exposes a wrong password, whereas CBC padding can look
  // right by chance.
  EXPECT_EQ(DecryptWithPasswordGcm(wrong.data(), wrong.size(), s.salt, s.gcmNonce, s.gcmCipher, s.gcmTag,
                                   plain, s.gcmAssociatedData),
            CryptoDecryptFailed);
  EXPECT_TRUE(plain.empty());
}

TEST(CryptoPasswordTest, EncryptingFormsFeedTheDecryptingForms) {
  PasswordSample s;
  // Salt and nonce are outputs of the encrypting call. They have to be kept with the cipher text,
  // since without the salt the key cannot be derived again.
  CryptoBytes salt, nonce, cipher, tag, back;
  ASSERT_EQ(EncryptWithPasswordGcm(s.password.data(), s.password.size(), s.plain, salt, nonce, cipher, tag,
                                   s.gcmAssociatedData),
            CryptoOk);
  EXPECT_EQ(salt.size(), kPasswordSaltLength);
  ASSERT_EQ(DecryptWithPasswordGcm(s.password.data(), s.password.size(), salt, nonce, cipher, tag, back,
                                   s.gcmAssociatedData),
            CryptoOk);
  EXPECT_EQ(back, s.plain);

  // The key behind the password form is the plain PBKDF2 key.
  CryptoBytes key(kPasswordKeyLength);
  ASSERT_EQ(DeriveKeyPbkdf2(s.password.data(), s.password.size(), salt.data(), salt.size(),
                            kPasswordIterations, key.data(), key.size()),
            CryptoOk);
  ASSERT_EQ(DecryptAesGcm(key.data(), key.size(), cipher.data(), cipher.size(), nonce, tag, back,
                          s.gcmAssociatedData),
            CryptoOk);
  EXPECT_EQ(back, s.plain);

  CryptoBytes iv;
  // salt and cipher still hold the GCM results. The call has to replace both, because the
  // decryption that follows reads them.
  ASSERT_EQ(EncryptWithPasswordCbc(s.password.data(), s.password.size(), s.plain, salt, iv, cipher), CryptoOk);
  ASSERT_EQ(DecryptWithPasswordCbc(s.password.data(), s.password.size(), salt, iv, cipher, back), CryptoOk);
  EXPECT_EQ(back, s.plain);
}

// ---- The map key setting

TEST(CryptoMapKeyTest, SettingOverridesTheDefault) {
  // The new store holds no key yet, so the first check sees the default; setting the value has to
  // come after it.
  MemorySettingsStore store;
  ScopedSettings scoped(store);
  EXPECT_EQ(MapKeyText(), kDefaultMapKeyText);
  store.SetString("Install", "MapKeyText", "another key");
  // The setting is looked up on each call: a text remembered from the first call would still be
  // the default here.
  EXPECT_EQ(MapKeyText(), "another key");
}

}  // namespace
