#pragma once

#include <cassert>
#include <utility>

#include "app/panels/ScreenRecord.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

namespace tandem {

class UIManager;

/// Keeps `screen` on its panel, where scripts, the menu focus and the keys find it.
template <class S>
S& AttachScreen(S screen) {
  assert(screen.panel != nullptr && "a screen's builder must set its panel");
  platform::GameObject& panel = *screen.panel;
  return panel.AddComponent<ScreenOf<S>>(std::move(screen)).screen;
}

/// What a screen's builder lays its panel out in: the runtime, the canvas the panel goes
/// under and, in the game scene, the registry of panels that the screens' components
/// look each other up in.
struct ScreenBuild {
  platform::Runtime& runtime;
  platform::GameObject& canvas;
  UIManager* ui = nullptr;

  /// A screen built earlier, for a builder that uses its buttons.
  template <class S>
  [[nodiscard]] S& Built() const {
    auto* record = runtime.FindComponent<ScreenOf<S>>();
    assert(record != nullptr && "a screen used by a builder must be built before it");
    return record->screen;
  }
};

}  // namespace tandem
