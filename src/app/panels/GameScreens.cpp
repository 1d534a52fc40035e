/*
 * Builds the game scene's screens from one compile-time list of types and later finds them again
 * in the runtime by their ScreenOf component. Building must come first, since the lookups silently
 * skip a screen that isn't there. The final check ends the program if an attached screen lacks
 * buttons.
 */
#include "app/panels/GameScreens.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/panels/ScreenBuild.h"
#include "app/panels/ScreenList.h"
#include "platform/scene/Runtime.h"
#include "screens/FocusNavigator.h"

namespace tandem {
namespace {

void ListForFocus(FocusNavigator& focus, const ScreenRecord& record) {
  focus.AddScreen(record.gameObject(), record.FocusOrder(), record.Back(), record.Focus());
}

}  // namespace

void BuildGameScreens(ScreenBuild& build) {
  GameSceneScreens::ForEach([&build]<class S>() { AttachScreen(S::Build(build)); });
}

void ListScreensForFocus(const platform::Runtime& runtime, FocusNavigator& focus) {
  GameSceneScreens::ForEach([&runtime, &focus]<class S>() {
    if (const auto* record = runtime.FindComponent<ScreenOf<S>>()) ListForFocus(focus, *record);
  });
  // VideoScreen is looked up by itself and so is added after the screens of the list.
  if (const auto* video = runtime.FindComponent<ScreenOf<VideoScreen>>()) ListForFocus(focus, *video);
}

std::vector<platform::GameObject*> CentredPanels(const platform::Runtime& runtime) {
  std::vector<platform::GameObject*> panels;
  GameSceneScreens::ForEach([&runtime, &panels]<class S>() {
    // Tests at compile time only that the type has a kCentred member; its value isn't read, so one
    // set to false would count as well.
    if constexpr (requires { S::kCentred; })
      if (const auto* record = runtime.FindComponent<ScreenOf<S>>()) panels.push_back(&record->gameObject());
  });
  return panels;
}

void RequireWholeScreens(const platform::Runtime& runtime) {
  std::vector<std::string> missing;
  // Goes through the components instead of the list, so every live ScreenRecord is checked, and
  // gathers all missing names before aborting so that one run reports them together.
  for (const platform::Component* component : runtime.AllComponents())
    if (const auto* record = dynamic_cast<const ScreenRecord*>(component); record != nullptr && !record->IsDestroyed())
      for (std::string& name : record->Missing()) missing.push_back(std::move(name));
  if (missing.empty()) return;
  std::cerr << "tandem: the screens were built without these buttons:";
  for (const std::string& name : missing) std::cerr << ' ' << name;
  std::cerr << "\n(each screen's builder in src/app/panels/ must set every button its struct lists)\n";
  std::abort();
}

}  // namespace tandem
