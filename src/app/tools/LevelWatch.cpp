/*
 * Reloads a running level when its map file is saved, and keeps the old level playing when the
 * save is bad. AfterFrame polls the file's stamp; once a change has settled, Poll checks and reads
 * the map, and Take either puts the new template into the Manager or shows the problems in a
 * notice. Storing and rebuilding are separate steps: Take sets rebuildDue_, and the level is built
 * on a frame when the driver is ready, which may be a later one. AfterFrame must therefore keep
 * being called until then.
 */
#include "app/tools/LevelWatch.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <ostream>
#include <sstream>

#include "app/ContentLoader.h"
#include "app/runners/HeadlessRunner.h"
#include "app/runners/LevelDriver.h"
#include "level/Manager.h"
#include "levelfile/LevelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/PrintableText.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Screen.h"

namespace tandem {
namespace {

// Widens the seconds to 64 bits before multiplying, as the product would overflow 32; 1.5 s gives
// 1500000000.
std::int64_t Nanoseconds(const timespec& t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

}  // namespace

LevelFileWatch::LevelFileWatch(std::filesystem::path file, int level)
    : file_(std::move(file)), level_(level), taken_(Look()) {}

LevelFileWatch::Stamp LevelFileWatch::Look() const {
  struct stat info {};
  // A file that cannot be looked at gets the default stamp, so its disappearance counts as a
  // change too.
  if (::stat(file_.c_str(), &info) != 0) return {};
  // The inode tells apart a new file put in place of the old one, even where time and size match.
  return {true, Nanoseconds(info.st_mtim), static_cast<std::uintmax_t>(info.st_size),
          static_cast<std::uint64_t>(info.st_ino)};
}

std::optional<LevelFileWatch::Change> LevelFileWatch::Poll(Clock::time_point now) {
  if (now < nextPoll_) return std::nullopt;
  nextPoll_ = now + kPollInterval;
  const Stamp seen = Look();
  // The first differing look just notes the stamp; reading waits for an equal look at a later
  // poll. With polls at 0, 50 and 100 ms, a file that changes again before the second is read at
  // the third.
  if (!changed_) {
    if (seen != taken_) changed_ = seen;
    return std::nullopt;
  }
  if (seen != *changed_) {
    // Still being written: wait until it holds still for a poll.
    changed_ = seen;
    return std::nullopt;
  }
  // Uses the stamp from before the check, so a save made during it still differs from taken_ and
  // is noticed. A bad map is likewise not checked again until its stamp changes.
  taken_ = seen;
  changed_.reset();
  Change change;
  change.savedAt = seen.modified;
  std::ostringstream checked;
  const bool good = LevelCheck::Run({file_}, checked) == LevelCheck::kAllGood;
  std::istringstream lines(checked.str());
  for (std::string line; std::getline(lines, line);) change.checked.push_back(line);
  if (good) {
    std::vector<std::string> problems;
    change.level = ContentLoader::ReadLevel(file_, level_, problems);
    // Changed again between the check and the read: that change comes in the next poll.
    if (!change.level) change.checked = problems;
  }
  return change;
}

std::vector<std::string> LevelFileNotice::Text() const {
  if (lines_.empty()) return {};
  std::vector<std::string> text = {"Not reloaded, so the last good version plays on:"};
  // Six problems give the heading, four lines and "... and 2 more".
  for (std::size_t i = 0; i < lines_.size() && i < kMaxLines; ++i) text.push_back(platform::Printable(lines_[i]));
  if (lines_.size() > kMaxLines) text.push_back("... and " + std::to_string(lines_.size() - kMaxLines) + " more");
  return text;
}

void LevelFileNotice::OnGui(platform::ImmediateGui& gui) {
  const auto text = Text();
  if (text.empty()) return;
  const float w = static_cast<float>(runtime().Display().Width());
  const float h = static_cast<float>(runtime().Display().Height());
  // On a screen 1000 pixels high the font is 32 pixels and the lines are 41.6 apart, starting at
  // 120.
  const float line = h * kTextHeight * 1.3f;
  platform::GuiStyle style;
  style.alignment = platform::TextAlignment::UpperLeft;
  style.fontSize = static_cast<int>(h * kTextHeight);
  platform::GuiStyle halo = style;
  halo.color = {1.0f, 1.0f, 1.0f, 0.9f};
  style.color = {0.7f, 0.05f, 0.05f, 1.0f};
  for (std::size_t i = 0; i < text.size(); ++i) {
    const float y = h * 0.12f + line * static_cast<float>(i);
    // A light copy just behind, so the words read over dark backgrounds too.
    gui.Label({w * 0.02f + 2.0f, y + 2.0f, w * 0.96f, line}, text[i], halo);
    gui.Label({w * 0.02f, y, w * 0.96f, line}, text[i], style);
  }
}

LevelWatch::LevelWatch(platform::Runtime& runtime, std::filesystem::path file, int level,
                       std::optional<InputScript> script, std::ostream& out, std::ostream& err)
    : runtime_(runtime), watch_(std::move(file), level), level_(level), script_(std::move(script)), out_(out),
      err_(err) {}

LevelFileNotice& LevelWatch::Notice() {
  // Made once the game scene is up, so that its load does not take the notice away.
  if (LevelFileNotice* notice = runtime_.FindComponent<LevelFileNotice>()) return *notice;
  return runtime_.CreateGameObject("LevelFileNotice").AddComponent<LevelFileNotice>();
}

void LevelWatch::Take(LevelFileWatch::Change change) {
  const std::string name = watch_.File().filename().string();
  // Leaves the template and rebuildDue_ alone, so an earlier good save still waiting for its
  // rebuild goes ahead.
  if (!change.level) {
    err_ << "tandem: " << name << " was not reloaded; still playing the last good version:\n";
    std::vector<std::string> problems;
    for (const auto& line : change.checked) {
      err_ << "  " << line << '\n';
      problems.push_back(line);
    }
    err_.flush();
    Notice().Show(std::move(problems));
    return;
  }
  for (const auto& line : change.checked)
    if (!line.starts_with("ok ")) err_ << line << '\n';
  // Level numbers start at 1, the list at 0. Two good saves before a rebuild leave the later
  // template and lead to one build.
  Manager::instance.Required().templateLevels[static_cast<std::size_t>(level_) - 1] = std::move(*change.level);
  Notice().Show({});
  rebuildDue_ = true;
  savedAt_ = change.savedAt;
}

bool LevelWatch::AfterFrame(LevelDriver& level, bool deterministic) {
  // A designer (or a check) reads the run's lines as they come.
  out_.flush();
  // Must come before the poll: Poll hands out a change once, and Take needs the Manager to store
  // it.
  if (Manager::instance.Maybe() == nullptr) return false;
  if (auto change = watch_.Poll(LevelFileWatch::Clock::now())) Take(std::move(*change));
  // A scripted run builds where the frames and the physics steps line up, as headless.
  if (!rebuildDue_ || !level.ReadyToBuild(deterministic)) return false;
  rebuildDue_ = false;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  char took[64];
  // Both times count from 1970; the difference includes settling and the wait for a frame to build
  // on.
  std::snprintf(took, sizeof took, " (%.2f s after it was saved)", static_cast<double>(Nanoseconds(now) - savedAt_) / 1e9);
  out_ << "reloaded " << watch_.File().filename().string() << took << '\n';
  level.Build(level_, script_);
  out_.flush();
  return true;
}

}  // namespace tandem
