#pragma once
// One run of AES over a buffer in either direction, in CBC or GCM mode: the
// shared body of every encrypting and decrypting routine. It checks the
// lengths the mode takes, owns the library's context and wipes any output that
// a failed run leaves behind.

#include <memory>

#include "addons/CryptoAes.h"

struct evp_cipher_ctx_st;

enum class AesMode { Cbc, Gcm };
enum class AesDirection { Encrypt, Decrypt };

class AesPass {
 public:
  AesPass(AesMode mode, AesDirection direction);
  ~AesPass();
  AesPass(const AesPass&) = delete;
  AesPass& operator=(const AesPass&) = delete;

  // Sets key and vector (CBC: 16 bytes) or nonce (GCM: 12 bytes).
  CryptoStatus Start(const uint8_t* key, size_t keyLength, const CryptoBytes& ivOrNonce);
  // GCM only, after Start and before Run; empty data adds nothing.
  CryptoStatus AddAssociatedData(const CryptoBytes& data);
  // GCM decryption only, after Start: the tag that Run must find.
  CryptoStatus ExpectTag(const CryptoBytes& tag);
  // Processes the whole input; output holds the result, or is empty on failure.
  CryptoStatus Run(const uint8_t* input, size_t inputLength, CryptoBytes& output);
  // GCM encryption only, after Run: the 16-byte tag.
  CryptoStatus ReadTag(CryptoBytes& tag);

 private:
  struct ContextDeleter {
    void operator()(evp_cipher_ctx_st* context) const;
  };

  AesMode mode;
  AesDirection direction;
  bool started = false;
  std::unique_ptr<evp_cipher_ctx_st, ContextDeleter> context;
};
