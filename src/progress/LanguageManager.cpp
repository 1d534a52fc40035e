#include "progress/LanguageManager.h"

namespace tandem {

LanguageManager::~LanguageManager() {
  if (instance == this) instance = nullptr;
}

void LanguageManager::OnCreate() {
  if (instance == nullptr) instance = this;
}

void LanguageManager::SetText() {}

}  // namespace tandem
