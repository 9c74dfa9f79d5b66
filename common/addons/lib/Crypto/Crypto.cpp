/*
 * Wraps OpenSSL's PBKDF2, SHA-256, random generator and memory cleansing behind calls that report
 * a CryptoStatus. The calls that can fail check their arguments before they reach the library and
 * turn a refusal by the library into a status of their own. No state is kept between calls, so
 * they can be made in any order.
 */
#include "addons/Crypto.h"

#include <climits>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

// OpenSSL refuses some null pointers even when the length is zero, so an empty
// input is handed over as a pointer to this byte.
const uint8_t emptyInput = 0;

const uint8_t* OrEmpty(const uint8_t* data) { return data ? data : &emptyInput; }

// A length of zero needs no buffer; any other length does.
bool HasBuffer(const void* data, size_t length) { return data != nullptr || length == 0; }

bool FitsInt(size_t length) { return length <= static_cast<size_t>(INT_MAX); }

}  // namespace

CryptoStatus DeriveKeyPbkdf2(const uint8_t* password, size_t passwordLength, const uint8_t* salt,
                             size_t saltLength, uint32_t iterations, uint8_t* key, size_t keyLength) {
  // The library takes the count and the lengths as int, so a value above INT_MAX is refused here
  // instead of turning negative in the casts below. An empty password or salt is accepted, an
  // empty key is not.
  if (iterations == 0 || iterations > static_cast<uint32_t>(INT_MAX) || key == nullptr ||
      keyLength == 0 || !HasBuffer(password, passwordLength) || !HasBuffer(salt, saltLength) ||
      !FitsInt(passwordLength) || !FitsInt(saltLength) || !FitsInt(keyLength)) {
    return CryptoInvalidParameter;
  }
  int done = PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(OrEmpty(password)),
                               static_cast<int>(passwordLength), OrEmpty(salt),
                               static_cast<int>(saltLength), static_cast<int>(iterations),
                               EVP_sha256(), static_cast<int>(keyLength), key);
  if (done != 1) {
    // A failed derivation may leave part of a key behind, so the caller's whole buffer is wiped.
    WipeBytes(key, keyLength);
    return CryptoLibraryError;
  }
  return CryptoOk;
}

CryptoStatus Sha256(const uint8_t* data, size_t length, CryptoBytes& digest) {
  digest.clear();
  if (!HasBuffer(data, length)) return CryptoInvalidParameter;
  // Sized for the largest digest the library knows, then cut to the bytes written. The caller's
  // digest stays empty unless everything succeeds.
  CryptoBytes result(EVP_MAX_MD_SIZE);
  unsigned int written = 0;
  if (EVP_Digest(OrEmpty(data), length, result.data(), &written, EVP_sha256(), nullptr) != 1 ||
      written != kSha256Length) {
    return CryptoLibraryError;
  }
  result.resize(written);
  digest = std::move(result);
  return CryptoOk;
}

CryptoStatus GenerateRandomBytes(uint8_t* buffer, size_t length) {
  // Tested before the pointer, so a null buffer of length zero succeeds.
  if (length == 0) return CryptoOk;
  if (buffer == nullptr || !FitsInt(length)) return CryptoInvalidParameter;
  if (RAND_bytes(buffer, static_cast<int>(length)) != 1) return CryptoRandomFailed;
  return CryptoOk;
}

void WipeBytes(void* data, size_t length) {
  // A plain memset on memory that is about to be released may be optimized away; OPENSSL_cleanse
  // is not.
  if (data != nullptr && length > 0) OPENSSL_cleanse(data, length);
}

void WipeBytes(CryptoBytes& bytes) { WipeBytes(bytes.data(), bytes.size()); }
