#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "app/AssetPaths.h"
#include "app/ContentLoader.h"
#include "app/GameScenes.h"
#include "app/GameServices.h"
#include "app/runners/HeadlessRunner.h"
#include "app/scripts/ReplayRecorder.h"
#include "app/scripts/Replays.h"
#include "app/scripts/ScriptTargets.h"
#include "app/runners/WindowRunner.h"
#include "platform/ui/Button.h"
#include "platform/scene/FrameTicks.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/SponsorBreakProvider.h"
#include "platform/sdl/CanvasLayout.h"
#include "platform/sdl/SdlInput.h"
#include "progress/GameplayVariables.h"
#include "progress/IntListCodec.h"

namespace tandem {
namespace {

using platform::Seconds;

/// Every key the game keeps, as text, for comparing two stores.
std::map<std::string, std::string> Progress(const platform::PreferenceStore& prefs) {
  std::map<std::string, std::string> kept;
  for (const std::string_view key : GameplayVariables::all) {
    if (const auto n = prefs.GetInt(key))
      kept[std::string(key)] = std::to_string(*n);
    else if (const auto s = prefs.GetString(key))
      kept[std::string(key)] = '"' + *s + '"';
  }
  return kept;
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The event comments of a replay ("# 3.38 s: built level 1"), as a run prints them.
std::string EventsOf(const std::string& replay) {
  std::istringstream lines(replay);
  std::string events;
  for (std::string line; std::getline(lines, line);)
    if (line.size() > 2 && line.starts_with("# ") && std::isdigit(static_cast<unsigned char>(line[2])) &&
        line.find(" s: ") != std::string::npos)
      events += line.substr(2) + "\n";
  return events;
}

std::filesystem::path OnlyReplayIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) found.push_back(entry.path());
  EXPECT_EQ(found.size(), 1u);
  return found.empty() ? std::filesystem::path{} : found.front();
}

/// A player's window run without the window: SDL events go into the real input layer,
/// frames are of uneven length, the window's controls are bound as the window binds them,
/// and the recorder listens, wired as WindowRunner wires them.
class RecordedRun {
 public:
  RecordedRun(const GameContent& content, const std::filesystem::path& folder, std::uint64_t seed,
              std::unique_ptr<platform::PreferenceStore> prefs, platform::SponsorBreakProvider::Settings breaks)
      : breaks_(breaks), runtime_(seed), controls_(runtime_, input_.Bindings()) {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    runtime_.DrawFrames(false);
    runtime_.SetPreferenceStore(std::move(prefs));
    GameScenes::Register(runtime_, content, {headless_.analytics, headless_.remoteConfig, breaks_});
    ReplayRecorder::Start start;
    start.folder = folder;
    start.version = "test";
    start.breaks = breaks;
    recorder_.emplace(runtime_, start, err_);
    input_.SetListener(&*recorder_);
    runtime_.Scenes().LoadScene(0);
  }
  ~RecordedRun() { input_.SetListener(nullptr); }

  void Frames(int count) {
    // Frames as a busy desktop hands them out.
    static constexpr int kTicks[] = {8, 9, 7, 8, 8, 16, 8, 10};
    for (int i = 0; i < count; ++i) {
      const Seconds frame = platform::FrameTicks::ToSeconds(kTicks[frame_++ % std::size(kTicks)]);
      recorder_->BeginFrame(frame);
      input_.Poll(runtime_);
      runtime_.Frame(frame);
      controls_.AfterFrame();
      recorder_->AfterFrame();
    }
  }
  static void Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
  static void Tap(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    for (const bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.keysym.sym = key;
      e.key.keysym.mod = modifiers;
      e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
      SDL_PushEvent(&e);
    }
  }
  /// A controller's left stick pushed all the way up and let go again.
  static void FlickUp() {
    for (const Sint16 value : {Sint16{-32767}, Sint16{0}}) {
      SDL_Event e{};
      e.type = SDL_CONTROLLERAXISMOTION;
      e.caxis.which = 7;
      e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
      e.caxis.value = value;
      SDL_PushEvent(&e);
    }
  }
  static void Window(Uint8 event, int width = 0, int height = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = width;
    e.window.data2 = height;
    SDL_PushEvent(&e);
  }
  /// A mouse click on the middle of the script button `name`, as laid out now.
  /// Clicks `name` when it is on screen (a popup a seed may or may not draw).
  void ClickIfShown(const std::string& name) {
    const platform::Button* button = ScriptTargets::FindButton(runtime_, name);
    if (button != nullptr && button->AcceptsPointer()) Click(name);
  }
  void Click(const std::string& name) {
    const platform::Button* button = ScriptTargets::FindButton(runtime_, name);
    ASSERT_NE(button, nullptr) << name;
    const auto layout = platform::CanvasLayout::Build(runtime_, runtime_.Display().Width(), runtime_.Display().Height());
    const auto* element = layout.Find(button->gameObject());
    ASSERT_NE(element, nullptr) << name << " is not laid out";
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(element->rect.x + element->rect.width / 2);
      e.button.y = static_cast<int>(element->rect.y + element->rect.height / 2);
      SDL_PushEvent(&e);
    }
  }
  void Finish() {
    recorder_->Finish();
    finalProgress_ = Progress(runtime_.Prefs());
  }

  [[nodiscard]] const std::map<std::string, std::string>& FinalProgress() const { return finalProgress_; }
  [[nodiscard]] platform::Runtime& Runtime() { return runtime_; }
  [[nodiscard]] std::string Errors() const { return err_.str(); }

 private:
  HeadlessServices headless_;
  platform::SponsorBreakProvider breaks_;
  platform::Runtime runtime_;
  platform::SdlInput input_;
  WindowControls controls_;
  std::ostringstream err_;
  std::optional<ReplayRecorder> recorder_;
  int frame_ = 0;
  std::map<std::string, std::string> finalProgress_;
};

class ReplayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    content_ = std::make_unique<GameContent>();
    std::vector<std::string> problems;
    ASSERT_TRUE(ContentLoader::Load(AssetPaths::Levels(), *content_, problems));
  }
  static void TearDownTestSuite() { content_.reset(); }

  /// Plays `replay` headless; its event lines, and the store it ends with in `progress`.
  static std::string Replay(const std::string& replay, std::map<std::string, std::string>& progress,
                            std::unique_ptr<platform::PreferenceStore> prefs = nullptr) {
    std::string error;
    auto script = InputScript::Parse(replay, "replay", error);
    EXPECT_TRUE(script) << error;
    if (!script) return "";
    std::ostringstream log;
    HeadlessRunner::GameOptions options;
    options.script = std::move(*script);
    options.log = &log;
    options.prefs = std::move(prefs);
    options.atEnd = [&progress](platform::Runtime& runtime) { progress = Progress(runtime.Prefs()); };
    const auto result = HeadlessRunner::RunGame(*content_, std::move(options));
    EXPECT_TRUE(result.passed) << result.failure << '\n' << log.str();
    return log.str();
  }

  inline static std::unique_ptr<GameContent> content_;
  testing::TempFolder folder_;
};

// A player's run on uneven frames, with keys, the mouse, the controls' axis, a focus loss
// and a resize, replays headless to the same events at the same times and the same
// stored progress; the seed (not 1) and the progress it started from come with it.
TEST_F(ReplayTest, ARecordedRunReplaysToTheSameEventsAndProgress) {
  auto prefs = std::make_unique<platform::MemoryPreferenceStore>();
  prefs->SetInt(GameplayVariables::isFirstPlay, 1);
  prefs->SetInt(GameplayVariables::bestLevel, 1);
  prefs->SetInt(GameplayVariables::levelPlay, 1);
  prefs->SetString(GameplayVariables::levelUnlock, IntListCodec::Encode({1}));
  platform::SponsorBreakProvider::Settings breaks;
  breaks.length = Seconds{3.0};
  // Gone before the replay: the game's managers are one a process.
  auto recording = std::make_optional<RecordedRun>(*content_, folder_.Path(), 12345, std::move(prefs), breaks);
  RecordedRun& run = *recording;
  run.Frames(90);
  // The special offer, if the seed drew it (Esc would ask to quit on the home screen).
  run.ClickIfShown("offer.close");
  run.Frames(40);
  run.Click("home.play");
  run.Frames(120);
  RecordedRun::Key(SDLK_RIGHT, true);  // the axis and the right button both
  run.Frames(150);
  RecordedRun::Key(SDLK_RIGHT, false);
  RecordedRun::Tap(SDLK_e);
  run.Frames(150);
  // The menus' keys that depend on Shift, and the stick's flicks, move the result panel's focus.
  RecordedRun::Tap(SDLK_TAB, KMOD_LSHIFT);
  run.Frames(5);
  RecordedRun::FlickUp();
  run.Frames(5);
  RecordedRun::Window(SDL_WINDOWEVENT_FOCUS_LOST);
  run.Frames(30);
  RecordedRun::Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  RecordedRun::Window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600);
  run.Frames(10);
  RecordedRun::Tap(SDLK_n);
  run.Frames(120);
  run.Finish();
  ASSERT_EQ(run.Errors(), "");
  const auto finalProgress = run.FinalProgress();
  recording.reset();

  const std::string recorded = ReadAll(OnlyReplayIn(folder_.Path()));
  const std::string events = EventsOf(recorded);
  ASSERT_NE(events.find(": won level 1 at "), std::string::npos) << recorded;
  ASSERT_NE(events.find(": screen pause"), std::string::npos) << recorded;
  ASSERT_NE(events.find(": built level 2"), std::string::npos) << recorded;
  for (const char* line : {"replay seed 12345", "replay sponsor-break 3 2", "home.play press", "home.play release",
                           "key Right", "axis Horizontal 1", "key shift Tab", "pad flick-up", "window unfocused",
                           "window size 800x600", "key N"})
    EXPECT_NE(recorded.find(line), std::string::npos) << line << " missing from\n" << recorded;

  std::map<std::string, std::string> replayed;
  EXPECT_EQ(Replay(recorded, replayed), events);
  EXPECT_EQ(replayed, finalProgress);
  EXPECT_EQ(replayed.at("BestLevel"), "2");

  // Onto a store that holds other progress, it still starts where the run started.
  auto other = std::make_unique<platform::MemoryPreferenceStore>();
  other->SetInt(GameplayVariables::bestLevel, 9);
  other->SetInt(GameplayVariables::skinUsing, 2);
  std::map<std::string, std::string> overOther;
  EXPECT_EQ(Replay(recorded, overOther, std::move(other)), events);
  EXPECT_EQ(overOther, finalProgress);
}

// A run at an assist speed in which the player moves jump onto J on the controls card
// (the key the window hands to the waiting card) and jumps with it replays to the same
// events and progress: the speed comes with the stored options, the remapping with its
// key line, and the replay binds J again at the same frame.
TEST_F(ReplayTest, ARemappingAndTheAssistSpeedReplayAsTheyWent) {
  auto prefs = std::make_unique<platform::MemoryPreferenceStore>();
  prefs->SetInt(GameplayVariables::isFirstPlay, 1);
  prefs->SetInt(GameplayVariables::assistSpeed, 80);
  auto recording = std::make_optional<RecordedRun>(*content_, folder_.Path(), 4242, std::move(prefs),
                                                   platform::SponsorBreakProvider::Settings{});
  RecordedRun& run = *recording;
  run.Frames(90);
  run.ClickIfShown("offer.close");
  run.Frames(30);
  run.Click("home.settings");
  run.Frames(30);
  run.Click("settings.controls");
  run.Frames(30);
  run.Click("controls.jumpkey");
  run.Frames(5);
  RecordedRun::Tap(SDLK_j);  // the card takes it: no focus moves, nothing is pressed
  run.Frames(5);
  RecordedRun::Tap(SDLK_ESCAPE);  // the card closes
  run.Frames(30);
  RecordedRun::Tap(SDLK_ESCAPE);  // and the settings
  run.Frames(30);
  run.Click("home.play");
  run.Frames(120);
  RecordedRun::Key(SDLK_j, true);
  run.Frames(20);
  RecordedRun::Key(SDLK_j, false);
  run.Frames(30);
  run.Finish();
  ASSERT_EQ(run.Errors(), "");
  const auto finalProgress = run.FinalProgress();
  recording.reset();

  const std::string recorded = ReadAll(OnlyReplayIn(folder_.Path()));
  const std::string events = EventsOf(recorded);
  ASSERT_NE(events.find(": assist speed 80%"), std::string::npos) << recorded;
  ASSERT_NE(events.find(": built level 1"), std::string::npos) << recorded;
  for (const char* line : {"pref AssistSpeed 80", "controls.jumpkey release", "key J", "ingame.jump press",
                           "ingame.jump release"})
    EXPECT_NE(recorded.find(line), std::string::npos) << line << " missing from\n" << recorded;
  EXPECT_NE(finalProgress.at("Controls").find("jump.keys=J,W,Up"), std::string::npos) << finalProgress.at("Controls");

  std::map<std::string, std::string> replayed;
  EXPECT_EQ(Replay(recorded, replayed), events);
  EXPECT_EQ(replayed, finalProgress);
}

// A crash (here an assert's abort) writes the frames not yet written and names the
// replay on standard error; what was written plays up to the crash.
TEST_F(ReplayTest, ACrashFlushesTheReplayAndNamesIt) {
  EXPECT_DEATH(
      {
        RecordedRun run(*content_, folder_.Path(), 1, std::make_unique<platform::MemoryPreferenceStore>(), {});
        run.Frames(100);
        std::abort();
      },
      "the game crashed; this run's replay is .*replays?.*attach it to a bug report");
  const std::string recorded = ReadAll(OnlyReplayIn(folder_.Path()));
  ASSERT_TRUE(recorded.ends_with("# the game crashed here\n")) << recorded;
  std::string error;
  const auto script = InputScript::Parse(recorded, "crashed", error);
  ASSERT_TRUE(script) << error;
  std::int64_t frames = 0;
  for (const auto& run : script->Frames()) frames += run.count;
  EXPECT_EQ(frames, 100);  // the last ones were still waiting to be written
  std::map<std::string, std::string> progress;
  EXPECT_EQ(Replay(recorded, progress), EventsOf(recorded));
}

// Fault pinned: a press the window's input handed to a button that was gone by the
// frame's input step failed the replay, where the window had simply ignored it.
TEST_F(ReplayTest, AReplayIgnoresPressesThatCouldNotLand) {
  const std::string presses = "2.0 result.next press\n2.1 result.next release\n";
  std::map<std::string, std::string> progress;
  Replay("replay version test\n" + presses, progress);

  HeadlessRunner::GameOptions options;
  std::string error;
  options.script = *InputScript::Parse(presses, "script", error);
  EXPECT_FALSE(HeadlessRunner::RunGame(*content_, std::move(options)).passed);  // a script must not
}

// Key and window lines work in any whole-game script: R restarts the level through the
// window's bindings, a lost focus pauses the level and the focus back resumes it.
TEST_F(ReplayTest, KeyAndWindowLinesActAsTheWindowsKeysAndFocus) {
  std::string error;
  auto script = InputScript::Parse(
      "wait screen home\n0.3 offer.close tap-if-shown\n0.5 home.play tap\nwait built 1\n"
      "0.5 key R\nwait built 1\n0.5 window unfocused\nwait screen pause\n0.5 window focused\n0.8 key Escape\n"
      "wait screen pause 1\n0.2 key Escape\n0.5 right press\n",
      "keys", error, AssetPaths::Root() / "playthroughs");
  ASSERT_TRUE(script) << error;
  EXPECT_TRUE(script->UsesControls());
  std::ostringstream log;
  HeadlessRunner::GameOptions options;
  options.script = std::move(*script);
  options.log = &log;
  const auto result = HeadlessRunner::RunGame(*content_, std::move(options));
  ASSERT_TRUE(result.passed) << result.failure << '\n' << log.str();
  const std::string text = log.str();
  EXPECT_NE(text.find("built level 1"), text.rfind("built level 1")) << text;  // built again by R
  EXPECT_NE(text.find("screen pause"), text.rfind("screen pause")) << text;    // the focus, then Esc

  // A key or controller button the input backend has no name for fails at its line.
  for (const auto& [line, failure] : {std::pair{"0.5 key Nokey\n", "script line 1: unknown key 'Nokey'"},
                                      std::pair{"0.5 pad z\n", "script line 1: unknown controller button 'z'"}}) {
    HeadlessRunner::GameOptions unknown;
    unknown.script = *InputScript::Parse(line, "keys", error);
    const auto failed = HeadlessRunner::RunGame(*content_, std::move(unknown));
    EXPECT_EQ(failed.failure.rfind(failure, 0), 0u) << failed.failure;
  }
}

// Every button a script can name is recorded under a name that finds it again, so that a
// replay presses what the player pressed.
TEST_F(ReplayTest, EveryScriptButtonIsRecordedUnderANameThatFindsIt) {
  HeadlessServices headless;
  platform::Runtime runtime(1);
  GameScenes::Register(runtime, *content_, {headless.analytics, headless.remoteConfig, headless.videos});
  runtime.Scenes().LoadScene(0);
  LevelSession session(runtime);
  for (int frame = 0; frame < 600 && !session.GameSceneReady(); ++frame) runtime.Frame(HeadlessRunner::kFrameTime);
  ASSERT_TRUE(session.GameSceneReady());
  int checked = 0;
  for (const auto& entry : ScriptTargets::Buttons()) {
    std::vector<std::string> names = {entry.name};
    if (const std::size_t hash = entry.name.find('#'); hash != std::string::npos) {
      names.clear();
      for (int n = 1; n <= std::min(5, entry.count); ++n)
        names.push_back(std::string(entry.name).replace(hash, 1, std::to_string(n)));
    }
    for (const std::string& name : names) {
      const platform::Button* button = ScriptTargets::FindButton(runtime, name);
      if (button == nullptr) continue;  // a screen of the loading scene
      const std::string recorded = ReplayRecorder::NameOf(runtime, *button);
      EXPECT_EQ(ScriptTargets::FindButton(runtime, recorded), button) << name << " was recorded as '" << recorded << "'";
      ++checked;
    }
  }
  EXPECT_GT(checked, 40);
}

TEST(ReplayFolder, PruningKeepsTheNewestWithinTheBudgetAndTouchesNothingElse) {
  // Seven replays, oldest first: six of 100 bytes, then one of 1000.
  const auto name = [](int i) { return ReplayFolder::FileName("20240101-00000" + std::to_string(i), 100 + i); };
  struct Case {
    int kept;
    std::uintmax_t bytes;
    int current;  // the replay being written, -1 for none
    std::vector<int> left;
  };
  for (const Case& c : {Case{5, 1'000'000, -1, {2, 3, 4, 5, 6}}, Case{10, 1250, -1, {4, 5, 6}},
                        Case{10, 1250, 0, {0, 5, 6}}, Case{1, 1'000'000, 3, {3}}}) {
    testing::TempFolder folder;
    for (int i = 0; i < 7; ++i) std::ofstream(folder.Path() / name(i)) << std::string(i == 6 ? 1000 : 100, 'x');
    std::ofstream(folder.Path() / "notes.txt") << "the player's own";
    std::filesystem::create_symlink(folder.Path() / "notes.txt", folder.Path() / ReplayFolder::FileName("20230101-000000", 1));

    ReplayFolder::Prune(folder.Path(), c.kept, c.bytes, c.current >= 0 ? folder.Path() / name(c.current) : "");
    std::vector<int> left;
    for (int i = 0; i < 7; ++i)
      if (std::filesystem::exists(folder.Path() / name(i))) left.push_back(i);
    EXPECT_EQ(left, c.left) << "kept " << c.kept << " within " << c.bytes << " bytes";
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "notes.txt"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / ReplayFolder::FileName("20230101-000000", 1)));
  }
}

TEST(ReplayFiles, OnlyRegularFilesWithinTheLimitAreRead) {
  testing::TempFolder folder;
  std::string text, error;
  EXPECT_FALSE(ReplayFiles::Read(folder.Path(), text, error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  const auto fifo = folder.Path() / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(ReplayFiles::Read(fifo, text, error));  // and does not hang
  EXPECT_NE(error.find("pipe: it is not a regular file"), std::string::npos) << error;
  const auto large = folder.Path() / "large.txt";
  std::ofstream(large) << std::string(ReplayFolder::kMaxBytes + 1, '#');
  EXPECT_FALSE(ReplayFiles::Read(large, text, error));
  EXPECT_NE(error.find("larger than a replay may be"), std::string::npos) << error;
  EXPECT_FALSE(ReplayFiles::Read(folder.Path() / "missing.txt", text, error));
  EXPECT_NE(error.find("missing.txt: No such file"), std::string::npos) << error;

  // A replay is never written over an existing file or through a link.
  std::string created;
  EXPECT_LT(ReplayFiles::Create(large, created), 0);
  EXPECT_NE(created.find("large.txt"), std::string::npos) << created;
}

TEST(ReplayStart, AnotherVersionIsNamedAndTheSameSaysNothing) {
  InputScript::Replay replay;
  replay.version = "0.0.9";
  EXPECT_EQ(ReplayStart::VersionNote(replay, "r.txt", "0.0.9"), "");
  EXPECT_EQ(ReplayStart::VersionNote(replay, "r.txt", "0.1.0"),
            "r.txt was recorded by tandem 0.0.9 and this is tandem 0.1.0: it plays, but may not play out as it did");
}

TEST(ReplayRecorder, TimesNeverFallAfterTheirFrame) {
  // Frame ends on the tick grid, summed as the clock sums them.
  Seconds end{};
  for (int frame = 0; frame < 100000; ++frame) {
    end += platform::FrameTicks::ToSeconds(frame % 3 == 0 ? 9 : 8);
    const std::string written = ReplayRecorder::FormatTime(end);
    const double read = std::stod(written);
    ASSERT_LE(read, end.Value() + platform::kTimeEpsilon.Value()) << written;
    ASSERT_GT(read, end.Value() - 1e-6) << written;
  }
}

}  // namespace
}  // namespace tandem
