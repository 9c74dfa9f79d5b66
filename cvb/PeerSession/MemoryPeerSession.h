#pragma once
// Players of one session linked in memory, for tests of the play modes: the
// same operations and events as the TCP session, delivered at once on the
// sending thread. The first player to Host is the host and player 1; callers
// are numbered in join order; when the host closes, the earliest joiner left
// becomes the host.

#include <memory>
#include <utility>

#include "cvb/PeerSession/DirectPlayLink.h"

class MemorySessionNetwork;

class MemoryPeerSession : public DirectPlayLink {
 public:
  explicit MemoryPeerSession(std::shared_ptr<MemorySessionNetwork> network,
                             std::string title = "", std::string applicationGuid = kGameApplicationGuid);
  ~MemoryPeerSession() override;

  bool Initialize() override { return true; }
  bool CreateDeviceAddress() override { return true; }
  bool Host(const std::string& sessionName) override;
  // Any address finds the network's session, if one is hosted.
  bool EnumerateHosts(const std::string& address) override;
  bool Connect() override;
  bool Send(uint32_t playerId, const std::string& text) override;
  void Close() override;

  // A host and one caller, connected; their join events are already queued.
  static std::pair<std::unique_ptr<MemoryPeerSession>, std::unique_ptr<MemoryPeerSession>> MakePair(
      const std::string& hostName = "Host", const std::string& callerName = "Caller");

 private:
  friend class MemorySessionNetwork;
  void Deliver(SessionEvent event);
  void BecomeMember(uint32_t id, bool host, std::vector<SessionPlayer> roster);
  void PlayerAdded(const SessionPlayer& player);
  void PlayerRemoved(const SessionPlayer& player);
  void HostChanged(uint32_t newHostId);

  std::shared_ptr<MemorySessionNetwork> network;
  bool hostFound = false;
  bool joined = false;
};

// The shared medium of in-memory players; make one per test session.
std::shared_ptr<MemorySessionNetwork> MakeMemorySessionNetwork();
