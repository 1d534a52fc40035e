#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/SingleInstance.h"

namespace tandem {

/// Builds this game's store address once and opens it for the rating popup and the
/// end-of-content notice.
class RateManager : public platform::Component {
 public:
  /// The first one created; a later one is neither removed nor used.
  inline static platform::SingleInstance<RateManager, platform::KeepFirst> instance;

  /// Store address pattern; every "{0}" becomes the application identifier.
  static constexpr std::string_view kUrlPattern = "market://details?id={0}";

  explicit RateManager(platform::GameObject& owner) : Component(owner) {}
  ~RateManager() override;

  void OnCreate() override;
  /// Fills the store address from the application identifier; it never changes after.
  void OnFirstFrame() override;
  /// Opens the store address; without one (before the first frame, or with no
  /// application identifier) or without an opener, logs the warning and does nothing.
  void Open();

  /// The store address; empty until the first frame.
  [[nodiscard]] const std::string& Url() const { return url_; }
  /// The pattern with every "{0}" replaced by `identifier`; empty for an empty identifier.
  [[nodiscard]] static std::string FillUrl(std::string_view identifier);

 private:
  std::string url_;
};

}  // namespace tandem
