#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "platform/scene/Application.h"
#include "platform/ui/Button.h"
#include "platform/scene/GameObject.h"
#include "platform/Log.h"
#include "progress/GameController.h"
#include "support/GameFixture.h"
#include "support/LevelSketch.h"

namespace tandem::test {

/// The headless game on its home screen, with plain levels, the panels reached by their
/// object paths and every opened address and log warning recorded.
class ScreenFixture : public GameFixture {
 protected:
  void StartGame(int levels = 3) {
    std::vector<LevelDescription> plain;
    for (int i = 0; i < levels; ++i) plain.push_back(LevelSketch().Floor().Build());
    Start(std::move(plain));
    runtime_.App().SetUrlHandler([this](const std::string& url) { opened_.push_back(url); });
    runtime_.Logger().SetSink([this](platform::LogLevel level, std::string_view m) {
      if (level == platform::LogLevel::Warning) warnings_.emplace_back(m);
    });
    analytics_.Clear();
  }

  GameController& Progress() { return *GameController::instance; }
  /// Progress as if reached by play: furthest level, level to play, levels won.
  void SetProgress(int best, int play, std::vector<std::int32_t> won = {}) {
    Progress().bestLevel = best;
    Progress().levelPlay = play;
    Progress().levelUnlock = std::move(won);
  }

  /// The object at a path of names from a root object, "RatePanel/Box/Star3".
  platform::GameObject& At(const std::string& path) {
    std::stringstream parts(path);
    std::string name;
    std::getline(parts, name, '/');
    platform::GameObject* object = runtime_.Find(name);
    while (object != nullptr && std::getline(parts, name, '/')) {
      platform::GameObject* child = nullptr;
      for (std::size_t i = 0; i < object->ChildCount() && child == nullptr; ++i)
        if (object->Child(i).Name() == name) child = &object->Child(i);
      object = child;
    }
    if (object == nullptr) throw std::runtime_error("no object at " + path);
    return *object;
  }
  platform::Button& ButtonAt(const std::string& path) { return *At(path).GetComponent<platform::Button>(); }
  /// A finger pressed and lifted on the button, as the input step hands it over.
  void Tap(const std::string& path) {
    platform::Button& button = ButtonAt(path);
    button.PointerDown();
    button.PointerUp(true);
  }
  bool Shown(const std::string& path) { return At(path).ActiveInHierarchy(); }

  std::vector<std::string> opened_;
  std::vector<std::string> warnings_;
};

}  // namespace tandem::test
