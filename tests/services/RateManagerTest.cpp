/*
 * Checks how the store address is built from the application identifier and what happens when it
 * cannot be opened. The address is filled at the component's first frame and handed to the
 * platform's handler by Open(). A test sees success as an address in opened_ and failure as a
 * single warning in log_.
 */
#include "services/RateManager.h"

#include <gtest/gtest.h>

#include "platform/scene/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/Log.h"
#include "platform/scene/Runtime.h"

namespace tandem {
namespace {

class RateManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime_.Logger().SetSink([this](platform::LogLevel, std::string_view m) { log_.emplace_back(m); });
  }
  RateManager& Make() {
    auto& store = runtime_.CreateGameObject("RateManager").AddComponent<RateManager>();
    // One frame is needed before the component is usable, because that is when it fills its
    // address.
    runtime_.Frame(platform::Seconds{1.0 / 60.0});
    return store;
  }

  platform::Runtime runtime_{1};
  std::vector<std::string> log_;
  std::vector<std::string> opened_;
};

TEST(RateManagerUrl, FillsEveryPlaceOfThePatternWithTheIdentifier) {
  EXPECT_EQ(RateManager::FillUrl("com.example.tandem"), "market://details?id=com.example.tandem");
  // Without an identifier there is no address at all, rather than a pattern with an empty end.
  EXPECT_EQ(RateManager::FillUrl(""), "");
  // An identifier holding the place marker itself is not filled again.
  EXPECT_EQ(RateManager::FillUrl("{0}"), "market://details?id={0}");
}

TEST_F(RateManagerTest, OpensTheStoreAddressOfThisApplication) {
  runtime_.App().SetIdentifier("com.example.tandem");
  // The handler records the address instead of opening anything.
  runtime_.App().SetUrlHandler([this](const std::string& url) { opened_.push_back(url); });
  RateManager& store = Make();
  runtime_.App().SetIdentifier("com.example.other");  // filled once, at the first frame
  store.Open();
  EXPECT_EQ(opened_, (std::vector<std::string>{"market://details?id=com.example.tandem"}));
  // A successful open writes nothing to the log, so a warning here would mean that it failed.
  EXPECT_TRUE(log_.empty());
}

// Each case breaks one condition for opening: a handler, a usable identifier or an address the
// platform permits.
struct NoOpenCase {
  const char* name;
  std::string identifier;
  bool handler;
  /// What this system opens, as a web page narrows it; empty for everything.
  const char* onlyUrls = "";
};

class RateManagerCannotOpen : public RateManagerTest, public ::testing::WithParamInterface<NoOpenCase> {};

TEST_P(RateManagerCannotOpen, WarnsAndCarriesOn) {
  runtime_.App().SetIdentifier(GetParam().identifier);
  if (GetParam().handler) runtime_.App().SetUrlHandler([this](const std::string& url) { opened_.push_back(url); });
  runtime_.App().RestrictUrlsTo(GetParam().onlyUrls);
  // The application is set up completely before this, since Make() already runs the frame that
  // reads the identifier.
  Make().Open();
  // Even where a handler is installed it must not be reached: the refusal comes before it.
  EXPECT_TRUE(opened_.empty());
  EXPECT_EQ(log_, (std::vector<std::string>{"Unable to open URL, invalid OS"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, RateManagerCannotOpen,
                         ::testing::Values(NoOpenCase{"NoOpener", "com.example.tandem", false},
                                           NoOpenCase{"NoIdentifier", "", true},
                                           // Refused by the platform: a space could split a command line.
                                           NoOpenCase{"IdentifierWithASpace", "com.example tandem", true},
                                           // A web page opens only https addresses; the store's is not one.
                                           NoOpenCase{"StoreAddressInABrowser", "com.example.tandem", true, "https://"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(RateManagerTest, OpenBeforeTheFirstFrameWarns) {
  runtime_.App().SetUrlHandler([this](const std::string& url) { opened_.push_back(url); });
  auto& store = runtime_.CreateGameObject("RateManager").AddComponent<RateManager>();
  // No frame has run, so the address is still unfilled and Open() can only warn.
  store.Open();
  EXPECT_TRUE(opened_.empty());
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(RateManagerTest, TheFirstInstanceStays) {
  RateManager& first = Make();
  // The second component is created while the first is alive, and the shared instance must still
  // point to the first.
  Make();
  EXPECT_EQ(RateManager::instance, &first);
}

}  // namespace
}  // namespace tandem
