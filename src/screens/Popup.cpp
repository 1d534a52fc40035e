#include "screens/Popup.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"
#include "platform/tweens/Tweens.h"
#include "platform/scene/Application.h"

namespace tandem {

void Popup::In(platform::GameObject& panel, platform::GameObject& box) {
  panel.SetActive(true);
  platform::Tweens& tweens = box.runtime().Tween();
  tweens.Kill(box);
  // Reduced motion: the box is there at once, whole.
  if (box.runtime().App().ReducedMotion()) {
    box.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    return;
  }
  box.transform().SetLocalScale({0.0f, 0.0f, 0.0f});
  tweens.LocalScale(box, {1.0f, 1.0f, 1.0f}, kDuration).SetEase(platform::Ease::OutBack);
}

void Popup::Out(platform::GameObject& panel, platform::GameObject& box, std::function<void()> closed) {
  platform::Tweens& tweens = box.runtime().Tween();
  tweens.Kill(box);
  // Reduced motion: the box stays whole until it goes; the popup takes as long to close.
  const bool still = box.runtime().App().ReducedMotion();
  tweens.LocalScale(box, still ? box.transform().LocalScale() : platform::Vector3{0.0f, 0.0f, 0.0f}, kDuration)
      .SetEase(platform::Ease::InBack)
      .OnComplete([&panel, closed = std::move(closed)] {
        panel.SetActive(false);
        if (closed) closed();
      });
}

}  // namespace tandem
