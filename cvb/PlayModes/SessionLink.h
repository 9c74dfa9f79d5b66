#pragma once
// The network session as the play modes' core speaks to it: the core's
// sends go to the session, and each event the session queued goes to the
// core's handler of its kind (a text to the dispatcher with its true sender,
// a join, a leave, a migration of the host).

#include "cvb/PeerSession/DirectPlayLink.h"
#include "cvb/PlayModes/PlayCore.h"

class SessionLink : public CommandLink {
 public:
  explicit SessionLink(DirectPlayLink& session) : session(session) {}
  void Send(const std::string& text, uint32_t to) override { session.Send(to, text); }
  uint32_t LocalId() const override { return session.LocalPlayerId(); }
  // The session numbers players in join order and hands the session to the
  // earliest joiner left: the host is the first of the roster.
  uint32_t HostId() const override;
  DirectPlayLink& Session() const { return session; }

 private:
  DirectPlayLink& session;
};

// One event of the session, handed to the core. A text's result is that of
// its dispatch; the other events answer Applied.
DispatchResult HandleSessionEvent(PlayCore& core, const CommandLink& link, const SessionEvent& event);
