#pragma once

#include "platform/scene/Component.h"
#include "platform/SingleInstance.h"

namespace tandem {

/// Keeper of the text language. The game has one language, so there is nothing to switch
/// yet; the component holds the place where translated texts would be applied.
class LanguageManager : public platform::Component {
 public:
  /// The first one created; a later one leaves it unchanged.
  inline static platform::SingleInstance<LanguageManager, platform::KeepFirst> instance;

  explicit LanguageManager(platform::GameObject& owner) : Component(owner) {}
  ~LanguageManager() override;

  void OnCreate() override;
  /// Applies the texts of the chosen language; with one language it changes nothing.
  void SetText();
};

}  // namespace tandem
