#include "app/WindowRunner.h"

#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <set>

#include "app/AssetPaths.h"
#include "app/CommandLine.h"
#include "app/FrameStatsFile.h"
#include "app/GameContent.h"
#include "app/GameScenes.h"
#include "app/HeadlessRunner.h"
#include "app/HorizontalAxisDriver.h"
#include "app/LayoutReport.h"
#include "app/LevelWatch.h"
#include "app/GameServices.h"
#include "app/LocalAnalyticsChoice.h"
#include "app/LevelSession.h"
#include "app/OptionsApplier.h"
#include "app/PanelShortcuts.h"
#include "app/PlayerControls.h"
#include "app/ReplayRecorder.h"
#include "app/Replays.h"
#include "app/ScriptPlayer.h"
#include "app/SoundPreparation.h"
#include "app/KeyBindings.h"
#include "app/panels/IngameScreen.h"
#include "screens/LoadingManager.h"
#include "services/VideoUI.h"
#include "level/Manager.h"
#include "platform/Button.h"
#include "platform/ContentCache.h"
#include "platform/DefaultPreferencesPath.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/LocalRemoteConfig.h"
#include "platform/SpawnedPrograms.h"
#include "platform/SponsorBreakProvider.h"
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
    if (PauseUI* pause = PauseUI::instance) pause->PressedEscape();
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

int WindowRunner::Run(const CommandLine& cl, std::future<WindowContent> prepared, std::ostream& out,
                      std::ostream& err) {
  // The services are declared before the runtime, whose components use them until it is gone.
  std::unique_ptr<platform::LocalAnalyticsClient> analytics;
  // Store pages open in the desktop's opener, directly (no shell), reaped frame by frame.
  platform::SpawnedPrograms opener;
  // Messages may come from the worker threads (sounds, the usage log's writer): one at a time.
  std::mutex warningLock;
  auto warning = [&err, &warningLock](std::string_view message) {
    const std::lock_guard lock(warningLock);
    err << "warning: " << message << '\n';
  };
  platform::LocalRemoteConfig remoteConfig(AssetPaths::Root() / "remote-config.json",
                                           [&err, &warningLock](const std::string& problem) {
                                             const std::lock_guard lock(warningLock);
                                             err << "tandem: " << problem << '\n';
                                           });
  platform::SponsorBreakProvider::Settings breakSettings;
  if (cl.breakSeconds) breakSettings.length = platform::Seconds{*cl.breakSeconds};
  if (cl.breakLoadSeconds) breakSettings.loadTime = platform::Seconds{*cl.breakLoadSeconds};
  platform::SponsorBreakProvider sponsorBreaks(breakSettings);
  platform::ScriptedRewardedVideoProvider scriptedVideos;
  // A replay's own, made once it is read.
  std::optional<platform::SponsorBreakProvider> replayBreaks;
  // A scripted run, a replay or a screenshot is automation: like a headless run it keeps
  // its settings in memory unless --prefs names a file, so it never touches the player's
  // saved progress.
  const bool replaying = cl.replay.has_value();
  const bool automated = cl.script.has_value() || cl.screenshot.has_value() || replaying;
  // A player's run is kept to be played again (a designer's --watch run changes its level
  // as it goes, which a replay could not repeat).
  const bool recording = !automated && cl.recordReplays && !cl.watch;
  // Art and sounds made by earlier runs; for the same reason automation uses a cache only
  // where --cache puts one. Declared before the runtime: the sounds' worker threads,
  // which the runtime's scene load holds, write into it.
  std::optional<std::filesystem::path> cacheFolder;
  if (cl.cacheDir)
    cacheFolder = std::filesystem::path(*cl.cacheDir);
  else if (!cl.noCache && !automated)
    cacheFolder = platform::ContentCache::DefaultFolder();
  const auto cache = cacheFolder ? std::make_unique<platform::ContentCache>(*cacheFolder, warning)
                                 : std::make_unique<platform::ContentCache>();
  std::optional<FrameStatsFile> frameStats;
  std::string error;
  if (cl.frameStats) {
    frameStats = FrameStatsFile::Create(*cl.frameStats, error);
    if (!frameStats) {
      err << "tandem: " << error << '\n';
      return 2;
    }
  }
  platform::Runtime runtime(cl.WindowSeed());
  // After the runtime, which it reads, and before the window, which tells it of each frame.
  std::optional<ReplayRecorder> recorder;
  // The frame times a script lists (a replay's), from the moment it is read.
  std::optional<FrameTrack> scriptFrames;
  // The preferences file opens on another thread while the window opens, as the levels load.
  std::optional<std::filesystem::path> prefsFile;
  if (cl.prefs || !automated)
    prefsFile = cl.prefs ? std::filesystem::path(*cl.prefs) : platform::DefaultPreferencesPath();
  auto openingPrefs = platform::RunOnWorker([path = prefsFile] {
    std::optional<platform::SqlitePreferenceStore::OpenResult> opened;
    if (path) opened = platform::SqlitePreferenceStore::Open(*path);
    return opened;
  });

  platform::SdlApp app;
  platform::SdlApp::Options options;
  options.width = cl.width;
  options.height = cl.height;
  options.fullscreen = cl.fullscreen;
  options.artFolder = AssetPaths::Art().string();
  if (cl.font) options.fontPath = *cl.font;
  // A scripted run or a screenshot uses the headless clock, so game time matches.
  options.deterministic = automated;
  // Nor does it pause when a test display moves the focus away.
  options.followFocus = !automated || cl.followFocus;
  options.warnings = &err;
  options.diskCache = cache.get();
  // A replay brings its own input, focus and screen size, and the frame times it lists.
  options.gameInput = !replaying;
  if (recording) options.onFrameStart = [&recorder](platform::Seconds frameTime) {
    if (recorder) recorder->BeginFrame(frameTime);
  };
  options.frameTimes = [&scriptFrames](platform::Seconds measured) {
    return scriptFrames ? scriptFrames->Next() : measured;
  };
  // Opened hidden: most of opening is the driver's work on this thread, while the levels
  // load on another; the window shows once they are there.
  options.hidden = true;
  if (!app.Open(runtime, options, error)) {
    err << "tandem: " << error << '\n';
    return 2;
  }
  WindowContent made = prepared.get();
  err << made.messages;
  if (made.status != 0) return made.status;
  const GameContent& content = made.content;
  std::optional<InputScript>& script = made.script;
  const std::optional<InputScript::Replay> replay = script ? script->ReplayOf() : std::nullopt;
  if (replay) {
    // Where the recorded run started: the random draws it had, its screen and breaks.
    runtime.Rng().Seed(replay->seed);
    runtime.Display().SetSize(replay->width, replay->height);
    app.ResizeWindow(replay->width, replay->height);
    replayBreaks.emplace(ReplayStart::BreakSettings(*replay));
  }
  if (script && !script->Frames().empty()) scriptFrames.emplace(script->Frames(), HeadlessRunner::kFrameTime);
  if (auto opened = openingPrefs.get()) {
    if (opened->message) err << "tandem: " << *opened->message << '\n';
    // Nothing is made beside a file that is not ours: its analytics stay in memory.
    if (!opened->persistent) prefsFile.reset();
    // --level is a designer's shortcut: it starts from the player's progress but must not
    // move it (a win would raise BestLevel), so it plays on a copy.
    if (cl.level && !cl.prefs) {
      opened->store = CopyToMemory(*opened->store);
      prefsFile.reset();  // so its analytics stay in memory too
    }
    runtime.SetPreferenceStore(std::move(opened->store));
  }
  if (replay) ReplayStart::ApplyPrefs(*script, runtime.Prefs());
  OptionsApplier::Preset(runtime.Prefs(), cl.speed ? cl.speed : script ? script->AssistSpeed() : std::nullopt, cl.textSize);
  // Written by a thread of its own, so that the frame thread only queues its lines; made
  // once the window is open.
  analytics = LocalAnalyticsChoice::Make(cl.analytics, runtime.Prefs(), prefsFile,
                                         platform::LocalAnalyticsClient::Writer::Thread, warning);
  runtime.App().SetUrlHandler([&opener](const std::string& url) { opener.Start("xdg-open", {url}); });
  app.Display().Show();

  // Automation plays scripted videos, so that its runs repeat; a player gets sponsor breaks.
  // A replay gets the sponsor breaks its player had.
  platform::RewardedVideoProvider& videos =
      replayBreaks ? *replayBreaks
      : automated  ? static_cast<platform::RewardedVideoProvider&>(scriptedVideos)
                   : sponsorBreaks;
  GameScenes::Register(runtime, content, GameServices{*analytics, remoteConfig, videos});
  // Without a sound output the named placeholders stay, as in a headless run. A replay
  // loads as its run did: with the sound-making step, or without.
  if (replay ? replay->sounds : app.PlaysSound()) {
    if (app.PlaysSound())
      SoundPreparation::Register(runtime, LoadingManager::kGameScene, *cache);
    else
      runtime.Scenes().AddPreparation(LoadingManager::kGameScene, [] {});
  }
  if (recording) {
    ReplayRecorder::Start start;
    start.folder = ReplayFolder::Beside(cl.prefs ? std::filesystem::path(*cl.prefs) : platform::DefaultPreferencesPath());
    start.version = TANDEM_VERSION;
    start.level = cl.level;
    start.breaks = breakSettings;
    start.sounds = app.PlaysSound();
    recorder.emplace(runtime, start, err);
    app.Input().SetListener(&*recorder);
  }
  runtime.Scenes().LoadScene(0);

  // Without --level the game starts as for a player, at the loading and home screens; a
  // script then drives it from its first frame.
  const bool levelRun = cl.level.has_value();
  // A whole-game script ends at its time limit, as headless.
  const platform::Seconds scriptLimit =
      cl.secondsGiven ? platform::Seconds{cl.seconds} : (script ? script->GameLimit() : InputScript::kDefaultGameLimit);
  std::optional<ScriptPlayer> player;
  if (!levelRun && script) player.emplace(runtime, std::move(*script), cl.script || replaying ? &out : nullptr);
  // A script means automation, which plays the scripted videos; a replay, its breaks.
  if (player) {
    player->SetVideos(replaying ? nullptr : &scriptedVideos);
    player->SetBindings(&app.Input().Bindings());
    if (replaying) player->OnResize([&app](int width, int height) { app.ResizeWindow(width, height); });
  }
  LevelSession session(runtime);
  WindowControls controls(runtime, app.Input().Bindings());
  // A designer's --watch: the level, and its script, again after each good save.
  std::optional<LevelWatch> watch;
  if (made.watched) watch.emplace(runtime, *made.watched, *cl.level, script, out, err);
  bool shot = false;
  bool reported = false;
  int status = 0;
  const platform::Seconds frame = HeadlessRunner::kFrameTime;  // the scripts' clock step
  auto nextFrame = [&] { return scriptFrames ? scriptFrames->Peek() : frame; };
  // The picture, and where it put the door, the characters and the buttons.
  const LayoutReport::TextMeasure measure{app.Text(), app.Art(), &app.Gui()};
  auto saveShot = [&] {
    shot = true;
    if (!app.SaveScreenshot(runtime, *cl.screenshot, error) ||
        (cl.reportLayout && !LayoutReport::Write(runtime, *cl.reportLayout, error, &measure))) {
      err << "tandem: " << error << '\n';
      status = 2;
    }
  };
  if (player) player->BeforeFrame(runtime.Time().Now() + nextFrame());
  const auto afterFrame = [&]() {
    opener.Reap();
    // The frame just shown, before anything below builds a level for the next one.
    if (frameStats)
      frameStats->Row(runtime.LastFrameBudget(), Manager::instance != nullptr ? Manager::instance->BuiltLevel() : 0);
    controls.AfterFrame();
    if (recorder) recorder->AfterFrame();
    if (player) {
      player->AfterFrame();
      // What the recorded window did here: a --level run builds its level at once.
      if (replay && replay->level && !session.Built() && session.GameSceneReady()) session.BuildLevel(*replay->level);
      if (player->Failed()) {
        err << "tandem: " << player->Failure() << '\n';
        status = 1;
        return false;
      }
      if (cl.screenshot && !shot && player->Elapsed() + platform::kTimeEpsilon >= platform::Seconds{cl.screenshotAt}) {
        saveShot();
        return false;
      }
      if (player->Done() && (!scriptFrames || scriptFrames->Done()) && !cl.screenshot) {
        out << HeadlessRunner::FormatSeconds(player->Elapsed()) << " s: script done\n";
        return false;
      }
      if (player->Elapsed() + platform::kTimeEpsilon >= scriptLimit) {
        err << "tandem: the time limit of " << HeadlessRunner::FormatSeconds(scriptLimit) << " s ran out\n";
        status = 1;
        return false;
      }
      player->BeforeFrame(runtime.Time().Now() + nextFrame());
      return true;
    }
    if (!levelRun) {
      if (cl.screenshot && !shot && runtime.Time().Now() + platform::kTimeEpsilon >= platform::Seconds{cl.screenshotAt}) {
        saveShot();
        return false;
      }
      return true;
    }
    if (!session.Built()) {
      if (!(options.deterministic ? session.ReadyToBuild() : session.GameSceneReady())) return true;
      session.BuildLevel(*cl.level);
      if (script) session.SetScript(std::move(*script));
      if (cl.script) out << "0.00 s: level " << *cl.level << " built\n";
      if (const int speed = GameController::instance->Options().assistSpeed; cl.script && speed != PlayerOptions{}.assistSpeed)
        out << "0.00 s: assist speed " << PlayerOptions::Percent(speed) << '\n';
      session.PostDueEvents(runtime.Time().Now() + frame);
      return true;
    }
    if (watch && watch->AfterFrame(session, options.deterministic)) {
      reported = false;
      return true;
    }
    for (const auto& note : session.Poll())
      if (cl.script) out << HeadlessRunner::FormatSeconds(note.at) << " s: " << note.text << '\n';
    if (cl.script && !reported && session.CurrentOutcome() != LevelSession::Outcome::Playing) {
      reported = true;
      HeadlessRunner::Result result{session.CurrentOutcome(), session.OutcomeAt(), std::nullopt};
      out << HeadlessRunner::Describe(result, session.Level()) << '\n';
    }
    if (cl.screenshot && !shot && session.Elapsed() + platform::kTimeEpsilon >= platform::Seconds{cl.screenshotAt}) {
      saveShot();
      return false;
    }
    // The next frame's script events go to its input step.
    session.PostDueEvents(runtime.Time().Now() + frame);
    return true;
  };
  const auto finish = [&] {
    app.Input().SetListener(nullptr);
    runtime.NotifyQuit();
    runtime.Prefs().Checkpoint();
    if (const auto unsaved = runtime.Prefs().SaveBeforeQuit()) {
      // The player must see it before the window goes: the notice, still, over the last frame.
      err << "tandem: progress not saved: " << *unsaved << '\n';
      if (SavingNotice* notice = runtime.FindComponent<SavingNotice>()) {
        notice->ShowAtOnce();
        app.Hold(runtime, kUnsavedNoticeAtQuit, [notice](platform::ImmediateGui& gui) { notice->OnGui(gui); });
      }
      if (status == 0) status = 1;
    }
    if (recorder) recorder->Finish();
    return status;
  };
#ifdef __EMSCRIPTEN__
  platform::BrowserPage::Run(app, runtime, options.followFocus, afterFrame, finish);
#else
  app.Run(runtime, afterFrame);
  return finish();
#endif
}

}  // namespace tandem
