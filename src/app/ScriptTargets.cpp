/*
 * Turns the names used in scripts into objects of the running scene. Two fixed tables hold the
 * screens and the buttons, and a button row names a panel and an object somewhere beneath it. A
 * button name is first expanded from its short form, then matched against the rows either exactly
 * or through a trailing '#' that stands for a number. IsScreen and IsButton consult only the
 * tables, while FindButton goes on to search the scene.
 */
#include "app/ScriptTargets.h"

#include <algorithm>
#include <cctype>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"

namespace tandem {
namespace {

struct ShortName {
  std::string_view shortName;
  std::string_view fullName;
};
constexpr ShortName kShortNames[] = {
    {"left", "ingame.left"}, {"right", "ingame.right"}, {"jump", "ingame.jump"}, {"push", "ingame.push"}};

/// The number `name` puts where `pattern` ends in '#', or "" when it does not match.
std::string NumberFor(std::string_view pattern, std::string_view name) {
  if (pattern.empty() || pattern.back() != '#') return "";
  const std::string_view stem = pattern.substr(0, pattern.size() - 1);
  // Demands at least one character after the stem, so digits.front() below has something to read.
  if (name.size() <= stem.size() || name.substr(0, stem.size()) != stem) return "";
  const std::string_view digits = name.substr(stem.size());
  // Accepts 1 to 999 without leading zeros, so each number has one spelling: "levels.12" gives
  // "12", while "levels.0", "levels.07" and "levels.1000" don't match. The cast is needed because
  // std::isdigit is undefined for negative char values.
  if (digits.size() > 3 || digits.front() == '0' ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return "";
  return std::string(digits);
}

// Treats an object that is still found but already destroyed as absent.
platform::GameObject* FindLive(const platform::Runtime& runtime, std::string_view name) {
  platform::GameObject* object = runtime.Find(name);
  return object != nullptr && !object->IsDestroyed() ? object : nullptr;
}

// Searches depth first in child order and doesn't test the root's own name. With duplicate names,
// a match nested under an earlier child wins over a later direct child.
platform::GameObject* FindDescendant(platform::GameObject& root, std::string_view name) {
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    platform::GameObject& child = root.Child(i);
    if (child.Name() == name) return &child;
    if (platform::GameObject* found = FindDescendant(child, name)) return found;
  }
  return nullptr;
}

}  // namespace

const std::vector<ScriptTargets::Screen>& ScriptTargets::Screens() {
  // Built on the first call and kept for the whole run, so callers may hold on to the reference.
  static const std::vector<Screen> screens = {
      {"loading", "LoadingCanvas"}, {"home", "HomePanel"}, {"ingame", "IngamePanel"},
      {"result", "EndGamePanel"},   {"lost", "LosePanel"},
      {"shop", "ShopPanel"},        {"reward", "RewardCharacterPanel"}, {"offer", "SpecialOfferPanel"},
      {"video", "VideoPanel"},
      {"levels", "LevelPanel"},
      {"settings", "SettingsPanel"}, {"credits", "CreditsPanel"}, {"rate", "RatePanel"},
      {"notice", "NoticePanel"},
      {"pause", "PausePanel"},
  };
  return screens;
}

// Object names such as "CloseButton" recur under several panels, so a row needs both panel and
// child. Where the name ends in '#', the child must too, because FindButton replaces the child's
// last character. Several names may lead to one object: "rate.3" and "rate.star3" both give
// "Star3". The second doesn't match "rate.#", since "star3" is not a number, and goes on to the
// next row.
const std::vector<ScriptTargets::ButtonName>& ScriptTargets::Buttons() {
  static const std::vector<ButtonName> buttons = {
      {"home.play", "HomePanel", "PlayButton"},
      {"home.levels", "HomePanel", "LevelsButton"},
      {"home.settings", "HomePanel", "SettingsButton"},
      {"home.shop", "HomePanel", "ShopButton"},
      {"ingame.left", "IngamePanel", "LeftButton"},
      {"ingame.right", "IngamePanel", "RightButton"},
      {"ingame.jump", "IngamePanel", "JumpButton"},
      {"ingame.push", "IngamePanel", "PushButton"},
      {"ingame.home", "IngamePanel", "HomeButton"},
      {"ingame.restart", "IngamePanel", "RestartButton"},
      {"ingame.skip", "IngamePanel", "SkipButton"},
      {"ingame.pause", "IngamePanel", "PauseButton"},
      {"result.home", "EndGamePanel", "HomeButton"},
      {"result.replay", "EndGamePanel", "ReplayButton"},
      {"result.next", "EndGamePanel", "NextButton"},
      {"lost.menu", "LosePanel", "MenuButton"},
      {"lost.restart", "LosePanel", "RestartButton"},
      {"shop.next", "ShopPanel", "RightButton"},
      {"shop.prev", "ShopPanel", "LeftButton"},
      {"shop.select", "ShopPanel", "UseButton"},
      {"shop.try", "ShopPanel", "TryButton"},
      {"shop.close", "ShopPanel", "CloseButton"},
      {"offer.watch", "SpecialOfferPanel", "WatchButton"},
      {"offer.close", "SpecialOfferPanel", "CloseButton"},
      {"reward.wear", "RewardCharacterPanel", "WearButton"},
      {"reward.nothanks", "RewardCharacterPanel", "NoThanksButton"},
      {"video.close", "VideoPanel", "CloseButton"},
      {"result.banner", "EndGamePanel", "BannerButton"},
      {"levels.next", "LevelPanel", "NextButton"},
      {"levels.prev", "LevelPanel", "PrevButton"},
      {"levels.back", "LevelPanel", "BackButton"},
      {"levels.#", "LevelPanel", "Level#"},
      {"settings.music", "SettingsPanel", "MusicButton"},
      {"settings.sound", "SettingsPanel", "SoundButton"},
      {"settings.credits", "SettingsPanel", "CreditsButton"},
      {"settings.close", "SettingsPanel", "CloseButton"},
      {"credits.close", "CreditsPanel", "CloseButton"},
      {"rate.#", "RatePanel", "Star#"},
      {"rate.star#", "RatePanel", "Star#"},
      {"rate.ok", "RatePanel", "RateButton"},
      {"rate.rate", "RatePanel", "RateButton"},
      {"rate.later", "RatePanel", "LaterButton"},
      {"notice.ok", "NoticePanel", "CloseButton"},
      {"notice.close", "NoticePanel", "CloseButton"},
      {"notice.store", "NoticePanel", "StoreButton"},
      {"pause.resume", "PausePanel", "ResumeButton"},
      {"pause.restart", "PausePanel", "RestartButton"},
      {"pause.home", "PausePanel", "HomeButton"},
  };
  return buttons;
}

// A name that isn't a short one comes back unchanged, so callers can pass either form and needn't
// know whether a name exists.
std::string ScriptTargets::FullButtonName(std::string_view name) {
  for (const auto& s : kShortNames)
    if (s.shortName == name) return std::string(s.fullName);
  return std::string(name);
}

bool ScriptTargets::IsScreen(std::string_view name) {
  const auto& screens = Screens();
  return std::any_of(screens.begin(), screens.end(), [name](const Screen& s) { return s.name == name; });
}

// True means that the name fits a row, not that the object exists: "levels.999" passes through
// "levels.#" whatever the scene holds.
bool ScriptTargets::IsButton(std::string_view name) {
  const std::string full = FullButtonName(name);
  const auto& buttons = Buttons();
  return std::any_of(buttons.begin(), buttons.end(), [&full](const ButtonName& b) {
    return b.name == std::string_view(full) || !NumberFor(b.name, full).empty();
  });
}

// Null covers an unknown name, a panel that is missing or destroyed, a child not found and a child
// without a Button component. Whether the button is active isn't checked.
platform::Button* ScriptTargets::FindButton(const platform::Runtime& runtime, std::string_view name) {
  const std::string full = FullButtonName(name);
  for (const auto& b : Buttons()) {
    std::string child = b.child;
    if (b.name != std::string_view(full)) {
      const std::string number = NumberFor(b.name, full);
      if (number.empty()) continue;
      // For "levels.12" the number is "12", and the '#' at the end of "Level#" gives way to it,
      // making "Level12".
      child.replace(child.size() - 1, 1, number);
    }
    platform::GameObject* panel = FindLive(runtime, b.panel);
    // The first row that matches decides; later rows aren't tried when its panel or child is
    // missing.
    if (panel == nullptr) return nullptr;
    platform::GameObject* object = FindDescendant(*panel, child);
    return object != nullptr ? object->GetComponent<platform::Button>() : nullptr;
  }
  return nullptr;
}

}  // namespace tandem
