#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Ref.h"

namespace tandem {

namespace platform {
class GameObject;
class Runtime;
}  // namespace platform
class ScreenRecord;

/// Which of the scripts' screens (ScriptTargets::Screens) are open. The script player asks
/// after every frame, and a search walks every component, so each screen is found once
/// and kept as a checked handle; a screen not found is looked for again only after new
/// objects were created.
class ScreenPanels {
 public:
  explicit ScreenPanels(const platform::Runtime& runtime);

  /// The panel of screen `name` when it is open (shown, through all its parents), else null.
  [[nodiscard]] platform::GameObject* OpenScreen(std::string_view name);
  /// Names of the screens open now, in list order, e.g. "home, ingame"; "nothing" for none.
  [[nodiscard]] std::string OpenScreens();

 private:
  [[nodiscard]] const ScreenRecord* Record(std::size_t screen);

  const platform::Runtime& runtime_;
  std::vector<platform::Ref<const ScreenRecord>> records_;
  /// Runtime::CreatedCount() at the last search; none made yet at first.
  std::uint64_t searchedAt_ = UINT64_MAX;
};

}  // namespace tandem
