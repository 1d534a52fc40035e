/*
 * Turns a live run into a script file: the constructor writes the starting state, then each frame
 * goes through BeginFrame, the listener calls for its input and AfterFrame, until Finish. Input
 * and event lines first flush the pending run of frames, so the file keeps the order in which
 * things happened. That run lives in a process-wide atomic, which the fatal-signal handler can
 * write out by itself. Once the file is closed or has failed, fd_ is -1 and nothing more is
 * recorded while the game goes on.
 */
#include "app/scripts/ReplayRecorder.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <ostream>

#include "app/runners/HeadlessRunner.h"
#include "app/scripts/Replays.h"
#include "app/scripts/ScriptTargets.h"
#include "app/scripts/ScriptPlayer.h"
#include "platform/scene/Application.h"
#include "platform/ui/Button.h"
#include "platform/scene/FrameTicks.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/PrintableText.h"
#include "platform/Random.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Screen.h"
#include "progress/GameplayVariables.h"

namespace tandem {
namespace {

/// Frames of one length in a row before they are written out; a minute at 60 a second.
constexpr std::uint32_t kMaxRun = 3600;

/// What the fatal-signal handler needs, readable without a lock: the replay's descriptor,
/// the frames not yet written, and the line that names the file. Process-wide because
/// signals are.
struct CrashState {
  // Doubles as the handler's switch: at 0 or above, the message is complete and may be read; at -1
  // the handler writes nothing.
  std::atomic<int> fd{-1};
  /// Ticks in the high half, count in the low.
  std::atomic<std::uint64_t> pendingFrames{0};
  char message[4096] = {};
  std::size_t messageLength = 0;
};
CrashState crash;
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<std::uint64_t>::is_always_lock_free,
              "a signal handler may only use lock-free atomics");

constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
struct sigaction previousActions[std::size(kFatalSignals)];
bool handlersInstalled = false;

// Both values share one word so that the handler never sees the ticks of one run with the count of
// another. A count of 0 means that nothing is pending.
std::uint64_t Pack(std::uint32_t ticks, std::uint32_t count) { return (std::uint64_t{ticks} << 32) | count; }

/// Writes "frames T*C\n" into `out` without the C library (a signal handler may not call
/// it); the length.
std::size_t FormatFrames(std::uint64_t packed, char* out) {
  const auto append = [](char* at, std::uint64_t value) {
    char digits[24];
    int n = 0;
    do {
      digits[n++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    for (int i = 0; i < n; ++i) at[i] = digits[n - 1 - i];
    return static_cast<std::size_t>(n);
  };
  std::size_t length = 0;
  for (const char c : std::string_view("frames ")) out[length++] = c;
  length += append(out + length, packed >> 32);
  const std::uint64_t count = packed & 0xffffffffu;
  // Three frames of 16 ticks give "frames 16*3", a single one "frames 16". The longest line is 7 +
  // 10 + 1 + 10 + 1 = 29 bytes, within the callers' 64.
  if (count > 1) {
    out[length++] = '*';
    length += append(out + length, count);
  }
  out[length++] = '\n';
  return length;
}

// Goes on after a short or interrupted write until all bytes are out. On false, part of the data
// may already be in the file.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t done = ::write(fd, data, size);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    data += done;
    size -= static_cast<std::size_t>(done);
  }
  return true;
}

void OnFatalSignal(int signal) {
  // The exchange lets one caller in: a second fatal signal, from another thread or from this
  // handler itself, finds -1 and goes straight to the previous action.
  const int fd = crash.fd.exchange(-1);
  if (fd >= 0) {
    const std::uint64_t pending = crash.pendingFrames.exchange(0);
    char frames[64];
    if ((pending & 0xffffffffu) != 0) WriteAll(fd, frames, FormatFrames(pending, frames));
    constexpr std::string_view kCrashed = "# the game crashed here\n";
    WriteAll(fd, kCrashed.data(), kCrashed.size());
    WriteAll(STDERR_FILENO, crash.message, crash.messageLength);
  }
  // On to what would have happened without us: the default action, or a sanitizer's report.
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
    if (kFatalSignals[i] == signal) sigaction(signal, &previousActions[i], nullptr);
  // The signal is blocked while its handler runs, so this one waits for the return and then meets
  // the action just put back.
  raise(signal);
}

void InstallCrashHandlers() {
  // A second installation would save OnFatalSignal as its own previous action, and the handler
  // would then raise its signal without end.
  if (handlersInstalled) return;
  handlersInstalled = true;
#ifndef __EMSCRIPTEN__  // a page has no signals: the browser reports its own crashes
  // A stack of its own, so that a run out of stack can still say where its replay is.
  static char alternateStack[1 << 16];
  stack_t stack{};
  stack.ss_sp = alternateStack;
  stack.ss_size = sizeof alternateStack;
  sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  action.sa_flags = SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) sigaction(kFatalSignals[i], &action, &previousActions[i]);
#endif
}

std::string LocalTime(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

}  // namespace

ReplayRecorder::ReplayRecorder(platform::Runtime& runtime, const Start& start, std::ostream& err)
    : runtime_(runtime), err_(err) {
  // Room for the new one among the kept.
  ReplayFolder::Prune(start.folder, ReplayFolder::kKept - 1, ReplayFolder::kMaxBytes);
  // Set before the file exists, so that Finish still prunes the folder when Create fails.
  path_ = start.folder / ReplayFolder::FileName(LocalTime("%Y%m%d-%H%M%S"), static_cast<long>(::getpid()));
  std::string error;
  fd_ = ReplayFiles::Create(path_, error);
  if (fd_ < 0) {
    err_ << "tandem: " << error << "; this run is not recorded\n";
    return;
  }
  observer_.emplace(runtime_, InputScript{}, &events_);
  focused_ = runtime_.App().Focused();
  width_ = runtime_.Display().Width();
  height_ = runtime_.Display().Height();
  WriteHeader(start);

  const std::string message = "tandem: the game crashed; this run's replay is " +
                              platform::Printable(path_.string()) +
                              " (tandem --replay FILE plays it again): please attach it to a bug report\n";
  crash.messageLength = std::min(message.size(), sizeof crash.message);
  std::memcpy(crash.message, message.data(), crash.messageLength);
  crash.pendingFrames.store(0);
  // Stored last, once the message is whole and old pending frames are cleared: from here the
  // handler may act. If WriteHeader had to stop, fd_ is already -1 and the handler stays off.
  crash.fd.store(fd_);
  InstallCrashHandlers();
}

ReplayRecorder::~ReplayRecorder() { Finish(); }

void ReplayRecorder::WriteHeader(const Start& start) {
  std::string text = "# A replay of a run of tandem " + start.version + ", recorded " +
                     LocalTime("%Y-%m-%d %H:%M:%S") + ".\n# `tandem --replay " + path_.filename().string() +
                     "` plays it again (--headless: without a window); attach it to a bug report.\n";
  text += "replay version " + start.version + "\n";
  text += "replay seed " + std::to_string(runtime_.Rng().State()) + "\n";
  text += "replay screen " + std::to_string(width_) + "x" + std::to_string(height_) + "\n";
  if (start.level) text += "replay level " + std::to_string(*start.level) + "\n";
  const platform::SponsorBreakProvider::Settings defaults;
  // Left out when equal to the defaults, since ReplayStart::BreakSettings starts from those.
  // Seventeen digits bring a double back exactly.
  if (start.breaks.length != defaults.length || start.breaks.loadTime != defaults.loadTime) {
    char line[96];
    std::snprintf(line, sizeof line, "replay sponsor-break %.17g %.17g\n", start.breaks.length.Value(),
                  start.breaks.loadTime.Value());
    text += line;
  }
  if (start.sounds) text += "replay sounds\n";
  const platform::PreferenceStore& prefs = runtime_.Prefs();
  // A key with no value gets no line, which ReplayStart::ApplyPrefs takes as a key to delete; both
  // walk the same list.
  for (const std::string_view key : GameplayVariables::all) {
    if (const auto number = prefs.GetInt(key)) {
      text += "pref " + std::string(key) + " " + std::to_string(*number) + "\n";
    } else if (const auto value = prefs.GetString(key)) {
      text += "pref " + std::string(key) + " " + InputScript::QuoteText(*value) + "\n";
    }
  }
  if (!focused_) text += FormatTime(platform::Seconds{0.0}) + " window unfocused\n";
  Write(text);
}

// 1.0078125 s is 1007812.5 microseconds, floored to 1007812 and written "1.007812"; the padding to
// six digits keeps the zeros after the point.
std::string ReplayRecorder::FormatTime(platform::Seconds t) {
  const auto micros = static_cast<long long>(std::floor(t.Value() * 1e6));
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%06lld", micros / 1'000'000, micros % 1'000'000);
  return text;
}

std::string ReplayRecorder::NameOf(const platform::Runtime& runtime, const platform::Button& button) {
  return ScriptTargets::NameOf(runtime, button);
}

// Frames of 16, 16 and 17 ticks build a pending 16*2; the third then writes "frames 16*2" and
// leaves 17*1 pending. A frame is pending before its input arrives, so the flush in Input puts it
// in the file ahead of that input.
void ReplayRecorder::BeginFrame(platform::Seconds frameTime) {
  if (!Recording()) return;
  const auto ticks = static_cast<std::uint32_t>(platform::FrameTicks::Of(frameTime));
  const std::uint64_t pending = crash.pendingFrames.load();
  const std::uint32_t count = static_cast<std::uint32_t>(pending & 0xffffffffu);
  if (count != 0 && (pending >> 32) == ticks && count < kMaxRun) {
    crash.pendingFrames.store(Pack(ticks, count + 1));
  } else {
    FlushFrames();
    crash.pendingFrames.store(Pack(ticks, 1));
  }
  frameEnd_ = observer_->Elapsed() + frameTime;
}

void ReplayRecorder::FlushFrames() {
  // Taking and clearing in one step keeps the handler from writing the same frames again.
  const std::uint64_t pending = crash.pendingFrames.exchange(0);
  if ((pending & 0xffffffffu) == 0) return;
  char line[64];
  Write(std::string(line, FormatFrames(pending, line)));
}

void ReplayRecorder::Input(const std::string& what) {
  if (!Recording()) return;
  FlushFrames();
  Write(FormatTime(frameEnd_) + " " + what + "\n");
}

void ReplayRecorder::ButtonDown(platform::Button& button) {
  const std::string name = NameOf(runtime_, button);
  if (!name.empty()) {
    Input(name + " press");
  } else if (Recording()) {
    // Nothing a script could press: the darkened surround of a popup, which takes the press.
    FlushFrames();
    Write("# " + FormatTime(frameEnd_) + ": a press on " + platform::Printable(button.gameObject().Name()) + "\n");
  }
}

void ReplayRecorder::ButtonUp(platform::Button& button, bool inside) {
  const std::string name = NameOf(runtime_, button);
  // The matching press was written only as a comment, so the script has nothing to release.
  if (name.empty()) return;
  Input(name + (inside ? " release" : " release-outside"));
}

void ReplayRecorder::KeyActions(platform::SdlInput::KeyCode key, bool shifted) {
  Input(std::string("key ") + (shifted ? ScriptPlayer::kShiftPrefix : "") + platform::SdlInput::KeyName(key));
}

void ReplayRecorder::StickFlick(int dx, int dy) {
  Input(std::string("pad ") + ScriptPlayer::FlickName(dx, dy));
}

void ReplayRecorder::ControllerActions(platform::SdlInput::ControllerButton controllerButton) {
  Input("pad " + platform::SdlInput::ControllerButtonName(controllerButton));
}

void ReplayRecorder::Hover(platform::Button* button) {
  // A button without a script name is none the focus could move to.
  const std::string name = button != nullptr ? NameOf(runtime_, *button) : "";
  Input("hover " + (name.empty() ? std::string("none") : name));
}

void ReplayRecorder::Axis(float value) {
  char text[32];
  // Nine significant digits bring a float back exactly: 0.1f is written 0.100000001.
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  Input(std::string("axis ") + platform::SdlInput::kHorizontalAxis + " " + text);
}

void ReplayRecorder::AfterFrame() {
  if (!Recording()) return;
  // As the frame had them: the window tells the game before the frame runs.
  const bool focused = runtime_.App().Focused();
  const int width = runtime_.Display().Width();
  const int height = runtime_.Display().Height();
  if (focused != focused_) {
    focused_ = focused;
    Input(std::string("window ") + (focused ? "focused" : "unfocused"));
  }
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    Input("window size " + std::to_string(width) + "x" + std::to_string(height));
  }
  // Closing the window (or a SIGTERM) ends the run: the replay ends it there too.
  if (runtime_.App().QuitRequested() && !closed_) {
    closed_ = true;
    Input("window close");
  }
  observer_->AfterFrame();
  if (events_.tellp() > 0) {
    FlushFrames();
    std::istringstream lines(events_.str());
    std::string comments;
    for (std::string line; std::getline(lines, line);) comments += "# " + line + "\n";
    Write(comments);
    // Emptying the stream brings tellp back to 0, so the next frame does not write these events
    // again.
    events_.str("");
  }
}

void ReplayRecorder::Finish() {
  if (path_.empty() || finished_) return;
  finished_ = true;
  if (Recording()) {
    FlushFrames();
    Write("# the run ended at " + HeadlessRunner::FormatSeconds(observer_->Elapsed()) + " s\n");
  }
  // Asked again because the writes above can reach the size limit or fail, and Stop has then
  // closed the file.
  if (Recording()) {
    // Withdrawn before the close, so that the handler cannot write to a number the system may give
    // to another file.
    crash.fd.store(-1);
    ::close(fd_);
    fd_ = -1;
  }
  // This run's file has grown since the constructor pruned, so older replays may have to give way
  // now.
  ReplayFolder::Prune(path_.parent_path(), ReplayFolder::kKept, ReplayFolder::kMaxBytes, path_);
}

void ReplayRecorder::Write(const std::string& text) {
  if (!Recording()) return;
  // The end of the file says where recording stopped; everything before it plays.
  constexpr std::uintmax_t kEndRoom = 200;
  // With kMaxBytes at 5,000,000, a text that would take the file past 4,999,800 is refused whole.
  // The handler's lines, at most 29 + 24 bytes, fit in the room left as well.
  if (written_ + text.size() + kEndRoom > ReplayFolder::kMaxBytes) {
    Stop("it reached the size a replay is kept to");
    return;
  }
  if (!WriteAll(fd_, text.data(), text.size())) {
    const std::string why = std::strerror(errno);
    err_ << "tandem: cannot write the replay " << platform::Printable(path_.string()) << ": " << why
         << "; the rest of this run is not recorded\n";
    Stop(why);
    return;
  }
  written_ += text.size();
}

void ReplayRecorder::Stop(const std::string& why) {
  const std::string note = "# recording stopped here: " + why + "\n";
  // Straight to WriteAll: through Write, a full or failing file would lead back into Stop.
  WriteAll(fd_, note.data(), note.size());
  crash.fd.store(-1);
  crash.pendingFrames.store(0);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace tandem
