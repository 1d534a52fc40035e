/*
 * Opens and closes a popup by scaling its box, with each tween linked to the owning component,
 * whose game object is the panel shown and hidden.
 */
#include "screens/PopupAnimation.h"

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/Tweens.h"

namespace tandem {

void PopupAnimation::PopIn(platform::Component& owner, platform::GameObject& box) {
  owner.gameObject().SetActive(true);
  // A close still running must not hide the popup that opens again.
  owner.runtime().Tween().Kill(box);
  box.transform().SetLocalScale({0.0f, 0.0f, 0.0f});
  owner.runtime().Tween().LocalScale(box, {1.0f, 1.0f, 1.0f}, kDuration).SetEase(platform::Ease::OutBack).SetLink(owner);
}

void PopupAnimation::PopOut(platform::Component& owner, platform::GameObject& box, std::function<void()> then) {
  platform::GameObject& panel = owner.gameObject();
  // Dropping the earlier tween also drops its completion, so of two closes in a row the second
  // one's callback runs.
  owner.runtime().Tween().Kill(box);
  owner.runtime()
      .Tween()
      .LocalScale(box, {0.0f, 0.0f, 0.0f}, kDuration)
      .SetEase(platform::Ease::InBack)
      .SetLink(owner)
      .OnComplete([&panel, then = std::move(then)] {
        // Hiding comes before the callback, so a callback that shows the panel again is not
        // undone.
        panel.SetActive(false);
        if (then) then();
      });
}

}  // namespace tandem
