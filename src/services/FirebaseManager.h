#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"

namespace tandem {
namespace platform {
class AnalyticsClient;
}

/// The game's gateway to the analytics service. Lives for the whole run.
class FirebaseManager : public platform::Component {
 public:
  /// Name of the user property that carries the furthest level reached.
  static constexpr std::string_view level_user_property = "lv_user";

  inline static FirebaseManager* instance = nullptr;

  FirebaseManager(platform::GameObject& owner, platform::AnalyticsClient& client);
  ~FirebaseManager() override;

  void OnCreate() override;

  /// Sends a named event without parameters; does not wait for the start-up check.
  void LogEvent(std::string_view evt);
  /// Logs "NAME va VALUE", then sets the user property.
  void SetUserProperty(std::string_view property, std::string_view parameter);

 private:
  platform::AnalyticsClient& client_;
};

}  // namespace tandem
