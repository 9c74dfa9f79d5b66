#pragma once
// Helpers for the session tests: short time-outs, polling with a bound, and
// a raw TCP client that speaks the wire format by hand.

#include <asio.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cvb/PeerSession/SessionFrames.h"
#include "cvb/PeerSession/TcpPeerSession.h"

inline constexpr const char* kTestTitle = "Test Title";

inline SessionSettings QuickSettings() {
  SessionSettings settings;
  settings.hostPort = 0;
  settings.heartbeatIntervalMs = 50;
  settings.heartbeatTimeoutMs = 1000;
  return settings;
}

// Takes events out of a session as its window would, and keeps them.
struct EventLog {
  DirectPlayLink* session = nullptr;
  std::vector<SessionEvent> events;

  void Poll() {
    while (auto event = session->PopEvent()) events.push_back(std::move(*event));
  }
  // Polls until the condition holds; false after the bound.
  bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
      Poll();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  std::size_t Count(SessionEventKind kind) const {
    std::size_t count = 0;
    for (const SessionEvent& event : events) count += event.kind == kind ? 1 : 0;
    return count;
  }
  bool WaitFor(SessionEventKind kind, std::size_t count = 1) {
    return WaitUntil([&] { return Count(kind) >= count; });
  }
  std::vector<SessionEvent> Of(SessionEventKind kind) const {
    std::vector<SessionEvent> found;
    for (const SessionEvent& event : events) {
      if (event.kind == kind) found.push_back(event);
    }
    return found;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const SessionEvent& event : Of(SessionEventKind::ReceivedText)) texts.push_back(event.text);
    return texts;
  }
};

// A player of a test session with its event log.
struct TestPlayer {
  std::unique_ptr<TcpPeerSession> session;
  EventLog log;
};

inline std::unique_ptr<TestPlayer> MakePlayer(const std::string& name, SessionSettings settings = QuickSettings(),
                                              const std::string& title = kTestTitle,
                                              const std::string& guid = kGameApplicationGuid) {
  auto player = std::make_unique<TestPlayer>();
  player->session = std::make_unique<TcpPeerSession>(guid, title, settings);
  player->log.session = player->session.get();
  player->session->Initialize();
  player->session->CreateDeviceAddress();
  player->session->SetPlayerName(name);
  return player;
}

inline std::unique_ptr<TestPlayer> HostPlayer(const std::string& name = "Host",
                                              SessionSettings settings = QuickSettings()) {
  auto player = MakePlayer(name, settings);
  if (!player->session->Host(kTestTitle)) return nullptr;
  return player;
}

inline bool Join(TestPlayer& player, uint16_t port) {
  return player.session->EnumerateHosts("127.0.0.1:" + std::to_string(port)) && player.session->Connect();
}

// Speaks the wire format by hand, to play a broken or hostile peer.
class RawPeer {
 public:
  explicit RawPeer(uint16_t port) : socket(io) {
    socket.connect({asio::ip::make_address("127.0.0.1"), port});
  }
  // False once the other end has cut this peer off.
  bool SendBytes(const std::string& bytes) {
    asio::error_code error;
    asio::write(socket, asio::buffer(bytes), error);
    return !error;
  }
  bool SendControl(const std::vector<std::string>& fields) { return SendBytes(EncodeFrame(true, JoinFields(fields))); }
  void SendCommand(const std::string& text) { SendBytes(EncodeFrame(false, text)); }
  void Hello(const std::string& name, const std::string& version = std::to_string(kSessionProtocolVersion),
             const std::string& guid = kGameApplicationGuid, const std::string& title = kTestTitle) {
    SendControl({"hello", version, guid, title, name, "0", "0", "-"});
  }
  // The next frame's body, controls and commands alike; "" on a closed link.
  ReadFrame ReadFrameOrClosed() {
    while (pending.empty()) {
      char buffer[4096];
      asio::error_code error;
      const std::size_t size = socket.read_some(asio::buffer(buffer), error);
      if (error) return {ReadFrame::Kind::Unterminated, "", 0};
      reader.Feed(buffer, size, pending);
    }
    ReadFrame frame = pending.front();
    pending.erase(pending.begin());
    return frame;
  }
  // Reads frames, skipping heartbeats, until one starts with `kind`.
  std::string ReadControl(const std::string& kind) {
    for (;;) {
      ReadFrame frame = ReadFrameOrClosed();
      if (frame.kind == ReadFrame::Kind::Unterminated) return "";
      if (frame.kind == ReadFrame::Kind::Control && SplitFields(frame.text)[0] == kind) return frame.text;
    }
  }
  void Close() { socket.close(); }

 private:
  asio::io_context io;
  asio::ip::tcp::socket socket;
  FrameReader reader;
  std::vector<ReadFrame> pending;
};
