/*
 * Fills the address on the first frame, when the application identifier is read, and leaves the
 * opening and its failures to StorePage.
 */
#include "services/RateManager.h"

#include "platform/scene/Application.h"
#include "platform/scene/Runtime.h"
#include "services/StorePage.h"

namespace tandem {

RateManager::~RateManager() {
  instance.Release(*this);
}

void RateManager::OnCreate() {
  instance.Claim(*this);
}

void RateManager::OnFirstFrame() {
  if (url_.empty()) url_ = FillUrl(runtime().App().Identifier());
}

std::string RateManager::FillUrl(std::string_view identifier) {
  if (identifier.empty()) return {};
  static constexpr std::string_view kSlot = "{0}";
  std::string url(kUrlPattern);
  // The search resumes behind the inserted text: with a 5-character identifier the slot at 20 is
  // filled and the search goes on from 25, so an identifier containing "{0}" cannot loop forever.
  for (std::size_t at = url.find(kSlot); at != std::string::npos; at = url.find(kSlot, at + identifier.size()))
    url.replace(at, kSlot.size(), identifier);
  return url;
}

void RateManager::Open() { StorePage::Open(runtime(), url_); }

}  // namespace tandem
