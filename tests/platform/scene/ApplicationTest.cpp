#include "platform/scene/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tandem::platform {
namespace {

struct UrlCase {
  const char* url;
  bool opensEverywhere;
  bool opensInABrowser;
};

// A web page opens https addresses only (in a new tab); the desktop also opens store and
// plain http addresses. Neither ever opens what is not an address.
TEST(ApplicationTest, OpensOnlyTheAddressesThisSystemOpens) {
  const UrlCase cases[] = {{"https://example.com/tandem", true, true},
                           {"market://details?id=com.tandem.game", true, false},
                           {"http://example.com", true, false},
                           {"https://", false, false},
                           {"HTTPS://example.com", false, false},
                           {"javascript:alert(1)", false, false},
                           {"file:///etc/passwd", false, false},
                           {"https://example.com/a b", false, false},
                           {" https://example.com", false, false}};
  for (const UrlCase& c : cases) {
    SCOPED_TRACE(c.url);
    for (const bool browser : {false, true}) {
      Application app;
      std::vector<std::string> opened;
      app.SetUrlHandler([&opened](const std::string& url) { opened.push_back(url); });
      if (browser) app.RestrictUrlsTo("https://");
      const bool expected = browser ? c.opensInABrowser : c.opensEverywhere;
      EXPECT_EQ(app.OpenUrl(c.url), expected) << (browser ? "in a browser" : "on the desktop");
      EXPECT_EQ(opened.size(), expected ? 1u : 0u);
    }
  }
}

}  // namespace
}  // namespace tandem::platform
