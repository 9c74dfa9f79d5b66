#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/timer.h>

#include <chrono>
#include <filesystem>

#include "common/addons/LoggingTestSupport.h"
#include "common/xdx/engine/AudioTestSupport.h"
#include "common/xmfc/GuiTest.h"
#include "xdx/SplashSoLoud.h"
#include "xdx/WxAudioOwner.h"

namespace {

void WritePicture(const std::filesystem::path& path, int width, int height, wxBitmapType type) {
  wxImage image(width, height);
  image.SetRGB(wxRect(0, 0, width, height), 200, 30, 30);
  ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(path.string()), type));
}

class SplashSoLoudTest : public LogFixture {
 protected:
  void SetUp() override {
    LogFixture::SetUp();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxInitAllImageHandlers();
  }

  // Runs the splash modally; a guard ends it when nothing else does.
  int ShowModalWithGuard(SplashSoLoud& splash, int guardMs) {
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if (splash.IsModal()) splash.EndModal(wxID_ABORT);
    });
    guard.StartOnce(guardMs);
    return splash.ShowModal();
  }
};

}  // namespace

TEST_F(SplashSoLoudTest, WithoutAPictureItClosesAtOnceAndPlaysNothing) {
  REQUIRE_DISPLAY();
  const std::string sound = WriteSound(folder / "cover.wav", Ramp(44100), 2, 44100);
  SoundSoLoud audio(44100, 3, 16, false);
  RecordingOwner owner;
  audio.Initialize(owner.Owner());
  const std::string picture = (folder / "none.bmp").string();
  SplashSoLoud splash("CoverDialog", nullptr, sound.c_str(), picture.c_str(), &audio, 2000);
  EXPECT_FALSE(splash.HasPicture());
  EXPECT_EQ(splash.ShowModal(), wxID_CANCEL);
  EXPECT_EQ(splash.Sequence().Voice(), 0u);
  EXPECT_EQ(audio.Core().GetActiveVoiceCount(), 0u);
}

TEST_F(SplashSoLoudTest, ABmpNameShowsThePngFormWhenBothExist) {
  REQUIRE_DISPLAY();
  WritePicture(folder / "draw.bmp", 30, 30, wxBITMAP_TYPE_BMP);
  WritePicture(folder / "draw.png", 20, 10, wxBITMAP_TYPE_PNG);
  WritePicture(folder / "only.bmp", 30, 30, wxBITMAP_TYPE_BMP);
  const std::string both = (folder / "draw.bmp").string();
  const std::string bmpOnly = (folder / "only.bmp").string();
  SplashSoLoud pngFirst(nullptr, both.c_str(), nullptr, 2000);
  SplashSoLoud fallback(nullptr, bmpOnly.c_str(), nullptr, 2000);
  EXPECT_EQ(pngFirst.PictureSize(), wxSize(20, 10));
  EXPECT_EQ(fallback.PictureSize(), wxSize(30, 30));
}

TEST_F(SplashSoLoudTest, WithoutSoundTheTimerClosesIt) {
  REQUIRE_DISPLAY();
  WritePicture(folder / "cover.png", 16, 16, wxBITMAP_TYPE_PNG);
  const std::string picture = (folder / "cover.bmp").string();
  SplashSoLoud splash("CoverDialog", nullptr, nullptr, picture.c_str(), nullptr, 200);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ShowModalWithGuard(splash, 5000), wxID_CANCEL);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
}

TEST_F(SplashSoLoudTest, TheEndOfItsSoundClosesItWhenTheOwnerForwardsTheNotice) {
  REQUIRE_DISPLAY();
  WritePicture(folder / "avictory.png", 16, 16, wxBITMAP_TYPE_PNG);
  const std::string sound = WriteSound(folder / "avictory.wav", Ramp(4410), 2, 44100);  // 100 ms
  const std::string picture = (folder / "avictory.bmp").string();
  SplashSoLoud* open = nullptr;
  // The frame's part: pass the splash sound's notice on to the open splash.
  wxEvtHandler frame;
  frame.Bind(wxEVT_AUDIO_NOTIFY, [&](wxThreadEvent& event) {
    if (event.GetInt() == kNotifySplashEnded && open) open->OnAudioNotify(event.GetInt());
  });
  SoundSoLoud audio(44100, 3, 16, false);
  audio.Initialize(MakeWxAudioOwner(&frame));
  SplashSoLoud splash("CoverDialog", nullptr, sound.c_str(), picture.c_str(), &audio, 2000);
  open = &splash;
  EXPECT_EQ(ShowModalWithGuard(splash, 5000), wxID_CANCEL);
  EXPECT_NE(splash.Sequence().Voice(), 0u);
}

TEST_F(SplashSoLoudTest, AModelessSplashHidesOnItsTimer) {
  REQUIRE_DISPLAY();
  WritePicture(folder / "bvictory.png", 16, 16, wxBITMAP_TYPE_PNG);
  const std::string picture = (folder / "bvictory.bmp").string();
  auto* splash = new SplashSoLoud(nullptr, picture.c_str(), nullptr, 100);
  ASSERT_TRUE(splash->Create(nullptr));
  EXPECT_TRUE(splash->Show());
  splash->Refresh();
  EXPECT_TRUE(WaitUntil([&] {
    PumpFor(10);
    return !splash->IsShown();
  }));
  splash->Destroy();
}

// The end-of-battle screen when the audio engine did not start: its sound
// cannot play, so its timer closes it; a click or a key closes it sooner.
TEST_F(SplashSoLoudTest, WithoutARunningAudioEngineItClosesOnItsTimerAClickOrAKey) {
  REQUIRE_DISPLAY();
  WritePicture(folder / "draw.png", 16, 16, wxBITMAP_TYPE_PNG);
  const std::string sound = WriteSound(folder / "draw.wav", Ramp(4410), 2, 44100);
  const std::string picture = (folder / "draw.bmp").string();
  SoundSoLoud stopped(44100, 3, 16, false);  // never initialised
  const struct {
    const char* how;
    int delay;
    wxEventType event;
  } cases[] = {{"timer", 100, wxEVT_NULL}, {"click", 0, wxEVT_LEFT_DOWN}, {"key", 0, wxEVT_CHAR_HOOK}};
  for (const auto& c : cases) {
    auto* splash = new SplashSoLoud(sound.c_str(), picture.c_str(), &stopped, c.delay);
    ASSERT_TRUE(splash->Create(nullptr));
    int closed = 0;
    splash->onClosed = [&closed] { ++closed; };
    ASSERT_TRUE(splash->Show());
    splash->Refresh();
    PumpFor(30);
    if (c.event == wxEVT_LEFT_DOWN) {
      wxMouseEvent click(wxEVT_LEFT_DOWN);
      splash->GetEventHandler()->ProcessEvent(click);
    } else if (c.event == wxEVT_CHAR_HOOK) {
      wxKeyEvent key(wxEVT_CHAR_HOOK);
      key.m_keyCode = WXK_SPACE;
      splash->GetEventHandler()->ProcessEvent(key);
    }
    EXPECT_TRUE(WaitUntil([&] {
      PumpFor(10);
      return !splash->IsShown();
    })) << c.how;
    EXPECT_EQ(closed, 1) << c.how;
    splash->Destroy();
  }
}
