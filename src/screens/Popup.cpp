#include "screens/Popup.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"
#include "platform/tweens/Tweens.h"

namespace tandem {

void Popup::In(platform::GameObject& panel, platform::GameObject& box) {
  panel.SetActive(true);
  platform::Tweens& tweens = box.runtime().Tween();
  tweens.Kill(box);
  box.transform().SetLocalScale({0.0f, 0.0f, 0.0f});
  tweens.LocalScale(box, {1.0f, 1.0f, 1.0f}, kDuration).SetEase(platform::Ease::OutBack);
}

void Popup::Out(platform::GameObject& panel, platform::GameObject& box, std::function<void()> closed) {
  platform::Tweens& tweens = box.runtime().Tween();
  tweens.Kill(box);
  tweens.LocalScale(box, {0.0f, 0.0f, 0.0f}, kDuration)
      .SetEase(platform::Ease::InBack)
      .OnComplete([&panel, closed = std::move(closed)] {
        panel.SetActive(false);
        if (closed) closed();
      });
}

}  // namespace tandem
