/*
 * Plays a parsed script on a running game by turning due steps into button presses, control
 * actions, window changes and video commands. The caller puts BeforeFrame and AfterFrame around a
 * frame: the first hands out the steps due by its end and stops at a wait, the second advances the
 * script clock, reports what happened and settles that wait. Both share next_, pending_ and
 * segmentStart_, as a step's time counts from the last wait met. The first failure is kept and
 * ends the play.
 */
#include "app/scripts/ScriptPlayer.h"

#include <optional>
#include <ostream>

#include "app/runners/HeadlessRunner.h"
#include "app/scripts/ScriptTargets.h"
#include "level/Manager.h"
#include "platform/scene/Application.h"
#include "platform/ui/Button.h"
#include "platform/scene/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputBindings.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Screen.h"
#include "platform/headless/ScriptedRewardedVideoProvider.h"
#include "platform/sdl/CanvasLayout.h"
#include "platform/sdl/SdlInput.h"
#include "progress/GameController.h"
#include "screens/TransitionUI.h"

namespace tandem {
namespace {

using platform::Seconds;

// False also when there is no overlay at all, so a game without one is not held up in its waits
// and screen reports.
bool OverlayRunning() {
  const TransitionUI* overlay = TransitionUI::instance.Maybe();
  return overlay != nullptr && overlay->IsRunning();
}

/// "Panel/Button" of an object under a canvas.
std::string PathOf(const platform::GameObject& object) {
  const platform::GameObject* parent = object.Parent();
  // The canvas has no parent and is dropped: Play under Home under the canvas gives "Home/Play".
  if (parent == nullptr || parent->Parent() == nullptr) return object.Name();
  return PathOf(*parent) + "/" + object.Name();
}

/// What a finger aimed at the middle of `button` would press: the topmost shown,
/// interactable button drawn there (a popup's dimmer, another popup's button), or null
/// when the button is not drawn on the screen at all.
const platform::Button* UnderFinger(platform::Runtime& runtime, const platform::Button& button) {
  const platform::Screen& screen = runtime.Display();
  const platform::CanvasLayout layout = platform::CanvasLayout::Build(runtime, screen.Width(), screen.Height());
  const platform::CanvasLayout::Element* own = layout.Find(button.gameObject());
  if (own == nullptr) return nullptr;
  const float x = own->rect.x + own->rect.width * 0.5f;
  const float y = own->rect.y + own->rect.height * 0.5f;
  // The far edges lie outside: on a screen 800 wide, a middle at 799.5 counts and one at 800 does
  // not.
  if (x < 0.0f || y < 0.0f || x >= static_cast<float>(screen.Width()) || y >= static_cast<float>(screen.Height()))
    return nullptr;  // a page slid away
  const auto& elements = layout.Elements();
  // Later elements are drawn on top, so the walk goes from the end. Labels, plain pictures and
  // buttons that take no pointer do not stop it.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    const platform::ScreenRect& r = it->rect;
    if (x < r.x || x >= r.x + r.width || y < r.y || y >= r.y + r.height) continue;
    const auto* found = it->object->GetComponent<platform::Button>();
    if (found != nullptr && found->AcceptsPointer()) return found;
  }
  return nullptr;
}

}  // namespace

// No pause has been counted yet, so the game time read here is script time as well. startedAt_ is
// declared before segmentStart_ and must stay so, since members are set in that order and the
// second copies the first.
ScriptPlayer::ScriptPlayer(platform::Runtime& runtime, InputScript script, std::ostream* log)
    : runtime_(runtime),
      script_(std::move(script)),
      log_(log),
      startedAt_(runtime.Time().Now()),
      segmentStart_(startedAt_),
      level_(runtime),
      screens_(runtime) {
  lenient_ = script_.ReplayOf().has_value();
}

Seconds ScriptPlayer::Now() const { return clock_.At(runtime_.Time().Now()); }

Seconds ScriptPlayer::Elapsed() const { return Now() - startedAt_; }

void ScriptPlayer::Report(const std::string& text) {
  if (log_ == nullptr) return;
  // A printed win is a promise that it is saved: the line must not wait in a buffer.
  *log_ << HeadlessRunner::FormatSeconds(Elapsed()) << " s: " << text << std::endl;
}

void ScriptPlayer::Fail(const std::string& text) {
  // What fails after the first failure is often its result, so it neither replaces the text nor
  // reaches the log.
  if (!failure_.empty()) return;
  failure_ = text;
  Report("FAILED: " + text);
}

void ScriptPlayer::BeforeFrame(Seconds gameFrameEnd) {
  // Must come before the loop: the search for the line that ends the video starts at next_, and
  // the loop may move next_ past it.
  PlanVideoLength();
  // Step times are script time, so the pauses counted so far are added to the frame's end.
  const Seconds frameEnd = clock_.At(gameFrameEnd);
  const auto& steps = script_.Steps();
  while (!Failed() && next_ < steps.size()) {
    const InputScript::Step& step = steps[next_];
    if (InputScript::IsWait(step)) {
      // A wait begins once everything before it has been played.
      if (waitingSince_ < 0.0 && pending_ == 0) waitingSince_ = Now().Value();
      // Steps behind a wait are timed from the moment it is met, so none of them can be judged due
      // yet.
      return;
    }
    // With a segment begun at 3.00, a step at 0.50 goes to the first frame that ends at 3.50 or
    // later; the epsilon forgives rounding.
    if (segmentStart_ + step.time > frameEnd + platform::kTimeEpsilon) return;
    ++next_;
    if (step.kind == InputScript::Step::Kind::Focus || step.kind == InputScript::Step::Kind::Resize ||
        step.kind == InputScript::Step::Kind::Close) {
      // Focus and size take effect here, before the frame runs; a close posts itself to the input
      // step.
      PlayWindow(step);
      continue;
    }
    // Until the posted step has run, no wait begins or is settled and Done() stays false.
    ++pending_;
    // The step is captured by value but the player by pointer, so the player must outlive the
    // input it has posted.
    runtime_.PostInput([this, step] {
      --pending_;
      Play(step);
    });
  }
}

void ScriptPlayer::PlayVideo(const InputScript::Step& step) {
  const std::string what = std::string("video ") + VideoScript::Name(step.video);
  if (videos_ == nullptr) {
    Fail(step.where + ": " + what + ": this run has no scripted videos");
    return;
  }
  // Ready and not-ready work at any time; the other commands come back false when no video is
  // showing.
  if (!VideoScript::Play(step.video, *videos_)) Fail(step.where + ": " + what + " while no video is showing");
}

void ScriptPlayer::PlayWindow(const InputScript::Step& step) {
  if (step.kind == InputScript::Step::Kind::Focus) {
    runtime_.App().SetFocused(step.focused);
    return;
  }
  if (step.kind == InputScript::Step::Kind::Close) {
    // In the frame's input step, where the window's own close arrives.
    runtime_.PostInput([this] { runtime_.App().RequestQuit(); });
    return;
  }
  runtime_.Display().SetSize(step.width, step.height);
  if (resized_) resized_(step.width, step.height);
}

// An axis line goes straight to the inputs and needs no bindings. The rest run through bindings_:
// keys and controller buttons by name in the first branch, hover lines in the second.
void ScriptPlayer::PlayControl(const InputScript::Step& step) {
  using Kind = InputScript::Step::Kind;
  if (step.kind == Kind::Axis) {
    runtime_.Inputs().SetAxisRaw(step.target, step.value);
    return;
  }
  if (bindings_ == nullptr) {
    Fail(step.where + ": this run has no window controls for " + step.target);
    return;
  }
  // Run as the window runs them, in the frame's input step; their on-screen buttons are
  // pressed by lines of their own, or by a key-down line.
  const bool keys = step.kind == Kind::Key || step.kind == Kind::KeyDown || step.kind == Kind::KeyUp;
  const bool pads = step.kind == Kind::Pad || step.kind == Kind::PadDown || step.kind == Kind::PadUp;
  if (keys || pads) {
    const std::string_view prefix = kShiftPrefix;
    // Searching backwards from 0 tests the start alone: "shift Tab" becomes Tab with shifted set,
    // while "Tab" stays whole.
    const bool shifted = keys && step.target.rfind(prefix, 0) == 0;
    const std::string name = shifted ? step.target.substr(prefix.size()) : step.target;
    // Flick names are tried before controller-button names, and for plain pad lines only. The test
    // with != lets the four straight directions through and leaves out the centre and the
    // diagonals.
    if (step.kind == Kind::Pad)
      for (const int dx : {-1, 0, 1})
        for (const int dy : {-1, 0, 1})
          if ((dx == 0) != (dy == 0) && name == FlickName(dx, dy)) {
            for (const auto& action : bindings_->FlickActions()) action(dx, dy);
            return;
          }
    // The two lookups mark an unknown name differently, 0 for a key and -1 for a controller
    // button, so 0 is a usable controller button.
    const auto key = keys ? platform::SdlInput::KeyFromName(name) : 0;
    const auto pad = pads ? platform::SdlInput::ControllerButtonFromName(name) : -1;
    if (keys && key == 0) {
      Fail(step.where + ": unknown key '" + name + "'");
      return;
    }
    if (pads && pad < 0) {
      Fail(step.where + ": unknown controller button '" + name + "' (such as a, b, back, dpleft)");
      return;
    }
    // The prefix keeps a key and a controller button of the same name apart. Shift is not part of
    // it, so "shift J" pressed down is let go by a plain J.
    const std::string held = (keys ? "key " : "pad ") + name;
    if (step.kind == Kind::KeyUp || step.kind == Kind::PadUp) {
      // The button it pressed, whatever the key does now.
      const auto found = heldButtons_.find(held);
      // No entry means that the down line pressed no button, so there is nothing to let go.
      if (found == heldButtons_.end()) return;
      // The button is found again by name, not by a kept pointer: if it has gone since, the lookup
      // gives null and the entry is still dropped.
      if (platform::Button* button = ScriptTargets::FindButton(runtime_, found->second)) button->PointerUp(true);
      heldButtons_.erase(found);
      return;
    }
    // Runs for a plain press and for a down line alike; up lines have returned above.
    for (const auto& action : keys ? bindings_->KeyActions(key, shifted) : bindings_->ControllerActions(pad)) action();
    if (step.kind == Kind::KeyDown || step.kind == Kind::PadDown) {
      platform::Button* button = keys ? bindings_->KeyButton(key) : bindings_->ControllerButtonBinding(pad);
      // A second down line without an up between them runs the actions again but does not press
      // the held button twice.
      if (button == nullptr || heldButtons_.contains(held)) return;
      const std::string buttonName = ScriptTargets::NameOf(runtime_, *button);
      // A button without a script name could not be found again by the up line, so it is not
      // pressed at all.
      if (buttonName.empty()) return;
      heldButtons_[held] = buttonName;
      button->PointerDown();
    }
  } else {
    // Hover actions get null for "none" and also for a name that is not found.
    platform::Button* under = step.target == "none" ? nullptr : ScriptTargets::FindButton(runtime_, step.target);
    for (const auto& action : bindings_->HoverActions()) action(under);
  }
}

const char* ScriptPlayer::FlickName(int dx, int dy) {
  // The horizontal part decides first, so (-1, 1) would read flick-left; PlayControl asks for
  // straight directions only.
  if (dx < 0) return "flick-left";
  if (dx > 0) return "flick-right";
  return dy < 0 ? "flick-up" : "flick-down";
}

void ScriptPlayer::Play(const InputScript::Step& step) {
  // Steps posted for the same frame still arrive after one of them has failed, and are dropped
  // here.
  if (Failed()) return;
  using Kind = InputScript::Step::Kind;
  if (step.kind == Kind::Video) {
    PlayVideo(step);
    return;
  }
  if (step.kind == Kind::Key || step.kind == Kind::Pad || step.kind == Kind::Hover || step.kind == Kind::Axis ||
      step.kind == Kind::KeyDown || step.kind == Kind::KeyUp || step.kind == Kind::PadDown || step.kind == Kind::PadUp) {
    PlayControl(step);
    return;
  }
  platform::Button* button = ScriptTargets::FindButton(runtime_, step.target);
  const bool pressable = button != nullptr && button->AcceptsPointer();
  const std::string what = step.target + " " + InputScript::ActionName(step.action);
  // Releases are left out because they go to the button even when it no longer takes the pointer.
  if (lenient_ && !pressable && step.action != InputScript::Action::Release &&
      step.action != InputScript::Action::ReleaseOutside) {
    // The window's input hands a press to a button that has gone meanwhile; the button
    // ignores it.
    if (button != nullptr) button->PointerDown();
    return;
  }
  // A player's finger meets whatever is drawn over the button first. A replay's presses
  // were hit-tested by the window already: they landed where they landed.
  const platform::Button* under = pressable && !lenient_ ? UnderFinger(runtime_, *button) : button;
  // In a replay `under` is the button itself, so this equals pressable; otherwise a covered or
  // off-screen button fails it.
  const bool reachable = pressable && under == button;
  switch (step.action) {
    case InputScript::Action::TapIfShown:
      // An optional tap passes over a hidden or covered button without failing the script.
      if (!reachable) return;
      button->PointerDown();
      button->PointerUp(true);
      return;
    case InputScript::Action::Release:
    case InputScript::Action::ReleaseOutside:
      // Letting go of a button that has gone (the level ended under the finger) is harmless.
      if (button != nullptr) button->PointerUp(step.action == InputScript::Action::Release);
      return;
    case InputScript::Action::Press:
    case InputScript::Action::Tap:
      // Tested before reachable, so the message tells a button that cannot be pressed from one
      // that is covered or off the screen.
      if (!pressable) {
        Fail(step.where + ": " + what + ": the button is not shown or cannot be pressed now (open: " +
             screens_.OpenScreens() + ")");
        return;
      }
      if (!reachable) {
        Fail(step.where + ": " + what + ": " +
             (under != nullptr ? PathOf(under->gameObject()) + " is drawn over it"
                               : std::string("it is not on the screen")) +
             ", so a finger could not press it (open: " + screens_.OpenScreens() + ")");
        return;
      }
      button->PointerDown();
      // Both halves of a tap fall in the same input step, with no game time between them.
      if (step.action == InputScript::Action::Tap) button->PointerUp(true);
      return;
  }
}

// Nothing counts as met while the overlay runs, even if the level or screen is already there. A
// built wait compares with the level standing now, so one built earlier and since replaced does
// not meet it.
bool ScriptPlayer::WaitMet(const InputScript::Step& step) {
  if (OverlayRunning()) return false;
  if (step.kind == InputScript::Step::Kind::WaitBuilt) {
    const Manager* manager = Manager::instance.Maybe();
    return manager != nullptr && manager->BuiltLevel() == step.level;
  }
  return screens_.OpenScreen(step.target) != nullptr;
}

void ScriptPlayer::NoteEvents() {
  const Manager* manager = Manager::instance.Maybe();
  // The count is compared, not the level number, so building the same level again is reported too.
  if (manager != nullptr && manager->BuildCount() != buildsSeen_) {
    buildsSeen_ = manager->BuildCount();
    level_.Observe(manager->BuiltLevel());
    Report("built level " + std::to_string(level_.Level()));
  }
  // Comes before Poll, so a level that has been taken down is no longer observed when the notes
  // are read.
  if (level_.Built() && (manager == nullptr || manager->BuiltLevel() == 0)) level_.StopObserving();
  // The two texts compared here must match the session's notes letter for letter; any other note
  // is reported as it stands.
  for (const auto& note : level_.Poll()) {
    if (note.text == "result panel opened")
      Report("won level " + std::to_string(level_.Level()) + " at " + HeadlessRunner::FormatSeconds(note.at) + " s");
    else if (note.text == "lost panel opened")
      Report("lost level " + std::to_string(level_.Level()) + " at " + HeadlessRunner::FormatSeconds(note.at) + " s");
    else
      Report(note.text);
  }
  // The game clock's speed is part of what a run did: a run at another one says so.
  if (const GameController* progress = GameController::instance.Maybe();
      progress != nullptr && progress->Options().assistSpeed != speedShown_) {
    // Remembered so that a speed is reported once per change; a run that stays at 100 prints
    // nothing.
    speedShown_ = progress->Options().assistSpeed;
    Report("assist speed " + PlayerOptions::Percent(speedShown_));
  }
  // Screens count as open once the overlay has shown them.
  if (OverlayRunning()) return;
  // Built afresh on each pass, so a screen that closed and opens again is reported again.
  std::string open;
  for (const std::string_view screen : ScriptTargets::Screens()) {
    if (screens_.OpenScreen(screen) == nullptr) continue;
    const std::string name(screen);
    open += "[" + name + "]";
    // The brackets stop a partial match: "[home]" is not found in "[homepage]".
    if (screensOpen_.find("[" + name + "]") == std::string::npos) Report("screen " + name);
  }
  screensOpen_ = open;
}

void ScriptPlayer::PlanVideoLength() {
  if (videos_ == nullptr) return;
  const auto playback = videos_->Showing();
  if (!playback) return;
  std::optional<Seconds> length;
  // The first video line of this segment ends the video; a wait before it leaves its time open.
  const auto& steps = script_.Steps();
  for (std::size_t i = next_; i < steps.size() && !InputScript::IsWait(steps[i]); ++i) {
    if (steps[i].kind != InputScript::Step::Kind::Video) continue;
    // Turns script time into the video's own time: with 4 s shown, a segment begun at 10, the line
    // at 20 and now at 14, the length is 4 + (10 + 20 - 14) = 20 s.
    if (steps[i].video == VideoScript::Command::Earn) length = playback->elapsed + (segmentStart_ + steps[i].time - Now());
    // If another video command comes first, the length stays empty, even with an earn line after
    // it.
    break;
  }
  // Passed on even when empty, so the provider also hears that no end is known.
  videos_->PlanLength(length);
}

void ScriptPlayer::AfterFrame() {
  // The clock goes first, because the reports and waits below read Now(), which must include this
  // frame's pause.
  clock_.AfterFrame(runtime_.Time());
  NoteEvents();
  if (runtime_.App().QuitRequested() && !quit_) {
    // The game closes here, as the window would: what the script has left goes unplayed.
    quit_ = true;
    Report("quit");
    // A recorded run that quit by a button also noted that its window then closed.
    while (next_ < script_.Steps().size() && script_.Steps()[next_].kind == InputScript::Step::Kind::Close) ++next_;
    if (next_ < script_.Steps().size()) Fail(script_.Steps()[next_].where + ": the game was quit before this line");
    return;
  }
  const auto& steps = script_.Steps();
  // Several waits in a row can be met in one frame; the loop stops at the first step that is not a
  // wait.
  while (!Failed() && next_ < steps.size() && InputScript::IsWait(steps[next_])) {
    const InputScript::Step& step = steps[next_];
    // The wait could otherwise be met by a screen that was open before the pending press took
    // effect.
    if (pending_ != 0) return;
    const Seconds now = Now();
    // BeforeFrame could not start the count while steps were pending, nor for a wait reached in
    // this loop.
    if (waitingSince_ < 0.0) waitingSince_ = now.Value();
    if (WaitMet(step)) {
      // A wait met at 12.40 makes a following step at 0.50 due at 12.90.
      segmentStart_ = now;
      waitingSince_ = -1.0;
      ++next_;
      continue;
    }
    // Checked after WaitMet, so a condition that comes true in the last frame still counts. A wait
    // begun at 10 with a timeout of 5 fails in the first frame at 15 or later.
    if (now.Value() - waitingSince_ + platform::kTimeEpsilon.Value() >= step.timeout.Value()) {
      const std::string what = step.kind == InputScript::Step::Kind::WaitBuilt
                                   ? "wait built " + std::to_string(step.level)
                                   : "wait screen " + step.target;
      const Manager* manager = Manager::instance.Maybe();
      const int built = manager != nullptr ? manager->BuiltLevel() : 0;
      Fail(step.where + ": " + what + " timed out after " + HeadlessRunner::FormatSeconds(step.timeout) +
           " s (open: " + screens_.OpenScreens() +
           (built > 0 ? "; level " + std::to_string(built) + " built" : "; no level built") +
           (OverlayRunning() ? "; the overlay is running" : "") + ")");
    }
    return;
  }
}

}  // namespace tandem
