#pragma once

#include <optional>

namespace tandem {

namespace platform {
class GameObject;
}
class PlayerController;

/// An axis-aligned box in world units.
struct WorldBox {
  float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;

  /// The smallest box holding both.
  [[nodiscard]] WorldBox Union(const WorldBox& other) const;
};

/// Where things are drawn in the world, for the checks that keep the play clear of the
/// on-screen buttons.
struct DrawnBox {
  /// The box around every picture shown by `object` and its children (turned pictures
  /// whole), or nullopt when it shows none.
  [[nodiscard]] static std::optional<WorldBox> Of(const platform::GameObject& object);
  /// The box of the obstacle pieces under the character's feet (a lift, a turning
  /// platform, ice), or nullopt in the air or on plain ground: what it rides must stay in
  /// sight as much as the character does.
  [[nodiscard]] static std::optional<WorldBox> RiddenBy(const PlayerController& character);
};

}  // namespace tandem
