/*
 * Encrypts and decrypts byte buffers with AES in CBC or GCM mode, leaving the cipher work to an
 * AesPass that lives for one call. Each operation clears its outputs, starts the pass with key and
 * IV or nonce, and then runs the data through it. The variants that draw a random IV or nonce do
 * so first and then continue in the variants that take one from the caller.
 */
#include "addons/CryptoAes.h"

#include "AesPass.h"

namespace {

CryptoStatus RunCbc(AesDirection direction, const uint8_t* key, size_t keyLength, const uint8_t* input,
                    size_t inputLength, const CryptoBytes& iv, CryptoBytes& output) {
  // Cleared before the input is read, so the input must not point into the output vector. A failed
  // start therefore leaves the output empty.
  output.clear();
  AesPass pass(AesMode::Cbc, direction);
  // This form returns on any nonzero status, so it depends on CryptoOk being zero. The same holds
  // for the other checks of this kind.
  if (CryptoStatus status = pass.Start(key, keyLength, iv)) return status;
  return pass.Run(input, inputLength, output);
}

}  // namespace

CryptoStatus DecryptAesCbc(const uint8_t* key, size_t keyLength, const uint8_t* cipherText,
                           size_t cipherLength, const CryptoBytes& iv, CryptoBytes& plainText) {
  return RunCbc(AesDirection::Decrypt, key, keyLength, cipherText, cipherLength, iv, plainText);
}

CryptoStatus DecryptAesGcm(const uint8_t* key, size_t keyLength, const uint8_t* cipherText,
                           size_t cipherLength, const CryptoBytes& nonce, const CryptoBytes& tag,
                           CryptoBytes& plainText, const CryptoBytes& associatedData) {
  plainText.clear();
  AesPass pass(AesMode::Gcm, AesDirection::Decrypt);
  if (CryptoStatus status = pass.Start(key, keyLength, nonce)) return status;
  // The tag is handed over before the data because GCM compares it when the pass is finished.
  // Associated data also has to go in ahead of the ciphertext, and must equal what was given at
  // encryption.
  if (CryptoStatus status = pass.ExpectTag(tag)) return status;
  if (CryptoStatus status = pass.AddAssociatedData(associatedData)) return status;
  return pass.Run(cipherText, cipherLength, plainText);
}

CryptoStatus EncryptAesCbcWithIv(const uint8_t* key, size_t keyLength, const uint8_t* plainText,
                                 size_t plainLength, const CryptoBytes& iv, CryptoBytes& cipherText) {
  return RunCbc(AesDirection::Encrypt, key, keyLength, plainText, plainLength, iv, cipherText);
}

// The caller must not use a nonce twice with the same key: in GCM that reveals relations between
// the plaintexts and undermines the tag.
CryptoStatus EncryptAesGcmWithNonce(const uint8_t* key, size_t keyLength, const uint8_t* plainText,
                                    size_t plainLength, const CryptoBytes& nonce,
                                    CryptoBytes& cipherText, CryptoBytes& tag,
                                    const CryptoBytes& associatedData) {
  cipherText.clear();
  tag.clear();
  AesPass pass(AesMode::Gcm, AesDirection::Encrypt);
  if (CryptoStatus status = pass.Start(key, keyLength, nonce)) return status;
  if (CryptoStatus status = pass.AddAssociatedData(associatedData)) return status;
  if (CryptoStatus status = pass.Run(plainText, plainLength, cipherText)) return status;
  // The tag exists only after all data has run through. Ciphertext without its tag could not be
  // verified later, so it is dropped when the tag cannot be read.
  if (CryptoStatus status = pass.ReadTag(tag)) {
    cipherText.clear();
    return status;
  }
  return CryptoOk;
}

CryptoStatus EncryptAesCbc(const uint8_t* key, size_t keyLength, const uint8_t* plainText,
                           size_t plainLength, CryptoBytes& iv, CryptoBytes& cipherText) {
  cipherText.clear();
  // Sizes the vector, as GenerateRandomBytes fills only the length it is given. The caller has to
  // keep the IV with the ciphertext, since decryption needs it.
  iv.assign(kAesBlockLength, 0);
  if (CryptoStatus status = GenerateRandomBytes(iv.data(), iv.size())) return status;
  return EncryptAesCbcWithIv(key, keyLength, plainText, plainLength, iv, cipherText);
}

CryptoStatus EncryptAesGcm(const uint8_t* key, size_t keyLength, const uint8_t* plainText,
                           size_t plainLength, CryptoBytes& nonce, CryptoBytes& cipherText,
                           CryptoBytes& tag, const CryptoBytes& associatedData) {
  cipherText.clear();
  tag.clear();
  // A new nonce is drawn on every call; the caller keeps it together with the tag for decryption.
  nonce.assign(kGcmNonceLength, 0);
  if (CryptoStatus status = GenerateRandomBytes(nonce.data(), nonce.size())) return status;
  return EncryptAesGcmWithNonce(key, keyLength, plainText, plainLength, nonce, cipherText, tag,
                                associatedData);
}
