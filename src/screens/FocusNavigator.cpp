/*
 * Keeps one remembered button per panel and steers keyboard, controller and mouse input to the
 * topmost shown screen. Input methods first go through Settle, which brings current_ up to date
 * with the shown panels and replaces a focus that can no longer be pressed. Moves then pick
 * another button and store it through Focus, which also turns the mark on. OnFrame only draws: it
 * puts the ring on the stored button or hides it, and calls Settle just when the top screen has
 * changed.
 */
#include "screens/FocusNavigator.h"

#include <cmath>
#include <limits>

#include "platform/Button.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Runtime.h"
#include "platform/Screen.h"

namespace tandem {

void FocusNavigator::AddScreen(platform::GameObject& panel, std::vector<platform::Button*> buttons,
                               std::function<void()> back) {
  // current_ points into this vector and push_back may relocate its elements, so add the screens
  // before the focus is first used.
  screens_.push_back({&panel, std::move(buttons), std::move(back)});
}

FocusNavigator::Screen* FocusNavigator::Top() {
  for (auto it = screens_.rbegin(); it != screens_.rend(); ++it)
    if (it->panel->ActiveInHierarchy()) return &*it;
  return nullptr;
}

platform::CanvasRect FocusNavigator::Canvas() const {
  const platform::Screen& screen = runtime().Display();
  const auto* scaler = gameObject().GetComponent<platform::CanvasScaler>();
  const float scale = scaler != nullptr ? scaler->ScaleFactor(screen.Width(), screen.Height()) : 1.0f;
  // Dividing pixels by the scale gives canvas units: 1920 pixels at scale 2 are 960 units wide.
  // Without a scaler the two are equal.
  return {{0.0f, 0.0f},
          {static_cast<float>(screen.Width()) / scale, static_cast<float>(screen.Height()) / scale}};
}

platform::CanvasRect FocusNavigator::RectOf(const platform::Button& button) const {
  const auto* rect = button.gameObject().GetComponent<platform::RectTransform>();
  return rect != nullptr ? rect->RectInCanvas(Canvas()) : platform::CanvasRect{};
}

bool FocusNavigator::Pressable(const platform::Button& button) {
  if (!button.IsActiveAndEnabled() || !button.Interactable()) return false;
  // Testing the middle rather than the whole rectangle lets a button that is partly cut off still
  // count; a middle exactly on the edge counts too.
  const platform::Vector2 middle = RectOf(button).Center();
  const platform::CanvasRect canvas = Canvas();
  return middle.x >= canvas.Min().x && middle.x <= canvas.Max().x && middle.y >= canvas.Min().y &&
         middle.y <= canvas.Max().y;
}

bool FocusNavigator::Settle() {
  Screen* top = Top();
  if (top != current_) {
    current_ = top;
    // A change of screen keeps a visible mark visible, but once no listed screen is shown the mark
    // must be earned again by a key.
    visible_ = visible_ && top != nullptr;
  }
  if (top == nullptr) return false;
  // This is a reference into the map, so the assignment at the end updates the stored focus. A
  // panel seen for the first time gets a null entry here.
  platform::Button*& focused = focus_[top->panel];
  if (focused != nullptr && Pressable(*focused)) return true;
  // The focus was on a button that went away (a page slid off, an arrow hidden): the
  // nearest pressable one takes it, or the first when there was none.
  const platform::Vector2 from = focused != nullptr ? RectOf(*focused).Center() : platform::Vector2{};
  platform::Button* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (platform::Button* button : top->buttons) {
    if (button == nullptr || !Pressable(*button)) continue;
    if (focused == nullptr) {
      best = button;
      break;
    }
    // Squared distance is enough for a comparison: an offset of (3, 4) counts as 25, and no root
    // is needed.
    const platform::Vector2 d = RectOf(*button).Center() - from;
    const float distance = d.x * d.x + d.y * d.y;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = button;
    }
  }
  if (best == nullptr) return false;
  focused = best;
  return true;
}

platform::Button* FocusNavigator::Focused() { return Settle() ? focus_[current_->panel] : nullptr; }

void FocusNavigator::Focus(platform::Button* button) {
  // Needs a non-null current_; callers reach this only after Settle has found a screen.
  focus_[current_->panel] = button;
  visible_ = true;
}

void FocusNavigator::Move(Direction direction) {
  platform::Button* from = Focused();
  if (from == nullptr) return;
  if (!visible_) {
    visible_ = true;  // the first key press only shows where the focus is
    return;
  }
  const platform::Vector2 origin = RectOf(*from).Center();
  platform::Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (platform::Button* button : current_->buttons) {
    if (button == nullptr || button == from || !Pressable(*button)) continue;
    const platform::Vector2 d = RectOf(*button).Center() - origin;
    // Along the direction, and how far off its line; a button straight ahead wins over
    // a nearer one far to the side.
    float along = 0.0f, across = 0.0f;
    switch (direction) {
      case Direction::Up: along = d.y, across = d.x; break;
      case Direction::Down: along = -d.y, across = d.x; break;
      case Direction::Left: along = -d.x, across = d.y; break;
      case Direction::Right: along = d.x, across = d.y; break;
    }
    // Skips buttons behind the focus or level with it; the one-unit margin keeps tiny layout
    // differences within a row from counting as up or down.
    if (along <= 1.0f) continue;
    // Sideways offset costs double. A button 200 ahead and 0 across scores 200 and beats one 100
    // ahead and 80 across, which scores 260.
    const float score = along + 2.0f * std::abs(across);
    if (score < bestScore) {
      bestScore = score;
      best = button;
    }
  }
  if (best != nullptr) Focus(best);
}

void FocusNavigator::Next() {
  platform::Button* from = Focused();
  if (from == nullptr) return;
  if (!visible_) {
    visible_ = true;
    return;
  }
  const auto& buttons = current_->buttons;
  std::size_t at = 0;
  while (at < buttons.size() && buttons[at] != from) ++at;
  // The modulo wraps round: from index 2 of three buttons, step 1 gives index 0. The last step
  // lands on the starting button, so a lone pressable button keeps the focus.
  for (std::size_t step = 1; step <= buttons.size(); ++step) {
    platform::Button* candidate = buttons[(at + step) % buttons.size()];
    if (candidate != nullptr && Pressable(*candidate)) {
      Focus(candidate);
      return;
    }
  }
}

void FocusNavigator::Press() {
  platform::Button* button = Focused();
  if (button == nullptr) return;
  // Unlike Move and Next, a press acts at once even when the mark was hidden.
  visible_ = true;
  button->PointerDown();
  button->PointerUp(true);
}

void FocusNavigator::Back() {
  // The result is ignored because a screen with no pressable button can still have a back action;
  // the call is needed only to refresh current_.
  Settle();
  if (current_ != nullptr && current_->back) current_->back();
}

void FocusNavigator::Hover(const platform::Button* button) {
  Settle();
  if (current_ != nullptr && button != nullptr)
    for (platform::Button* candidate : current_->buttons)
      if (candidate == button && Pressable(*candidate)) {
        Focus(candidate);
        return;
      }
  // Only the mark is hidden; the remembered focus stays, so the next Move or Next shows it where
  // it was.
  visible_ = false;
}

void FocusNavigator::OnFrame() {
  if (ring == nullptr) return;
  Screen* top = Top();
  if (top != current_) Settle();
  // A focused button that is away for a moment (an arrow during its slide) keeps the
  // focus; only the next key moves it on.
  const auto it = current_ != nullptr ? focus_.find(current_->panel) : focus_.end();
  platform::Button* focused = it != focus_.end() ? it->second : nullptr;
  if (!visible_ || focused == nullptr || !Pressable(*focused)) {
    ring->SetActive(false);
    return;
  }
  if (ring->transform().Parent() != &focused->gameObject().transform())
    ring->SetParent(&focused->gameObject(), false);
  ring->SetActive(true);
}

}  // namespace tandem
