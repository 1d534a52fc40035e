#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/Seconds.h"
#include "platform/scene/Sprite.h"

namespace tandem::platform {

class SpriteRenderer;

/// The parameters an animation state machine reads (bool, int and float by name) and a
/// hook that turns them into the picture to show. Game code only sets parameters; which
/// picture they mean is decided by the pose selector the scene installs.
///
/// A state lasts while no bool or int parameter changes value; floats blend within a
/// state and do not start a new one. The selector gets the time spent in the state, so it
/// can step through the frames of a clip.
class AnimationController final : public Component {
 public:
  using Value = std::variant<bool, int, float>;
  /// One parameter write, kept for tests and diagnostics.
  struct Change {
    std::string name;
    Value value;
    /// Game time of the write.
    Seconds time;
  };
  /// Returns one of the pictures the selector keeps (it must outlive the call), so that a
  /// frame that shows the same pose as the last copies and allocates nothing.
  using PoseSelector = std::function<const Sprite&(const AnimationController&, Seconds timeInState)>;

  /// Writes kept in History(); older ones are dropped first.
  static constexpr std::size_t kHistoryCapacity = 256;

  using Component::Component;

  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  /// The value last set under `name`; false, 0 or 0.0 when it was never set or was set
  /// with another type.
  [[nodiscard]] bool GetBool(std::string_view name) const;
  [[nodiscard]] int GetInteger(std::string_view name) const;
  [[nodiscard]] float GetFloat(std::string_view name) const;

  /// Every write in order, the last kHistoryCapacity of them, repeated values included.
  [[nodiscard]] const std::deque<Change>& History() const { return history_; }
  void ClearHistory() { history_.clear(); }

  void SetPoseSelector(PoseSelector selector) { selector_ = std::move(selector); }
  /// The selector's picture for now; empty without a selector.
  [[nodiscard]] Sprite CurrentPose() const;
  /// Game time at which the current state began.
  [[nodiscard]] Seconds StateStart() const { return stateStart_; }

  /// A sprite renderer that shows the pose: each drawn frame (Runtime::DrawsFrames) its
  /// sprite is set to CurrentPose() (an empty pose leaves it alone; the same pose is not
  /// written again). Not owned; it must outlive this controller or be cleared with null first.
  void SetTarget(SpriteRenderer* target) { target_ = target; }
  [[nodiscard]] SpriteRenderer* Target() const { return target_; }

  void OnFrame() override;

 private:
  void Set(std::string_view name, Value value);

  struct Parameter {
    std::string name;
    Value value;
  };
  /// The value stored under `name`, or null.
  [[nodiscard]] const Value* Find(std::string_view name) const;

  /// A controller has a handful of parameters, read every frame: a scan of a short
  /// vector beats a tree's string comparisons.
  std::vector<Parameter> parameters_;
  std::deque<Change> history_;
  PoseSelector selector_;
  Seconds stateStart_{};
  SpriteRenderer* target_ = nullptr;
};

}  // namespace tandem::platform
