#pragma once

#include "platform/scene/GameObject.h"
#include "platform/SingleInstance.h"
#include "screens/UIManager.h"

namespace tandem {

/// Panels are not registered when created: the first use takes the component of the
/// panel's class from the registry's panel object `Field`, hidden or shown, and keeps it.
/// Without a screen manager or a component there, there is none yet.
template <platform::GameObject* UIManager::*Field>
struct FromPanelRegistry {
  template <class T>
  static T* Find() {
    const UIManager* ui = UIManager::instance.Maybe();
    if (ui == nullptr || ui->*Field == nullptr) return nullptr;
    return (ui->*Field)->template GetComponent<T>();
  }
};

/// The class-wide `instance` of a panel on the registry's object `Field`.
template <class T, platform::GameObject* UIManager::*Field>
using PanelInstance = platform::SingleInstance<T, FromPanelRegistry<Field>>;

}  // namespace tandem
