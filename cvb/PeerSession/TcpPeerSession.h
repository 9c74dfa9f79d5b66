#pragma once
// Our own peer session over TCP. Callers connect to the host, which numbers
// the players in join order and relays every command text in the order it
// arrived, stamped with the player it came from: every player sees one order,
// and no player can speak for another. When the host goes, the earliest
// joiner left takes over and the others reconnect to it.
//
// All network work runs on one io thread; the owner's thread only posts to it
// and takes events out of the queue. Close stops the events, joins the io
// thread and then frees the queue.

#include <memory>

#include "cvb/PeerSession/DirectPlayLink.h"

class TcpPeerSession : public DirectPlayLink {
 public:
  TcpPeerSession(std::string applicationGuid, std::string title, SessionSettings settings = {});
  ~TcpPeerSession() override;

  bool Initialize() override;
  bool CreateDeviceAddress() override;
  bool Host(const std::string& sessionName) override;
  bool EnumerateHosts(const std::string& address) override;
  bool Connect() override;
  bool Send(uint32_t playerId, const std::string& text) override;
  void Close() override;

  // The port this computer accepts players on: the host's session port, or
  // on a caller the port it would take over the session on; 0 before.
  uint16_t ListenPort() const;

  class Engine;

 protected:
  void OnEventQueueRoom() override;

 private:
  SessionSettings settings;
  std::shared_ptr<Engine> engine;
};
