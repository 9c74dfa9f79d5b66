/*
 * Lists SDL ahead of the silent back-end, whose Open only gives the core its rate and reports
 * success.
 */
#include "xdx/AudioOutput.h"

#include "xdx/AudioCore.h"
#include "xdx/SLException.h"
#include "xdx/SdlOutput.h"

int NullOutput::Open(AudioCore& core, unsigned sampleRate, unsigned) {
  core.SetSampleRate(sampleRate);
  return AUDIO_OK;
}

std::vector<AudioOutputFactory> DefaultAudioOutputs() {
  return {[] { return std::make_unique<SdlOutput>(); }, [] { return std::make_unique<NullOutput>(); }};
}
