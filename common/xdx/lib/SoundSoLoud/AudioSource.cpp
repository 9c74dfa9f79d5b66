#include "xdx/AudioSource.h"

#include <sndfile.h>

#include <algorithm>
#include <filesystem>
#include <new>

#include "xdx/SLException.h"

namespace {

// Frames decoded per read; small enough for the stack of the mixing thread.
constexpr std::size_t kDecodeFrames = 1024;
// Frames reserved ahead for a whole-file source (about six minutes at 44,100 Hz).
constexpr sf_count_t kReserveLimit = sf_count_t{1} << 24;

struct SndFileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndFilePtr = std::unique_ptr<SNDFILE, SndFileCloser>;

// A file the mixer can use: at least one channel and a usable rate.
SndFilePtr OpenSound(const std::string& file, SF_INFO& info) {
  info = {};
  SndFilePtr sound(sf_open(file.c_str(), SFM_READ, &info));
  if (sound && (info.channels < 1 || info.samplerate < 1)) sound.reset();
  return sound;
}

int CheckReadable(const std::string& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return AUDIO_FILE_NOT_FOUND;
  return AUDIO_OK;
}

// Reads up to `frames` frames and folds the file's channels into stereo:
// mono goes to both sides, channels past the second are left out.
// `interleaved` is the caller's scratch, kept so the mixing thread does not
// allocate on every pass.
std::size_t ReadStereo(SNDFILE* sound, int channels, std::vector<float>& interleaved, float* stereo,
                       std::size_t frames) {
  interleaved.resize(kDecodeFrames * static_cast<std::size_t>(channels));
  std::size_t done = 0;
  while (done < frames) {
    const std::size_t want = std::min(kDecodeFrames, frames - done);
    const sf_count_t got = sf_readf_float(sound, interleaved.data(), static_cast<sf_count_t>(want));
    if (got <= 0) break;
    for (sf_count_t i = 0; i < got; ++i) {
      const float* frame = &interleaved[static_cast<std::size_t>(i) * channels];
      stereo[2 * (done + i)] = frame[0];
      stereo[2 * (done + i) + 1] = channels > 1 ? frame[1] : frame[0];
    }
    done += static_cast<std::size_t>(got);
  }
  return done;
}

class MemoryReader : public SourceReader {
 public:
  explicit MemoryReader(std::shared_ptr<const std::vector<float>> frames) : frames(std::move(frames)) {}
  std::size_t Read(float* stereo, std::size_t count) override {
    const std::size_t total = frames->size() / 2;
    const std::size_t n = std::min(count, total - position);
    std::copy_n(frames->data() + 2 * position, 2 * n, stereo);
    position += n;
    return n;
  }

 private:
  std::shared_ptr<const std::vector<float>> frames;
  std::size_t position = 0;
};

class StreamReader : public SourceReader {
 public:
  explicit StreamReader(const std::string& file) { sound = OpenSound(file, info); }
  std::size_t Read(float* stereo, std::size_t count) override {
    // A file that vanished since it was loaded simply ends.
    return sound ? ReadStereo(sound.get(), info.channels, scratch, stereo, count) : 0;
  }

 private:
  SF_INFO info{};
  SndFilePtr sound;
  std::vector<float> scratch;
};

}  // namespace

int WavSource::Load(const std::string& file) {
  if (int result = CheckReadable(file); result != AUDIO_OK) return result;
  try {
    SF_INFO info;
    SndFilePtr sound = OpenSound(file, info);
    if (!sound) return AUDIO_FILE_LOAD_FAILED;
    std::vector<float> stereo;
    // The header's length is only a hint: a damaged file must not make the
    // load fail for want of memory it will never fill.
    if (info.frames > 0) stereo.reserve(2 * static_cast<std::size_t>(std::min<sf_count_t>(info.frames, kReserveLimit)));
    std::vector<float> chunk(2 * kDecodeFrames);
    std::vector<float> scratch;
    while (std::size_t got = ReadStereo(sound.get(), info.channels, scratch, chunk.data(), kDecodeFrames))
      stereo.insert(stereo.end(), chunk.begin(), chunk.begin() + 2 * got);
    SetFrames(std::move(stereo), static_cast<unsigned>(info.samplerate));
  } catch (const std::bad_alloc&) {
    return AUDIO_OUT_OF_MEMORY;
  } catch (const std::length_error&) {
    return AUDIO_OUT_OF_MEMORY;
  }
  return AUDIO_OK;
}

void WavSource::SetFrames(std::vector<float> stereo, unsigned rate) {
  frames = std::make_shared<const std::vector<float>>(std::move(stereo));
  sampleRate = rate;
}

std::unique_ptr<SourceReader> WavSource::Open() const {
  static const auto none = std::make_shared<const std::vector<float>>();
  return std::make_unique<MemoryReader>(frames ? frames : none);
}

int WavStream::Load(const std::string& file) {
  if (int result = CheckReadable(file); result != AUDIO_OK) return result;
  SF_INFO info;
  if (!OpenSound(file, info)) return AUDIO_FILE_LOAD_FAILED;
  fileName = file;
  sampleRate = static_cast<unsigned>(info.samplerate);
  return AUDIO_OK;
}

std::unique_ptr<SourceReader> WavStream::Open() const { return std::make_unique<StreamReader>(fileName); }
