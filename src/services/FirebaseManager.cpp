#include "services/FirebaseManager.h"

#include "platform/AnalyticsClient.h"
#include "platform/Log.h"
#include "platform/PersistentInstance.h"
#include "platform/Runtime.h"

namespace tandem {

FirebaseManager::FirebaseManager(platform::GameObject& owner, platform::AnalyticsClient& client)
    : Component(owner), client_(client) {}

FirebaseManager::~FirebaseManager() {
  if (instance == this) instance = nullptr;
}

void FirebaseManager::OnCreate() { platform::ClaimPersistentInstance(instance, *this); }

void FirebaseManager::LogEvent(std::string_view evt) { client_.LogEvent(evt); }

void FirebaseManager::SetUserProperty(std::string_view property, std::string_view parameter) {
  runtime().Logger().Info(std::string(property) + " va " + std::string(parameter));
  client_.SetUserProperty(property, parameter);
}

}  // namespace tandem
