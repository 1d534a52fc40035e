/*
 * Tests from left to right, so OpenUrl is asked only with an address and a handler present; each
 * of the three failures gives the same warning and false.
 */
#include "services/StorePage.h"

#include "platform/scene/Application.h"
#include "platform/Log.h"
#include "platform/scene/Runtime.h"

namespace tandem {

bool StorePage::Open(platform::Runtime& runtime, const std::string& url) {
  platform::Application& app = runtime.App();
  if (url.empty() || !app.HasUrlHandler() || !app.OpenUrl(url)) {
    runtime.Logger().Warning(kInvalidOsWarning);
    return false;
  }
  return true;
}

}  // namespace tandem
