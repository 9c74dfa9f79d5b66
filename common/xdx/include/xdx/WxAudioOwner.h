#pragma once
// Connects the audio layer's end notices to a wx window: each notice arrives
// on the window's own thread as a wxEVT_AUDIO_NOTIFY thread event whose
// GetInt() is the notify code.

#include <wx/event.h>

#include "xdx/SoundSoLoud.h"

wxDECLARE_EVENT(wxEVT_AUDIO_NOTIFY, wxThreadEvent);

// An owner for SoundSoLoud::Initialize that queues the notices to `window`.
AudioOwner MakeWxAudioOwner(wxEvtHandler* window);
