// Sounds with SDL's dummy driver: the sound table, the choice of effect
// names, the background lowered under effects, the movement sound's pause,
// the random tracks and the end notices from the audio thread.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "FrameFixture.h"
#include "common/addons/HostileFiles.h"
#include "common/addons/ScratchFolder.h"
#include "xdx/SoundSoLoud.h"
#include "xdx/WxAudioOwner.h"

namespace fs = std::filesystem;

TEST(SoundTableRule, TokensReadInOrderAndABadTokenStopsTheReading) {
  SoundTable defaults;
  EXPECT_EQ(defaults.WeaponCount('A'), 1);
  EXPECT_EQ(defaults.MovementCount('I'), 0);
  EXPECT_EQ(defaults.SoundLetterOf('Q'), '0');
  EXPECT_EQ(defaults.WeaponCount('a'), 0);  // outside "A" to "Z"
  EXPECT_EQ(defaults.SoundLetterOf('#'), '0');

  std::stringstream full;
  for (int i = 0; i < 26; ++i) full << i % 3 << ' ';
  full << "4 5 ";
  for (int i = 0; i < 26; ++i) full << 2 << ' ';
  for (int i = 0; i < 26; ++i) full << static_cast<char>('Z' - i) << ' ';
  SoundTable read;
  read.Read(full);
  EXPECT_EQ(read.WeaponCount('C'), 2);
  EXPECT_EQ(read.infantryMeleeCount, 4);
  EXPECT_EQ(read.cavalryMeleeCount, 5);
  EXPECT_EQ(read.MovementCount('Z'), 2);
  EXPECT_EQ(read.SoundLetterOf('A'), 'Z');

  std::stringstream bad("3 3 x 7 7");
  SoundTable stopped;
  stopped.Read(bad);
  EXPECT_EQ(stopped.WeaponCount('B'), 3);
  EXPECT_EQ(stopped.WeaponCount('C'), 0);  // the bad token
  EXPECT_EQ(stopped.WeaponCount('D'), 1);  // later entries keep their defaults
  EXPECT_EQ(stopped.infantryMeleeCount, 1);

  // The bundled table gives infantry, skirmishers and guns a fire sound.
  SoundTable bundled;
  bundled.ReadFile(std::string(VMK_HOME_DIR) + "/sounds.dat");
  EXPECT_EQ(bundled.WeaponCount('I'), 1);
  EXPECT_EQ(bundled.MovementCount('C'), 1);
  EXPECT_EQ(bundled.SoundLetterOf('F'), '0');

  EXPECT_FLOAT_EQ(PercentToVolume(40), 0.4f);
  EXPECT_FLOAT_EQ(PercentToVolume(-5), 0.0f);
  EXPECT_FLOAT_EQ(PercentToVolume(250), 1.0f);
}

// A "sounds.dat" that is a folder, a FIFO or a device, or holds no token,
// leaves the defaults at once: the game's window still comes up.
TEST(SoundTableRule, SpecialOrEmptyFilesLeaveTheDefaults) {
  ScratchFolder folder;
  MakeSpecialFiles(folder / "folder", folder / "fifo");
  WriteWholeFile(folder / "empty", "");
  WriteWholeFile(folder / "cr", "\r\r\r");
  for (const fs::path& path : {folder / "folder", folder / "fifo", fs::path("/dev/zero"), folder / "empty", folder / "cr"}) {
    SCOPED_TRACE(path.string());
    SoundTable table;
    {
      WithinASecond quick(path.string());
      EXPECT_FALSE(table.ReadFile(path.string()));
    }
    EXPECT_EQ(table.WeaponCount('A'), 1);
    EXPECT_EQ(table.infantryMeleeCount, 1);
  }
  // The same table read in each kind of line end.
  std::string text;
  for (int i = 0; i < 26; ++i) text += "2\n";
  for (const HostileText& form : LineEndForms(text + "4\n5\n")) {
    SCOPED_TRACE(form.what);
    WriteWholeFile(folder / "sounds.dat", form.text);
    SoundTable table;
    EXPECT_TRUE(table.ReadFile((folder / "sounds.dat").string()));
    EXPECT_EQ(table.WeaponCount('Z'), 2);
    EXPECT_EQ(table.cavalryMeleeCount, 5);
  }
}

// Every movement the game gives a sound letter (foot, skirmishers, horse,
// guns, leaders, wagons, ships, boats) has a bundled sound, and the music and
// background rows each find a track.
TEST(SoundTable, EveryMovementAndTheMusicAndBackgroundRowsHaveBundledSounds) {
  SoundTable bundled;
  bundled.ReadFile(std::string(VMK_HOME_DIR) + "/sounds.dat");
  for (char letter : std::string("ABCGILSU")) {
    EXPECT_GE(bundled.MovementCount(letter), 1) << letter;
    EXPECT_TRUE(fs::exists(fs::path(VMK_HOME_DIR) / "Media" / (std::string(1, letter) + "Movement0.wav"))) << letter;
  }
  for (const char* folder : {"Music", "Background"}) {
    bool track = false;
    for (const auto& entry : fs::directory_iterator(fs::path(VMK_HOME_DIR) / folder))
      track = track || entry.path().extension() == ".wav";
    EXPECT_TRUE(track) << folder;
  }
}

class FrameSoundTest : public FrameTest {
 protected:
  void Configure() override {
    folder = fs::temp_directory_path() / ("frame-sounds-" + std::to_string(getpid()));
    fs::remove_all(folder);
    for (const char* sub : {"Music", "Background"}) fs::create_directories(folder / sub);
    const fs::path media = fs::path(VMK_HOME_DIR) / "Media";
    fs::copy_file(media / "cover.wav", folder / "Music" / "march.wav");
    fs::copy_file(media / "IMovement0.wav", folder / "Background" / "camp.wav");
    fs::copy_file(media / "CMovement0.wav", folder / "Background" / "wind.wav");
    store.SetString("Install", "music", (folder / "Music").string());
    store.SetString("Install", "back", (folder / "Background").string());
    for (const char* on : {"sound", "music", "back"}) store.SetInt("Options", on, 1);
  }
  void TearDown() override {
    FrameTest::TearDown();
    fs::remove_all(folder);
  }
  Item* Named(const char* name) {
    List<Item*> found;
    Game().orderOfBattle.FindItemsByName(name, found);
    EXPECT_FALSE(found.IsEmpty()) << name;
    return found.IsEmpty() ? nullptr : found.first->value;
  }
  void PutOnly(int column, int row, const char* name) {
    Game().UnitsAt(column, row).Clear();
    Game().UnitsAt(column, row).Append(MapUnit(Named(name)));
  }

  fs::path folder;
};

TEST_F(FrameSoundTest, EngineStartsWithMusicAndBackground) {
  ASSERT_TRUE(frame->Audio()->IsRunning()) << frame->Audio()->OutputName();
  EXPECT_NE(frame->musicVoice, 0u);
  EXPECT_NE(frame->backgroundVoice, 0u);
  EXPECT_STREQ(frame->lastMusicTrack.c_str(), "march.wav");
  // The music items stay in a game that has the folders.
  EXPECT_NE(frame->MainMenu()->FindItem(1109), nullptr);
}

TEST_F(FrameSoundTest, NotifyCodes) {
  ASSERT_TRUE(frame->Audio()->IsRunning());
  // A one-file folder plays its track again; two files take turns.
  const std::string background = frame->lastBackgroundTrack.c_str();
  frame->OnSoundNotify(kNotifyMusicEnded);
  EXPECT_STREQ(frame->lastMusicTrack.c_str(), "march.wav");
  EXPECT_NE(frame->musicVoice, 0u);
  frame->OnSoundNotify(kNotifyBackgroundEnded);
  EXPECT_NE(frame->lastBackgroundTrack.c_str(), background);
  EXPECT_NE(frame->backgroundVoice, 0u);

  struct Case {
    int code;
    int effectsBefore, effectsAfter;
  };
  const Case cases[] = {{kNotifyEffectEnded, 3, 2}, {kNotifyEffectEnded, 1, 0}, {kNotifyEffectEnded, 0, 0},
                        {0x1234, 2, 2}};
  for (const Case& c : cases) {
    frame->loweringEffects = c.effectsBefore;
    frame->OnSoundNotify(c.code);
    EXPECT_EQ(frame->loweringEffects, c.effectsAfter) << std::hex << c.code;
  }
  frame->StopMusic();
  frame->StopBackground();
  EXPECT_EQ(frame->musicVoice, 0u);
  frame->OnSoundNotify(1);  // starts both again
  EXPECT_NE(frame->musicVoice, 0u);
  EXPECT_NE(frame->backgroundVoice, 0u);
}

TEST_F(FrameSoundTest, OverlappingEffectsLowerTheBackgroundOnce) {
  ASSERT_TRUE(frame->Audio()->IsRunning());
  ASSERT_TRUE(frame->Audio()->IsPlaying(frame->backgroundVoice));
  EXPECT_NE(frame->PlaySoundFile("Iweapon0.wav"), 0u);
  EXPECT_TRUE(frame->backgroundLowered);
  EXPECT_NE(frame->PlaySoundFile("iweapon0.WAV"), 0u);  // the name's case does not matter
  EXPECT_EQ(frame->loweringEffects, 2);
  frame->OnSoundNotify(kNotifyEffectEnded);
  EXPECT_TRUE(frame->backgroundLowered);
  frame->OnSoundNotify(kNotifyEffectEnded);
  EXPECT_FALSE(frame->backgroundLowered);
  EXPECT_EQ(frame->loweringEffects, 0);

  // Without a background nothing is lowered, and the count never goes below 0.
  frame->StopBackground();
  EXPECT_NE(frame->PlaySoundFile("Iweapon0.wav"), 0u);
  EXPECT_FALSE(frame->backgroundLowered);
  frame->OnSoundNotify(kNotifyEffectEnded);
  EXPECT_EQ(frame->loweringEffects, 0);
  // A file that is not there plays nothing.
  EXPECT_EQ(frame->PlaySoundFile("Zweapon9.wav"), 0u);
}

TEST_F(FrameSoundTest, OneMovementSoundPerKindOfUnit) {
  ASSERT_TRUE(frame->Audio()->IsRunning());
  PutOnly(3, 3, "Reyes's Musketeers");
  PutOnly(3, 4, "Keep Guard Musketeers");
  PutOnly(3, 5, "Ahlgren's Cuirassiers");
  frame->PlayMoveSoundAt(3, 3);
  const unsigned first = frame->movementVoice;
  EXPECT_NE(first, 0u);
  EXPECT_EQ(frame->movementSoundLetter, 'I');
  frame->PlayMoveSoundAt(3, 4);  // infantry again within 4 s: silent
  EXPECT_EQ(frame->movementVoice, first);
  frame->PlayMoveSoundAt(3, 5);
  EXPECT_EQ(frame->movementSoundLetter, 'C');
  EXPECT_NE(frame->movementVoice, first);
  // Timer 9 forgets the letter: infantry is heard again.
  frame->OnTimer(ApplWindow::kMoveSoundTimer);
  EXPECT_EQ(frame->movementSoundLetter, ' ');
  const unsigned cavalry = frame->movementVoice;
  frame->PlayMoveSoundAt(3, 3);
  EXPECT_NE(frame->movementVoice, cavalry);
}

TEST_F(FrameSoundTest, WeaponLetterZeroFallsBackByUnit) {
  SoundTable table;
  struct Case {
    const char* unit;
    uint32_t flags;
    char letter;
  };
  const Case cases[] = {{"Reyes's Musketeers", 0, 'I'}, {"Reyes's Forlorn Hope", 0x800000, 'S'},
                        {"Heavy Battery", 0, 'A'}};
  for (const Case& c : cases) {
    MapUnit unit(Named(c.unit));
    unit.flags = c.flags;
    EXPECT_EQ(WeaponSoundLetter(table, unit).value_or('?'), c.letter) << c.unit;
    ASSERT_NE(unit.item->GetWeapon(), nullptr);
    table.weaponSoundLetters[static_cast<size_t>(unit.item->GetWeapon()->typeLetter - 'A')] = 'X';
    EXPECT_EQ(WeaponSoundLetter(table, unit).value_or('?'), 'X') << c.unit;
    table = SoundTable();
  }
  MapUnit leader(Named("Marshal Edric Vane"));
  EXPECT_FALSE(WeaponSoundLetter(table, leader).has_value());
  EXPECT_EQ(MovementLetter(leader, false, true), 'L');
  EXPECT_EQ(frame->WeaponSoundName(MapUnit(Named("Heavy Battery")), false).value_or(""), "Aexplosion0.wav");
}

TEST_F(FrameSoundTest, EndNoticeFromTheAudioThreadIsHandledOnTheWindowThread) {
  frame->loweringEffects = 3;
  const AudioOwner owner = MakeWxAudioOwner(frame);
  std::thread audioThread([&owner] { owner(kAudioNotifyMessage, kNotifyEffectEnded, 0); });
  audioThread.join();
  EXPECT_EQ(frame->loweringEffects, 3);  // queued, not run on the other thread
  PumpFor(40);
  EXPECT_EQ(frame->loweringEffects, 2);
}
