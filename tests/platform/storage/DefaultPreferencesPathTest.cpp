/*
 * Runs a table of data home and home values through the path choice, handing them over as
 * arguments so that the process's own environment plays no part.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/storage/DefaultPreferencesPath.h"

namespace tandem::platform {
namespace {

struct Environment {
  const char* name;
  const char* xdgDataHome;  // null: unset
  const char* home;         // null: unset
  const char* expected;
};

void PrintTo(const Environment& environment, std::ostream* out) { *out << environment.name; }

// An absolute data home comes first, then the home folder, then the working folder. A relative
// data home such as "data" is passed over.
const Environment kEnvironments[] = {
    {"XdgDataHomeWins", "/data", "/home/ann", "/data/tandem/prefs.sqlite"},
    {"XdgDataHomeWithTrailingSlash", "/data/", "/home/ann", "/data/tandem/prefs.sqlite"},
    {"HomeWhenXdgUnset", nullptr, "/home/ann", "/home/ann/.local/share/tandem/prefs.sqlite"},
    {"HomeWhenXdgEmpty", "", "/home/ann", "/home/ann/.local/share/tandem/prefs.sqlite"},
    {"HomeWhenXdgRelative", "data", "/home/ann", "/home/ann/.local/share/tandem/prefs.sqlite"},
    {"WorkingFolderWhenBothUnset", nullptr, nullptr, "./tandem-prefs.sqlite"},
    {"WorkingFolderWhenHomeEmpty", nullptr, "", "./tandem-prefs.sqlite"},
};

class DefaultPreferencesPathChoice : public ::testing::TestWithParam<Environment> {};

TEST_P(DefaultPreferencesPathChoice, FollowsTheEnvironment) {
  const Environment& environment = GetParam();
  // Both sides are normalized, so "./tandem-prefs.sqlite" and "tandem-prefs.sqlite" count as
  // equal: the place matters, not the spelling.
  EXPECT_EQ(DefaultPreferencesPath(environment.xdgDataHome, environment.home).lexically_normal(),
            std::filesystem::path(environment.expected).lexically_normal());
}

INSTANTIATE_TEST_SUITE_P(Environments, DefaultPreferencesPathChoice, ::testing::ValuesIn(kEnvironments),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace tandem::platform
