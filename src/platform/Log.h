#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tandem::platform {

enum class LogLevel { Info, Warning, Error };

/// The diagnostic log. Game code writes its diagnostics here; the game switches it off
/// for a normal run, so nothing here is meant for the player. Messages for a person
/// (bad files, missing devices) are printed by the app, not through this log; the one
/// exception is Notice, for what game code itself must tell the person running the game
/// (stored progress that had to be corrected), which is never switched off.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  Log();
  [[nodiscard]] bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  /// Where enabled messages go; standard error by default.
  void SetSink(Sink sink) { sink_ = std::move(sink); }
  /// Where notices go; standard error by default, as "warning: ...".
  void SetNoticeSink(std::function<void(std::string_view)> sink) { noticeSink_ = std::move(sink); }

  void Info(std::string_view message) const { Write(LogLevel::Info, message); }
  void Warning(std::string_view message) const { Write(LogLevel::Warning, message); }
  void Error(std::string_view message) const { Write(LogLevel::Error, message); }
  /// For the person running the game, whether or not the log is on.
  void Notice(std::string_view message) const {
    if (noticeSink_) noticeSink_(message);
  }

 private:
  void Write(LogLevel level, std::string_view message) const {
    if (enabled_ && sink_) sink_(level, message);
  }
  bool enabled_ = true;
  Sink sink_;
  std::function<void(std::string_view)> noticeSink_;
};

}  // namespace tandem::platform
