// Feeds arbitrary bytes to the decrypting routines as key, vector or nonce,
// tag, associated data and cipher text, the fields a map file carries. A
// failure must leave the output empty; whatever decrypts must encrypt back to
// the same cipher text under the same key and vector.
//
// Input: one byte choosing the routine, then length-prefixed fields (one
// length byte each, cut short at the end of the input) and the rest as the
// cipher text. Bit 0 of the first byte picks GCM over CBC; bit 1 takes the
// key from a password and salt as the password forms do, but over a single
// iteration: their 20000 would starve the fuzzer and read no further input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "addons/CryptoAes.h"
#include "addons/CryptoPassword.h"

namespace {

class FieldReader {
 public:
  FieldReader(const uint8_t* data, size_t size) : data(data), size(size) {}

  uint8_t Byte() { return offset < size ? data[offset++] : 0; }

  CryptoBytes Field() {
    size_t length = Byte();
    size_t available = size - offset;
    if (length > available) length = available;
    CryptoBytes field(data + offset, data + offset + length);
    offset += length;
    return field;
  }

  CryptoBytes Rest() {
    CryptoBytes rest(data + offset, data + size);
    offset = size;
    return rest;
  }

 private:
  const uint8_t* data;
  size_t size;
  size_t offset = 0;
};

void Require(bool condition) {
  if (!condition) abort();
}

CryptoBytes KeyFromPassword(FieldReader& in) {
  CryptoBytes password = in.Field(), salt = in.Field(), key(kPasswordKeyLength);
  Require(DeriveKeyPbkdf2(password.data(), password.size(), salt.data(), salt.size(), 1, key.data(),
                          key.size()) == CryptoOk);
  return key;
}

void FuzzCbc(const CryptoBytes& key, FieldReader& in) {
  CryptoBytes iv = in.Field(), cipher = in.Rest(), plain = {1, 2, 3};
  CryptoStatus status = DecryptAesCbc(key.data(), key.size(), cipher.data(), cipher.size(), iv, plain);
  if (status != CryptoOk) {
    Require(plain.empty());
    return;
  }
  Require(plain.size() < cipher.size() && cipher.size() - plain.size() <= kAesBlockLength);
  CryptoBytes again;
  Require(EncryptAesCbcWithIv(key.data(), key.size(), plain.data(), plain.size(), iv, again) == CryptoOk);
  Require(again == cipher);
}

void FuzzGcm(const CryptoBytes& key, FieldReader& in) {
  CryptoBytes nonce = in.Field(), tag = in.Field(), associatedData = in.Field();
  CryptoBytes cipher = in.Rest(), plain = {1, 2, 3};
  CryptoStatus status = DecryptAesGcm(key.data(), key.size(), cipher.data(), cipher.size(), nonce, tag,
                                      plain, associatedData);
  if (status != CryptoOk) {
    Require(plain.empty());
    return;
  }
  Require(plain.size() == cipher.size());
  CryptoBytes again, againTag;
  Require(EncryptAesGcmWithNonce(key.data(), key.size(), plain.data(), plain.size(), nonce, again, againTag,
                                 associatedData) == CryptoOk);
  Require(again == cipher && againTag == tag);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FieldReader in(data, size);
  uint8_t routine = in.Byte();
  CryptoBytes key = (routine & 2) ? KeyFromPassword(in) : in.Field();
  if (routine & 1) {
    FuzzGcm(key, in);
  } else {
    FuzzCbc(key, in);
  }
  return 0;
}
