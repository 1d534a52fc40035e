#include "app/runners/WindowRunner.h"

#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <set>

#include "app/AssetPaths.h"
#include "app/CommandLine.h"
#include "app/runners/FrameStatsFile.h"
#include "app/GameContent.h"
#include "app/GameScenes.h"
#include "app/runners/HeadlessRunner.h"
#include "app/HorizontalAxisDriver.h"
#include "app/tools/LayoutReport.h"
#include "app/tools/LevelWatch.h"
#include "app/GameServices.h"
#include "app/LocalAnalyticsChoice.h"
#include "app/runners/LevelDriver.h"
#include "app/runners/LevelSession.h"
#include "app/PanelShortcuts.h"
#include "app/scripts/ReplayRecorder.h"
#include "app/scripts/Replays.h"
#include "app/scripts/ScriptPlayer.h"
#include "app/OptionsApplier.h"
#include "app/PlayerControls.h"
#include "app/SoundPreparation.h"
#include "app/KeyBindings.h"
#include "app/panels/IngameScreen.h"
#include "screens/LoadingManager.h"
#include "services/VideoUI.h"
#include "level/Manager.h"
#include "platform/ui/Button.h"
#include "platform/storage/ContentCache.h"
#include "platform/storage/DefaultPreferencesPath.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/SqlitePreferenceStore.h"
#include "platform/services/LocalRemoteConfig.h"
#include "platform/services/SpawnedPrograms.h"
#include "platform/services/SponsorBreakProvider.h"
#include "platform/Worker.h"
#include "platform/headless/ScriptedRewardedVideoProvider.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlInput.h"
#include "progress/GameController.h"
#include "progress/PreferenceCopy.h"
#include "progress/SavingNotice.h"
#include "screens/FocusNavigator.h"
#include "screens/PauseUI.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserPage.h"
#endif

namespace tandem {
namespace {

using platform::SdlInput;

/// How long the window shows that progress was not saved before it closes; 3 s.
constexpr std::chrono::milliseconds kUnsavedNoticeAtQuit{3000};

/// The keys the player's shortcut actions are on, with what each does.
using ShortcutKeys = std::map<platform::InputBindings::KeyCode, Shortcut>;

/// A menu key's action, unless the player put a shortcut on that key and the screen on
/// top has it: then the shortcut's.
platform::InputBindings::Action MenuKey(platform::Runtime& runtime, const ShortcutKeys& shortcuts, const char* key,
                                        platform::InputBindings::Action action) {
  const auto found = shortcuts.find(SdlInput::KeyFromName(key));
  if (found == shortcuts.end()) return action;
  const Shortcut shortcut = found->second;
  return [&runtime, shortcut, action = std::move(action)] {
    if (!PanelShortcuts::Press(runtime, shortcut)) action();
  };
}

/// Menus: arrows, the d-pad and the left stick move the focus, Tab to the next button and
/// Shift+Tab back, Enter, Space or A press it, Esc or B go back or close the popup on top;
/// the mouse hovering a button marks it the same way.
void BindMenuFocus(platform::Runtime& runtime, platform::InputBindings& input, const ShortcutKeys& shortcuts) {
  namespace keys = key_bindings;
  FocusNavigator* focus = runtime.FindComponent<FocusNavigator>();
  if (focus == nullptr) return;
  using Direction = FocusNavigator::Direction;
  for (const auto& m : keys::kMenuMoves) {
    const Direction direction = m.direction;
    input.OnKey(SdlInput::KeyFromName(m.key), MenuKey(runtime, shortcuts, m.key, [focus, direction] { focus->Move(direction); }));
    input.OnControllerButtonPress(SdlInput::ControllerButtonFromName(m.pad), [focus, direction] { focus->Move(direction); });
  }
  input.OnStickFlick([focus](int dx, int dy) {
    focus->Move(dx < 0 ? Direction::Left : dx > 0 ? Direction::Right : dy < 0 ? Direction::Up : Direction::Down);
  });
  input.OnKey(SdlInput::KeyFromName(keys::kMenuNextKey), MenuKey(runtime, shortcuts, keys::kMenuNextKey, [focus] { focus->Next(); }),
              platform::InputBindings::Shift::Without);
  input.OnKey(SdlInput::KeyFromName(keys::kMenuNextKey), MenuKey(runtime, shortcuts, keys::kMenuNextKey, [focus] { focus->Previous(); }),
              platform::InputBindings::Shift::With);
  for (const char* key : keys::kMenuPressKeys)
    input.OnKey(SdlInput::KeyFromName(key), MenuKey(runtime, shortcuts, key, [focus] { focus->Press(); }));
  for (const char* pad : keys::kMenuPressPads)
    input.OnControllerButtonPress(SdlInput::ControllerButtonFromName(pad), [focus] { focus->Press(); });
  for (const char* key : keys::kMenuBackKeys) input.OnKey(SdlInput::KeyFromName(key), [focus] { focus->Back(); });
  for (const char* pad : keys::kMenuBackPads)
    input.OnControllerButtonPress(SdlInput::ControllerButtonFromName(pad), [focus] { focus->Back(); });
  input.OnHover([focus](const platform::Button* button) { focus->Hover(button); });
}

/// The in-level controls and the shortcut keys where `map` puts them, the menus, the pause
/// and the frame-time readout, as the table in app/KeyBindings.h lists them.
void BindControls(platform::Runtime& runtime, platform::InputBindings& input, const ControlMap& map) {
  namespace keys = key_bindings;
  const auto* ingameRecord = runtime.FindComponent<ScreenOf<IngameScreen>>();
  if (ingameRecord == nullptr) return;
  const IngameScreen& ingame = ingameRecord->screen;
  input.Clear();
  ShortcutKeys shortcuts;
  for (const ControlAction action : kControlActions) {
    const float axis = keys::AxisOf(action);
    for (const std::string& key : map.Names(action, ControlMap::Device::Keyboard)) {
      const auto code = SdlInput::KeyFromName(key);
      if (const auto button = keys::ButtonOf(action)) input.BindKey(code, *(ingame.*button));
      if (const auto shortcut = keys::ShortcutOf(action)) shortcuts[code] = *shortcut;
      if (axis != 0.0f) input.BindAxisKey(code, axis);
    }
    for (const std::string& pad : map.Names(action, ControlMap::Device::Controller)) {
      const auto code = SdlInput::ControllerButtonFromName(pad);
      if (const auto button = keys::ButtonOf(action)) input.BindControllerButton(code, *(ingame.*button));
      if (axis != 0.0f) input.BindAxisControllerButton(code, axis);
    }
  }
  // What the screen on top binds to each shortcut (its struct's Shortcuts()); on a menu
  // key, the menu's action where the screen has no such shortcut.
  std::set<std::string> menuKeys{keys::kMenuNextKey};
  for (const auto& m : keys::kMenuMoves) menuKeys.insert(m.key);
  for (const char* key : keys::kMenuPressKeys) menuKeys.insert(key);
  for (const auto& [code, shortcut] : shortcuts) {
    if (menuKeys.contains(SdlInput::KeyName(code))) continue;
    const Shortcut which = shortcut;
    input.OnKey(code, [&runtime, which] { PanelShortcuts::Press(runtime, which); });
  }
  for (const auto& p : keys::kShortcutPads) {
    const Shortcut shortcut = p.shortcut;
    input.OnControllerButtonPress(SdlInput::ControllerButtonFromName(p.pad),
                                  [&runtime, shortcut] { PanelShortcuts::Press(runtime, shortcut); });
  }
  BindMenuFocus(runtime, input, shortcuts);
  // Esc, or a controller's Back, opens the pause menu in a level and closes it again.
  auto pauseToggle = [] {
    if (PauseUI* pause = PauseUI::instance.Maybe()) pause->PressedEscape();
  };
  input.OnKey(SdlInput::KeyFromName(keys::kPauseKey), pauseToggle);
  input.OnControllerButtonPress(SdlInput::ControllerButtonFromName(keys::kPausePad), pauseToggle);
  input.OnKey(SdlInput::KeyFromName(keys::kFrameTimeKey), [&runtime] {
    if (platform::GameObject* fps = runtime.Find("FpsReadout")) fps->SetActive(!fps->ActiveSelf());
  });
}

}  // namespace

void WindowControls::AfterFrame() {
  if (!bound_) {
    if (!LevelSession(runtime_).GameSceneReady()) return;
    bound_ = true;
    runtime_.CreateGameObject("HorizontalAxis").AddComponent<HorizontalAxisDriver>();
    controls_ = runtime_.FindComponent<PlayerControls>();
    BindControls(runtime_, bindings_, controls_ != nullptr ? controls_->Map() : ControlMap::Defaults());
    if (controls_ != nullptr) boundRevision_ = controls_->Revision();
  }
  if (controls_ == nullptr) return;
  // A remapping waits: every key and controller button press goes to it alone.
  if (controls_->Waiting() && !bindings_.Capturing()) {
    PlayerControls* controls = controls_;
    bindings_.BeginCapture({[controls](platform::InputBindings::KeyCode key, bool) { controls->KeyPressed(SdlInput::KeyName(key)); },
                            [controls](platform::InputBindings::ControllerButton pad) {
                              controls->ControllerButtonPressed(SdlInput::ControllerButtonName(pad));
                            }});
  } else if (!controls_->Waiting() && bindings_.Capturing()) {
    bindings_.EndCapture();
  }
  if (controls_->Revision() != boundRevision_) {
    boundRevision_ = controls_->Revision();
    BindControls(runtime_, bindings_, controls_->Map());
  }
}

namespace {

/// One window run, from its services to the quit, in steps: Start opens the window and
/// starts the game, then each frame shown goes to AfterFrame until the run ends, and
/// Finish quits. Members go away in the reverse of their order: the services after the
/// runtime, whose components use them until it is gone.
class WindowRun {
 public:
  WindowRun(const CommandLine& cl, std::ostream& out, std::ostream& err);
  /// Opens the window, takes the content made meanwhile and starts the game; an exit
  /// code when it cannot.
  std::optional<int> Start(std::future<WindowContent> prepared);
  /// Plays frames until the window closes or the run is over; the exit code.
  int Run();

 private:
  void Warn(std::string_view message);
  /// The runtime's preferences: the file opened meanwhile, a copy for a --level run, a
  /// replay's own; then the usage log beside them.
  void TakePreferences();
  void StartGame();
  /// After each frame shown: false when the run is over.
  bool AfterFrame();
  bool AfterScriptFrame();
  bool AfterLevelFrame();
  /// Whether the screenshot is due at `elapsed`, once.
  [[nodiscard]] bool ShotDue(platform::Seconds elapsed) const;
  /// The picture, and where it put the door, the characters and the buttons.
  void SaveShot();
  [[nodiscard]] platform::Seconds NextFrame() const;
  int Finish();

  const CommandLine& cl_;
  std::ostream& out_;
  std::ostream& err_;
  std::unique_ptr<platform::LocalAnalyticsClient> analytics_;
  // Store pages open in the desktop's opener, directly (no shell), reaped frame by frame.
  platform::SpawnedPrograms opener_;
  // Messages may come from the worker threads (sounds, the usage log's writer): one at a time.
  std::mutex warningLock_;
  platform::LocalRemoteConfig remoteConfig_;
  platform::SponsorBreakProvider::Settings breakSettings_;
  platform::SponsorBreakProvider sponsorBreaks_;
  platform::ScriptedRewardedVideoProvider scriptedVideos_;
  // A replay's own, made once it is read.
  std::optional<platform::SponsorBreakProvider> replayBreaks_;
  const bool replaying_;
  // A scripted run, a replay or a screenshot is automation: like a headless run it keeps
  // its settings in memory unless --prefs names a file, so it never touches the player's
  // saved progress.
  const bool automated_;
  // A player's run is kept to be played again (a designer's --watch run changes its level
  // as it goes, which a replay could not repeat).
  const bool recording_;
  // Art and sounds made by earlier runs; automation uses a cache only where --cache puts
  // one. Before the runtime: the sounds' worker threads, which its scene load holds, write
  // into it.
  std::unique_ptr<platform::ContentCache> cache_;
  std::optional<FrameStatsFile> frameStats_;
  std::string error_;
  platform::Runtime runtime_;
  // After the runtime, which it reads, and before the window, which tells it of each frame.
  std::optional<ReplayRecorder> recorder_;
  // The frame times a script lists (a replay's), from the moment it is read.
  std::optional<FrameTrack> scriptFrames_;
  std::optional<std::filesystem::path> prefsFile_;
  std::future<std::optional<platform::SqlitePreferenceStore::OpenResult>> openingPrefs_;
  platform::SdlApp app_;
  platform::SdlApp::Options options_;
  WindowContent made_;
  std::optional<InputScript::Replay> replay_;
  // A whole-game script ends at its time limit, as headless.
  platform::Seconds scriptLimit_{};
  std::optional<ScriptPlayer> player_;
  LevelDriver level_;
  std::optional<WindowControls> controls_;
  // A designer's --watch: the level, and its script, again after each good save.
  std::optional<LevelWatch> watch_;
  bool shot_ = false;
  bool reported_ = false;
  int status_ = 0;
};

std::unique_ptr<platform::ContentCache> MakeCache(const CommandLine& cl, bool automated,
                                                  const platform::ContentCache::Warn& warn) {
  std::optional<std::filesystem::path> folder;
  if (cl.cacheDir)
    folder = std::filesystem::path(*cl.cacheDir);
  else if (!cl.noCache && !automated)
    folder = platform::ContentCache::DefaultFolder();
  return folder ? std::make_unique<platform::ContentCache>(*folder, warn) : std::make_unique<platform::ContentCache>();
}

platform::SponsorBreakProvider::Settings BreakSettings(const CommandLine& cl) {
  platform::SponsorBreakProvider::Settings settings;
  if (cl.breakSeconds) settings.length = platform::Seconds{*cl.breakSeconds};
  if (cl.breakLoadSeconds) settings.loadTime = platform::Seconds{*cl.breakLoadSeconds};
  return settings;
}

WindowRun::WindowRun(const CommandLine& cl, std::ostream& out, std::ostream& err)
    : cl_(cl),
      out_(out),
      err_(err),
      remoteConfig_(AssetPaths::Root() / "remote-config.json",
                    [this](const std::string& problem) {
                      const std::lock_guard lock(warningLock_);
                      err_ << "tandem: " << problem << '\n';
                    }),
      breakSettings_(BreakSettings(cl)),
      sponsorBreaks_(breakSettings_),
      replaying_(cl.replay.has_value()),
      automated_(cl.script.has_value() || cl.screenshot.has_value() || replaying_),
      recording_(!automated_ && cl.recordReplays && !cl.watch),
      cache_(MakeCache(cl, automated_, [this](std::string_view message) { Warn(message); })),
      runtime_(cl.WindowSeed()),
      level_(runtime_, cl.script ? &out : nullptr) {}

void WindowRun::Warn(std::string_view message) {
  const std::lock_guard lock(warningLock_);
  err_ << "warning: " << message << '\n';
}

std::optional<int> WindowRun::Start(std::future<WindowContent> prepared) {
  if (cl_.frameStats) {
    frameStats_ = FrameStatsFile::Create(*cl_.frameStats, error_);
    if (!frameStats_) {
      err_ << "tandem: " << error_ << '\n';
      return 2;
    }
  }
  // The preferences file opens on another thread while the window opens, as the levels load.
  if (cl_.prefs || !automated_)
    prefsFile_ = cl_.prefs ? std::filesystem::path(*cl_.prefs) : platform::DefaultPreferencesPath();
  openingPrefs_ = platform::RunOnWorker([path = prefsFile_] {
    std::optional<platform::SqlitePreferenceStore::OpenResult> opened;
    if (path) opened = platform::SqlitePreferenceStore::Open(*path);
    return opened;
  });

  options_.width = cl_.width;
  options_.height = cl_.height;
  options_.fullscreen = cl_.fullscreen;
  options_.artFolder = AssetPaths::Art().string();
  if (cl_.font) options_.fontPath = *cl_.font;
  // A scripted run or a screenshot uses the headless clock, so game time matches.
  options_.deterministic = automated_;
  // Nor does it pause when a test display moves the focus away.
  options_.followFocus = !automated_ || cl_.followFocus;
  options_.warnings = &err_;
  options_.diskCache = cache_.get();
  // A replay brings its own input, focus and screen size, and the frame times it lists.
  options_.gameInput = !replaying_;
  if (recording_) options_.onFrameStart = [this](platform::Seconds frameTime) {
    if (recorder_) recorder_->BeginFrame(frameTime);
  };
  options_.frameTimes = [this](platform::Seconds measured) { return scriptFrames_ ? scriptFrames_->Next() : measured; };
  // Opened hidden: most of opening is the driver's work on this thread, while the levels
  // load on another; the window shows once they are there.
  options_.hidden = true;
  if (!app_.Open(runtime_, options_, error_)) {
    err_ << "tandem: " << error_ << '\n';
    return 2;
  }
  made_ = prepared.get();
  err_ << made_.messages;
  if (made_.status != 0) return made_.status;
  if (made_.script) replay_ = made_.script->ReplayOf();
  if (replay_) {
    // Where the recorded run started: the random draws it had, its screen and breaks.
    runtime_.Rng().Seed(replay_->seed);
    runtime_.Display().SetSize(replay_->width, replay_->height);
    app_.ResizeWindow(replay_->width, replay_->height);
    replayBreaks_.emplace(ReplayStart::BreakSettings(*replay_));
  }
  if (made_.script && !made_.script->Frames().empty())
    scriptFrames_.emplace(made_.script->Frames(), HeadlessRunner::kFrameTime);
  TakePreferences();
  runtime_.App().SetUrlHandler([this](const std::string& url) { opener_.Start("xdg-open", {url}); });
  app_.Display().Show();
  StartGame();
  return std::nullopt;
}

void WindowRun::TakePreferences() {
  if (auto opened = openingPrefs_.get()) {
    if (opened->message) err_ << "tandem: " << *opened->message << '\n';
    // Nothing is made beside a file that is not ours: its analytics stay in memory.
    if (!opened->persistent) prefsFile_.reset();
    // --level is a designer's shortcut: it starts from the player's progress but must not
    // move it (a win would raise BestLevel), so it plays on a copy.
    if (cl_.level && !cl_.prefs) {
      opened->store = CopyToMemory(*opened->store);
      prefsFile_.reset();  // so its analytics stay in memory too
    }
    runtime_.SetPreferenceStore(std::move(opened->store));
  }
  if (replay_) ReplayStart::ApplyPrefs(*made_.script, runtime_.Prefs());
  OptionsApplier::Preset(runtime_.Prefs(), cl_.speed ? cl_.speed : made_.script ? made_.script->AssistSpeed() : std::nullopt,
                        cl_.textSize);
  // Written by a thread of its own, so that the frame thread only queues its lines; made
  // once the window is open.
  analytics_ = LocalAnalyticsChoice::Make(cl_.analytics, runtime_.Prefs(), prefsFile_,
                                          platform::LocalAnalyticsClient::Writer::Thread,
                                          [this](std::string_view message) { Warn(message); });
}

void WindowRun::StartGame() {
  // Automation plays scripted videos, so that its runs repeat; a player gets sponsor breaks.
  // A replay gets the sponsor breaks its player had.
  platform::RewardedVideoProvider& videos =
      replayBreaks_ ? *replayBreaks_
      : automated_  ? static_cast<platform::RewardedVideoProvider&>(scriptedVideos_)
                    : sponsorBreaks_;
  GameScenes::Register(runtime_, made_.content, GameServices{*analytics_, remoteConfig_, videos});
  // Without a sound output the named placeholders stay, as in a headless run. A replay
  // loads as its run did: with the sound-making step, or without.
  if (replay_ ? replay_->sounds : app_.PlaysSound()) {
    if (app_.PlaysSound())
      SoundPreparation::Register(runtime_, LoadingManager::kGameScene, *cache_);
    else
      runtime_.Scenes().AddPreparation(LoadingManager::kGameScene, [] {});
  }
  if (recording_) {
    ReplayRecorder::Start start;
    start.folder = ReplayFolder::Beside(cl_.prefs ? std::filesystem::path(*cl_.prefs) : platform::DefaultPreferencesPath());
    start.version = TANDEM_VERSION;
    start.level = cl_.level;
    start.breaks = breakSettings_;
    start.sounds = app_.PlaysSound();
    recorder_.emplace(runtime_, start, err_);
    app_.Input().SetListener(&*recorder_);
  }
  runtime_.Scenes().LoadScene(0);

  std::optional<InputScript>& script = made_.script;
  scriptLimit_ =
      cl_.secondsGiven ? platform::Seconds{cl_.seconds} : (script ? script->GameLimit() : InputScript::kDefaultGameLimit);
  // Without --level the game starts as for a player, at the loading and home screens; a
  // script then drives it from its first frame.
  if (!cl_.level && script) player_.emplace(runtime_, std::move(*script), cl_.script || replaying_ ? &out_ : nullptr);
  // A script means automation, which plays the scripted videos; a replay, its breaks.
  if (player_) {
    player_->SetVideos(replaying_ ? nullptr : &scriptedVideos_);
    player_->SetBindings(&app_.Input().Bindings());
    if (replaying_) player_->OnResize([this](int width, int height) { app_.ResizeWindow(width, height); });
  }
  controls_.emplace(runtime_, app_.Input().Bindings());
  if (made_.watched) watch_.emplace(runtime_, *made_.watched, *cl_.level, script, out_, err_);
  if (player_) player_->BeforeFrame(runtime_.Time().Now() + NextFrame());
}

platform::Seconds WindowRun::NextFrame() const {
  // The scripts' clock step, unless the script lists its frames.
  return scriptFrames_ ? scriptFrames_->Peek() : HeadlessRunner::kFrameTime;
}

bool WindowRun::ShotDue(platform::Seconds elapsed) const {
  return cl_.screenshot && !shot_ && elapsed + platform::kTimeEpsilon >= platform::Seconds{cl_.screenshotAt};
}

void WindowRun::SaveShot() {
  shot_ = true;
  // The picture, and where it put the door, the characters and the buttons.
  const LayoutReport::TextMeasure measure{app_.Text(), app_.Art(), &app_.Gui()};
  if (!app_.SaveScreenshot(runtime_, *cl_.screenshot, error_) ||
      (cl_.screenshotWithoutText && !app_.SaveScreenshot(runtime_, *cl_.screenshotWithoutText, error_, false)) ||
      (cl_.reportLayout && !LayoutReport::Write(runtime_, *cl_.reportLayout, error_, &measure))) {
    err_ << "tandem: " << error_ << '\n';
    status_ = 2;
  }
}

bool WindowRun::AfterFrame() {
  opener_.Reap();
  // The frame just shown, before anything below builds a level for the next one.
  if (frameStats_) {
    const Manager* manager = Manager::instance.Maybe();
    frameStats_->Row(runtime_.LastFrameBudget(), manager != nullptr ? manager->BuiltLevel() : 0);
  }
  controls_->AfterFrame();
  if (recorder_) recorder_->AfterFrame();
  if (player_) return AfterScriptFrame();
  if (cl_.level) return AfterLevelFrame();
  if (ShotDue(runtime_.Time().Now())) {
    SaveShot();
    return false;
  }
  return true;
}

bool WindowRun::AfterScriptFrame() {
  player_->AfterFrame();
  // What the recorded window did here: a --level run builds its level at once.
  if (replay_ && replay_->level && !level_.Built() && level_.ReadyToBuild(false)) level_.Build(*replay_->level, {});
  if (player_->Failed()) {
    err_ << "tandem: " << player_->Failure() << '\n';
    status_ = 1;
    return false;
  }
  if (ShotDue(player_->Elapsed())) {
    SaveShot();
    return false;
  }
  if (player_->Done() && (!scriptFrames_ || scriptFrames_->Done()) && !cl_.screenshot) {
    out_ << HeadlessRunner::FormatSeconds(player_->Elapsed()) << " s: script done\n";
    return false;
  }
  if (player_->Elapsed() + platform::kTimeEpsilon >= scriptLimit_) {
    err_ << "tandem: the time limit of " << HeadlessRunner::FormatSeconds(scriptLimit_) << " s ran out\n";
    status_ = 1;
    return false;
  }
  player_->BeforeFrame(runtime_.Time().Now() + NextFrame());
  return true;
}

bool WindowRun::AfterLevelFrame() {
  if (!level_.Built()) {
    if (level_.ReadyToBuild(options_.deterministic)) level_.Build(*cl_.level, std::move(made_.script));
    return true;
  }
  if (watch_ && watch_->AfterFrame(level_, options_.deterministic)) {
    reported_ = false;
    return true;
  }
  level_.AfterFrame();
  const LevelSession& session = level_.Session();
  if (cl_.script && !reported_ && session.CurrentOutcome() != LevelSession::Outcome::Playing) {
    reported_ = true;
    const HeadlessRunner::Result result{session.CurrentOutcome(), session.OutcomeAt(), std::nullopt};
    out_ << HeadlessRunner::Describe(result, session.Level()) << '\n';
  }
  if (ShotDue(session.Elapsed())) {
    SaveShot();
    return false;
  }
  // The next frame's script events go to its input step.
  level_.BeforeFrame();
  return true;
}

int WindowRun::Finish() {
  app_.Input().SetListener(nullptr);
  runtime_.NotifyQuit();
  runtime_.Prefs().Checkpoint();
  if (const auto unsaved = runtime_.Prefs().SaveBeforeQuit()) {
    // The player must see it before the window goes: the notice, still, over the last frame.
    err_ << "tandem: progress not saved: " << *unsaved << '\n';
    if (SavingNotice* notice = runtime_.FindComponent<SavingNotice>()) {
      notice->ShowAtOnce();
      app_.Hold(runtime_, kUnsavedNoticeAtQuit, [notice](platform::ImmediateGui& gui) { notice->OnGui(gui); });
    }
    if (status_ == 0) status_ = 1;
  }
  if (recorder_) recorder_->Finish();
  return status_;
}

int WindowRun::Run() {
#ifdef __EMSCRIPTEN__
  platform::BrowserPage::Run(app_, runtime_, options_.followFocus, [this] { return AfterFrame(); },
                             [this] { return Finish(); });
#else
  app_.Run(runtime_, [this] { return AfterFrame(); });
  return Finish();
#endif
}

}  // namespace

int WindowRunner::Run(const CommandLine& cl, std::future<WindowContent> prepared, std::ostream& out,
                      std::ostream& err) {
  WindowRun run(cl, out, err);
  if (const auto failed = run.Start(std::move(prepared))) return *failed;
  return run.Run();
}

}  // namespace tandem
