/*
 * Turns a load result into its matching exception and returns normally on success; a code without
 * a case becomes SLUnknownException.
 */
#include "xdx/SLException.h"

void ThrowLoadError(int result, const std::string& file) {
  switch (result) {
    case AUDIO_OK:
      return;
    case AUDIO_FILE_NOT_FOUND:
      throw SLFileNotFoundException(file);
    case AUDIO_FILE_LOAD_FAILED:
      throw SLFileCantReadException(file);
    case AUDIO_OUT_OF_MEMORY:
      throw SLOutOfMemoryException();
    default:
      throw SLUnknownException();
  }
}
