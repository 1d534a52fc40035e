/*
 * Claims the shared instance on creation and releases it on destruction.
 */
#include "progress/LanguageManager.h"

namespace tandem {

LanguageManager::~LanguageManager() {
  instance.Release(*this);
}

void LanguageManager::OnCreate() {
  instance.Claim(*this);
}

void LanguageManager::SetText() {}

}  // namespace tandem
