/*
 * Turns end notices raised on the sound thread into events queued for a window, which must outlive
 * the returned callback.
 */
#include "xdx/WxAudioOwner.h"

wxDEFINE_EVENT(wxEVT_AUDIO_NOTIFY, wxThreadEvent);

AudioOwner MakeWxAudioOwner(wxEvtHandler* window) {
  return [window](unsigned message, std::intptr_t first, std::intptr_t) {
    if (message != kAudioNotifyMessage) return;
    auto* event = new wxThreadEvent(wxEVT_AUDIO_NOTIFY);
    event->SetInt(static_cast<int>(first));
    // Queuing is allowed from another thread and hands over ownership of the event.
    wxQueueEvent(window, event);
  };
}
