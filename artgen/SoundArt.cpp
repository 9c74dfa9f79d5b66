#include "artgen/SoundArt.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// A tone or noise shape: the sample at time t (seconds), -1 to 1.
using Shape = std::function<double(double t)>;

// A small fixed-seed noise source, so every build writes the same bytes.
struct Noise {
  uint32_t state = 0x1234567u;
  double Next() {
    state = state * 1664525u + 1013904223u;
    return (static_cast<double>(state >> 8) / 8388608.0) - 1.0;
  }
};

std::vector<int16_t> Render(double seconds, const Shape& shape) {
  std::vector<int16_t> samples(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < samples.size(); ++i) {
    const double value = std::clamp(shape(static_cast<double>(i) / kRate), -1.0, 1.0);
    samples[i] = static_cast<int16_t>(value * 30000);
  }
  return samples;
}

void PutLE(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool WriteWave(const std::filesystem::path& target, const std::vector<int16_t>& samples) {
  const std::filesystem::path temporary = target.string() + ".tmp-" + std::to_string(getpid());
  {
    std::ofstream out(temporary, std::ios::binary);
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    PutLE(out, 36 + data, 4);
    out.write("WAVEfmt ", 8);
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);  // PCM
    PutLE(out, 1, 2);  // mono
    PutLE(out, kRate, 4);
    PutLE(out, kRate * 2, 4);
    PutLE(out, 2, 2);
    PutLE(out, 16, 2);
    out.write("data", 4);
    PutLE(out, data, 4);
    for (int16_t sample : samples) PutLE(out, static_cast<uint16_t>(sample), 2);
    if (!out) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, target, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    std::fprintf(stderr, "artgen: cannot write %s\n", target.c_str());
    return false;
  }
  return true;
}

// A shot: a crack of noise that dies away quickly, deeper for guns.
Shape Shot(double decay, double lowPass) {
  auto noise = std::make_shared<Noise>();
  auto last = std::make_shared<double>(0.0);
  return [=](double t) {
    *last += (noise->Next() - *last) * lowPass;
    return *last * 1.6 * std::exp(-t * decay);
  };
}

// Steps: short thuds at a steady pace, quicker for horses.
Shape Steps(double pace, double pitch) {
  auto noise = std::make_shared<Noise>();
  return [=](double t) {
    const double phase = std::fmod(t * pace, 1.0);
    return (0.5 * std::sin(2 * kPi * pitch * t) + 0.3 * noise->Next()) * std::exp(-phase * 18);
  };
}

// Clash of a melee: ringing tones over noise.
Shape Clash(double pitch) {
  auto noise = std::make_shared<Noise>();
  return [=](double t) {
    const double phase = std::fmod(t * 3.1, 1.0);
    return (0.4 * std::sin(2 * kPi * pitch * t) + 0.3 * std::sin(2 * kPi * pitch * 1.5 * t) +
            0.4 * noise->Next()) * std::exp(-phase * 6) * 0.8;
  };
}

// Three horn notes one after the other: the cover's and the ends of a battle.
Shape Horns(std::array<double, 3> notes) {
  return [notes](double t) {
    const double step = std::min(2, static_cast<int>(t / 0.5));
    const double f = notes[static_cast<int>(step)];
    const double envelope = std::min(1.0, t * 8) * std::exp(-std::fmod(t, 0.5) * 1.5) * std::exp(-t * 0.3);
    return envelope * (0.5 * std::sin(2 * kPi * f * t) + 0.2 * std::sin(4 * kPi * f * t) +
                       0.1 * std::sin(6 * kPi * f * t));
  };
}

// Wheels and hooves of a wagon: a slow rumble with a creak on each turn.
Shape Rumble(double pace) {
  auto noise = std::make_shared<Noise>();
  auto last = std::make_shared<double>(0.0);
  return [=](double t) {
    *last += (noise->Next() - *last) * 0.05;
    const double creak = std::sin(2 * kPi * (420 + 60 * std::sin(2 * kPi * 3 * t)) * t) *
                         std::exp(-std::fmod(t * pace, 1.0) * 10);
    return 2.2 * *last + 0.15 * creak;
  };
}

// Water along a hull, or oars: a slow swell of filtered noise, with strokes.
Shape Water(double strokes) {
  auto noise = std::make_shared<Noise>();
  auto last = std::make_shared<double>(0.0);
  return [=](double t) {
    *last += (noise->Next() - *last) * 0.12;
    const double swell = 0.6 + 0.4 * std::sin(2 * kPi * 0.7 * t);
    const double stroke = strokes > 0 ? std::exp(-std::fmod(t * strokes, 1.0) * 7) : 0.0;
    return *last * 1.6 * swell + 0.5 * *last * stroke;
  };
}

// A short march for the music row: a drum on every beat over a fife tune.
Shape March() {
  // The tune in beats of 0.27 s: semitones above 587 Hz, -99 for a rest.
  static constexpr std::array<int, 32> kTune = {0, 0, 4, 7, 7, 4, 0, -99, 2, 2, 5, 9, 7, 5, 4, -99,
                                                0, 0, 4, 7, 12, 11, 9, 7, 5, 4, 2, -1, 0, -99, 0, -99};
  constexpr double kBeat = 0.27;
  auto noise = std::make_shared<Noise>();
  return [=](double t) {
    const int beat = static_cast<int>(t / kBeat);
    const double inBeat = t - beat * kBeat;
    const int note = kTune[static_cast<size_t>(beat) % kTune.size()];
    double fife = 0;
    if (note != -99) {
      const double f = 587.3 * std::pow(2.0, note / 12.0);
      fife = (std::sin(2 * kPi * f * t) + 0.3 * std::sin(4 * kPi * f * t)) * std::min(1.0, inBeat * 40) *
             std::exp(-inBeat * 3);
    }
    const double drum = (0.7 * noise->Next() + 0.5 * std::sin(2 * kPi * 110 * inBeat)) *
                        std::exp(-inBeat * (beat % 2 == 0 ? 18 : 30));
    return 0.35 * fife + 0.5 * drum;
  };
}

// The battlefield far off, for the background row: wind, with distant
// volleys now and then; it starts and ends quiet, so that it loops.
Shape Battlefield(double seconds) {
  auto noise = std::make_shared<Noise>();
  auto wind = std::make_shared<double>(0.0);
  auto rumble = std::make_shared<double>(0.0);
  return [=](double t) {
    const double n = noise->Next();
    *wind += (n - *wind) * 0.02;
    *rumble += (n - *rumble) * 0.004;
    const double gust = 0.5 + 0.5 * std::sin(2 * kPi * t / seconds * 3);
    double volleys = 0;
    for (double at : {1.3, 3.9, 4.3, 6.8}) {
      if (t >= at) volleys += 6 * *rumble * std::exp(-(t - at) * 5);
    }
    const double edge = std::min(1.0, std::min(t, seconds - t) * 2);
    return edge * (1.5 * *wind * gust + volleys);
  };
}

}  // namespace

int WriteSounds(const std::filesystem::path& home) {
  const std::filesystem::path media = home / "Media";
  std::error_code error;
  std::filesystem::create_directories(media, error);
  struct Sound {
    const char* name;
    double seconds;
    Shape shape;
  };
  const std::vector<Sound> sounds = {
      {"cover.wav", 1.8, Horns({196.0, 246.9, 293.7})},
      // The ends of a battle: a rising call for either side, a falling one for a draw.
      {"avictory.wav", 2.0, Horns({261.6, 329.6, 392.0})},
      {"bvictory.wav", 2.0, Horns({220.0, 277.2, 329.6})},
      {"draw.wav", 2.0, Horns({293.7, 261.6, 220.0})},
      {"Iweapon0.wav", 0.5, Shot(14, 0.6)},
      {"Sweapon0.wav", 0.4, Shot(18, 0.8)},
      {"Aweapon0.wav", 1.2, Shot(4, 0.08)},
      {"Iexplosion0.wav", 0.3, Shot(20, 0.3)},
      {"Sexplosion0.wav", 0.3, Shot(22, 0.3)},
      {"Aexplosion0.wav", 1.0, Shot(5, 0.05)},
      {"imelee0.wav", 1.5, Clash(880)},
      {"cmelee0.wav", 1.5, Clash(660)},
      {"IMovement0.wav", 1.6, Steps(2.0, 70)},
      {"CMovement0.wav", 1.6, Steps(5.0, 90)},
      {"AMovement0.wav", 1.6, Steps(1.2, 50)},
      {"LMovement0.wav", 1.2, Steps(4.0, 100)},
      {"UMovement0.wav", 1.8, Rumble(1.5)},       // supply wagons
      {"GMovement0.wav", 2.0, Water(0)},          // ships
      {"BMovement0.wav", 1.8, Water(1.4)},        // boats, rowed
      {"SMovement0.wav", 1.4, Steps(3.2, 85)},    // skirmishers, quick and loose
  };
  int failures = 0;
  for (const Sound& sound : sounds) {
    if (!WriteWave(media / sound.name, Render(sound.seconds, sound.shape))) ++failures;
  }
  // The music and background rows each need a track of their own folder.
  for (const char* folder : {"Music", "Background"}) std::filesystem::create_directories(home / folder, error);
  if (!WriteWave(home / "Music" / "march.wav", Render(8.64, March()))) ++failures;
  if (!WriteWave(home / "Background" / "battlefield.wav", Render(8.0, Battlefield(8.0)))) ++failures;
  return failures;
}
