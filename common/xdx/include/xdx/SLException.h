#pragma once
// The audio layer reports every failure as one of these. Callers log the
// message with the code as the log id and carry on without sound.

#include <exception>
#include <string>

class SLException : public std::exception {
 public:
  SLException(std::string message, int code) : message(std::move(message)), code(code) {}
  ~SLException() override = default;
  const char* what() const noexcept override { return message.c_str(); }

  std::string message;
  int code;
};

// Codes the log shows for each kind of failure.
constexpr int kSLCodeFileNotFound = 100;
constexpr int kSLCodeFileCantRead = 107;
constexpr int kSLCodeOutOfMemory = 200;
constexpr int kSLCodeEngine = 800;

class SLNoWindowException : public SLException {
 public:
  SLNoWindowException()
      : SLException("Can't attach audio engine to the application window!", kSLCodeEngine) {}
};

class SLNoDriverException : public SLException {
 public:
  SLNoDriverException() : SLException("Can't find a driver for the audio engine!", kSLCodeEngine) {}
};

class SLNoAudioException : public SLException {
 public:
  SLNoAudioException()
      : SLException("Can't initialize the audio engine -- sounds will not be played.", kSLCodeEngine) {}
};

class SLThreadException : public SLException {
 public:
  SLThreadException()
      : SLException("Can't create audio engine management thread -- sounds will not play!",
                    kSLCodeEngine) {}
};

class SLFileNotFoundException : public SLException {
 public:
  explicit SLFileNotFoundException(const std::string& file)
      : SLException("File not found: " + file, kSLCodeFileNotFound) {}
};

class SLFileCantReadException : public SLException {
 public:
  explicit SLFileCantReadException(const std::string& file)
      : SLException("Can't read file: " + file, kSLCodeFileCantRead) {}
};

class SLOutOfMemoryException : public SLException {
 public:
  SLOutOfMemoryException() : SLException("Out of memory!", kSLCodeOutOfMemory) {}
};

class SLUnknownException : public SLException {
 public:
  SLUnknownException() : SLException("Unknown error!", kSLCodeEngine) {}
};

// Result codes of the engine's loaders and outputs.
enum AudioResult : int {
  AUDIO_OK = 0,
  AUDIO_FILE_NOT_FOUND = 2,
  AUDIO_FILE_LOAD_FAILED = 3,
  AUDIO_OUT_OF_MEMORY = 5,
  AUDIO_UNKNOWN_ERROR = 7,
};

// Turns a loader's result into the matching exception; AUDIO_OK returns.
void ThrowLoadError(int result, const std::string& file);
