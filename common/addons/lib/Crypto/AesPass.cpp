/*
 * Runs AES in CBC or GCM mode through one OpenSSL context. Start must succeed first, for it picks
 * the cipher and loads key and vector; the other methods refuse to work before it. In GCM mode
 * associated data and, for decryption, the expected tag go in before Run, and an encryption's tag
 * is read after it. Bad arguments, library errors and failed decryption come back as different
 * status codes.
 */
#include "AesPass.h"

#include <climits>

#include <openssl/evp.h>

namespace {

// OpenSSL counts lengths in int; keep room for the padding block it may add.
constexpr size_t kLargestInput = static_cast<size_t>(INT_MAX) - kAesBlockLength;

// The key length in bytes selects the variant; any other length gives null, which Start reports as
// an invalid parameter.
const EVP_CIPHER* AesCipher(AesMode mode, size_t keyLength) {
  bool cbc = mode == AesMode::Cbc;
  switch (keyLength) {
    case 16: return cbc ? EVP_aes_128_cbc() : EVP_aes_128_gcm();
    case 24: return cbc ? EVP_aes_192_cbc() : EVP_aes_192_gcm();
    case 32: return cbc ? EVP_aes_256_cbc() : EVP_aes_256_gcm();
    default: return nullptr;
  }
}

size_t VectorLength(AesMode mode) { return mode == AesMode::Cbc ? kAesBlockLength : kGcmNonceLength; }

// Wiping comes before clear, which by itself would leave the bytes in memory. After a failed GCM
// decryption they are plaintext whose tag did not match.
CryptoStatus Fail(CryptoBytes& output, CryptoStatus status) {
  WipeBytes(output);
  output.clear();
  return status;
}

}  // namespace

void AesPass::ContextDeleter::operator()(evp_cipher_ctx_st* context) const { EVP_CIPHER_CTX_free(context); }

// The context may be null when memory is short; Start checks for that.
AesPass::AesPass(AesMode mode, AesDirection direction)
    : mode(mode), direction(direction), context(EVP_CIPHER_CTX_new()) {}

AesPass::~AesPass() = default;

CryptoStatus AesPass::Start(const uint8_t* key, size_t keyLength, const CryptoBytes& ivOrNonce) {
  const EVP_CIPHER* cipher = AesCipher(mode, keyLength);
  if (cipher == nullptr || key == nullptr || ivOrNonce.size() != VectorLength(mode)) {
    return CryptoInvalidParameter;
  }
  int encrypt = direction == AesDirection::Encrypt ? 1 : 0;
  if (!context || EVP_CipherInit_ex(context.get(), cipher, nullptr, key, ivOrNonce.data(), encrypt) != 1) {
    return CryptoLibraryError;
  }
  started = true;
  return CryptoOk;
}

CryptoStatus AesPass::AddAssociatedData(const CryptoBytes& data) {
  if (!started || mode != AesMode::Gcm || data.size() > kLargestInput) return CryptoInvalidParameter;
  if (data.empty()) return CryptoOk;
  int written = 0;
  // The null output pointer tells OpenSSL that these bytes are only authenticated, not encrypted.
  if (EVP_CipherUpdate(context.get(), nullptr, &written, data.data(), static_cast<int>(data.size())) != 1) {
    return CryptoLibraryError;
  }
  return CryptoOk;
}

CryptoStatus AesPass::ExpectTag(const CryptoBytes& tag) {
  // Only a full-length tag is taken: every byte cut from it halves the work
  // of forging a message.
  if (!started || mode != AesMode::Gcm || direction != AesDirection::Decrypt ||
      tag.size() != kGcmTagLength) {
    return CryptoInvalidParameter;
  }
  CryptoBytes copy = tag;  // the library's call takes a writable buffer
  if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_AEAD_SET_TAG, static_cast<int>(copy.size()),
                          copy.data()) != 1) {
    return CryptoLibraryError;
  }
  return CryptoOk;
}

// The output is emptied first, so input must not point into it.
CryptoStatus AesPass::Run(const uint8_t* input, size_t inputLength, CryptoBytes& output) {
  output.clear();
  if (!started || (input == nullptr && inputLength > 0) || inputLength > kLargestInput) {
    return CryptoInvalidParameter;
  }
  // CBC decryption needs whole blocks; the padding makes at least one.
  if (mode == AesMode::Cbc && direction == AesDirection::Decrypt &&
      (inputLength == 0 || inputLength % kAesBlockLength != 0)) {
    return CryptoInvalidParameter;
  }
  // Padding adds at most one block. Encrypting 20 bytes in CBC mode reserves 36 and uses 32.
  output.resize(inputLength + kAesBlockLength);
  int written = 0;
  if (inputLength > 0 &&
      EVP_CipherUpdate(context.get(), output.data(), &written, input, static_cast<int>(inputLength)) != 1) {
    return Fail(output, CryptoLibraryError);
  }
  int last = 0;
  // The final step writes the padding when encrypting in CBC mode, checks it when decrypting, and
  // in GCM decryption compares the tag. Until it succeeds the output must not be used.
  if (EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1) {
    return Fail(output, direction == AesDirection::Decrypt ? CryptoDecryptFailed : CryptoLibraryError);
  }
  // For those 20 bytes written is 16 and last is 16; the spare room is cut off.
  output.resize(static_cast<size_t>(written) + static_cast<size_t>(last));
  return CryptoOk;
}

CryptoStatus AesPass::ReadTag(CryptoBytes& tag) {
  tag.clear();
  if (!started || mode != AesMode::Gcm || direction != AesDirection::Encrypt) return CryptoInvalidParameter;
  // Filled aside, so that the caller's tag stays empty if the library fails.
  CryptoBytes result(kGcmTagLength);
  if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_AEAD_GET_TAG, static_cast<int>(result.size()),
                          result.data()) != 1) {
    return CryptoLibraryError;
  }
  tag = std::move(result);
  return CryptoOk;
}
