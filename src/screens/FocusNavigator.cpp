/*
 * Works out which menu button the keys act on, then moves, presses and marks it. Key handlers go
 * through KeyScreen, which runs Observe to restart the focus of newly opened screens, then Settle
 * to make current_ the top screen and repair its focus. Pick records a choice made by key or
 * mouse, and visible_ decides whether the ring may show it. Screens have to be added in drawing
 * order, since Top searches from the last one.
 */
#include "screens/FocusNavigator.h"

#include <cmath>
#include <limits>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Screen.h"

namespace tandem {

void FocusNavigator::AddScreen(platform::GameObject& panel, std::vector<platform::Button*> buttons,
                               std::function<void()> back, Rule rule) {
  screens_.push_back({&panel, std::move(buttons), std::move(back), rule});
  // current_ points into screens_, and growing the vector can move its elements. The next Settle
  // finds the top screen again.
  current_ = nullptr;  // the list may have moved
}

void FocusNavigator::Observe() {
  for (Screen& screen : screens_) {
    const bool shown = screen.panel->ActiveInHierarchy();
    // Only the change from hidden to shown resets a screen, so one that stays open keeps its focus
    // and its opening time.
    if (shown && !screen.shown) {
      screen.openedAt = clock_;
      screen.picked = false;
      screen.focused = nullptr;
    }
    screen.shown = shown;
  }
}

FocusNavigator::Screen* FocusNavigator::Top() {
  for (auto it = screens_.rbegin(); it != screens_.rend(); ++it)
    if (it->panel->ActiveInHierarchy()) return &*it;
  return nullptr;
}

bool FocusNavigator::Guarded(const Screen& screen) const {
  // A popup seen to open at 2.0 is guarded until 2.3; the epsilon keeps a rounding error from
  // holding it one frame longer.
  return screen.rule == Rule::OpensByItself && clock_ < screen.openedAt + kOpeningGuard - platform::kTimeEpsilon;
}

FocusNavigator::Screen* FocusNavigator::KeyScreen() {
  Observe();
  Settle();
  if (current_ == nullptr || current_->rule == Rule::OwnKeys || Guarded(*current_)) return nullptr;
  return current_;
}

platform::CanvasRect FocusNavigator::Canvas() const {
  const platform::Screen& screen = runtime().Display();
  const auto* scaler = gameObject().GetComponent<platform::CanvasScaler>();
  // Dividing pixels by the scale gives canvas units: a 1920 by 1080 display at scale 2 is a canvas
  // of 960 by 540.
  const float scale = scaler != nullptr ? scaler->ScaleFactor(screen.Width(), screen.Height()) : 1.0f;
  return {{0.0f, 0.0f},
          {static_cast<float>(screen.Width()) / scale, static_cast<float>(screen.Height()) / scale}};
}

platform::CanvasRect FocusNavigator::RectOf(const platform::Button& button) const {
  const auto* rect = button.gameObject().GetComponent<platform::RectTransform>();
  return rect != nullptr ? rect->RectInCanvas(Canvas()) : platform::CanvasRect{};
}

bool FocusNavigator::Pressable(const platform::Button& button) {
  if (!button.IsActiveAndEnabled() || !button.Interactable()) return false;
  const platform::Vector2 middle = RectOf(button).Center();
  const platform::CanvasRect canvas = Canvas();
  return middle.x >= canvas.Min().x && middle.x <= canvas.Max().x && middle.y >= canvas.Min().y &&
         middle.y <= canvas.Max().y;
}

// Brings current_ and the top screen's focus up to date. Callers run Observe first, because a
// reopened screen must lose its old focus before this reads it.
bool FocusNavigator::Settle() {
  Screen* top = Top();
  if (top != current_) {
    current_ = top;
    // A mark already in use carries over to the next screen, but goes out when no screen is shown.
    visible_ = visible_ && top != nullptr;
  }
  if (top == nullptr || top->rule == Rule::OwnKeys) return false;
  platform::Button*& focused = top->focused;
  if (top->rule == Rule::OpensByItself && !top->picked) {
    // Until the player picks, only the harmless first choice holds the focus.
    platform::Button* first = top->buttons.empty() ? nullptr : top->buttons.front();
    focused = first != nullptr && Pressable(*first) ? first : nullptr;
    return focused != nullptr;
  }
  if (focused != nullptr && Pressable(*focused)) return true;
  // The focus was on a button that went away (a page slid off, an arrow hidden): the
  // nearest pressable one takes it, or the first when there was none.
  const platform::Vector2 from = focused != nullptr ? RectOf(*focused).Center() : platform::Vector2{};
  platform::Button* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (platform::Button* button : top->buttons) {
    if (button == nullptr || !Pressable(*button)) continue;
    // With no earlier focus there is no distance to measure, so the first pressable button in
    // reading order is taken.
    if (focused == nullptr) {
      best = button;
      break;
    }
    const platform::Vector2 d = RectOf(*button).Center() - from;
    // The squared distance orders the buttons just as the real one would, without a square root.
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

platform::Button* FocusNavigator::Focused() {
  Observe();
  return Settle() ? current_->focused : nullptr;
}

// Also gives the panel of an OwnKeys screen, for which Focused returns null.
platform::GameObject* FocusNavigator::TopPanel() {
  Observe();
  Screen* top = Top();
  return top != nullptr ? top->panel : nullptr;
}

bool FocusNavigator::TopGuarded() {
  Observe();
  Screen* top = Top();
  return top != nullptr && Guarded(*top);
}

// Needs a current_ that is not null, which the callers have checked. Setting picked also frees an
// OpensByItself popup from resting on its first button.
void FocusNavigator::Pick(platform::Button* button) {
  current_->focused = button;
  current_->picked = true;
  visible_ = true;
}

void FocusNavigator::Move(Direction direction) {
  Screen* screen = KeyScreen();
  if (screen == nullptr) return;
  platform::Button* from = screen->focused;
  if (from == nullptr) {
    // A popup whose harmless choice is still hidden: the key picks its first button.
    for (platform::Button* button : screen->buttons)
      if (button != nullptr && Pressable(*button)) {
        Pick(button);
        return;
      }
    return;
  }
  if (!visible_) {
    visible_ = true;  // the first key press only shows where the focus is
    return;
  }
  const platform::Vector2 origin = RectOf(*from).Center();
  platform::Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (platform::Button* button : screen->buttons) {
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
    // Skips buttons behind the focus or level with it. A sideways offset counts double in the
    // score: a button 100 straight ahead scores 100 and beats one 60 ahead and 30 aside, which
    // scores 120.
    if (along <= 1.0f) continue;
    const float score = along + 2.0f * std::abs(across);
    if (score < bestScore) {
      bestScore = score;
      best = button;
    }
  }
  if (best != nullptr) Pick(best);
}

void FocusNavigator::Step(int by) {
  Screen* screen = KeyScreen();
  if (screen == nullptr || screen->buttons.empty()) return;
  platform::Button* from = screen->focused;
  if (from != nullptr && !visible_) {
    visible_ = true;
    return;
  }
  const auto& buttons = screen->buttons;
  const std::size_t count = buttons.size();
  std::size_t at = 0;
  while (at < count && buttons[at] != from) ++at;
  // With three buttons and no focus, Tab starts at 2 and its first step gives 0; Shift+Tab starts
  // at 0 and its first step gives 2.
  if (at == count) at = by > 0 ? count - 1 : 0;  // from none: Tab takes the first, Shift+Tab the last
  for (std::size_t step = 1; step <= count; ++step) {
    // Adding count before subtracting keeps the unsigned index from wrapping below zero. The last
    // step, equal to count, comes back to the starting button, so a lone pressable button is
    // picked again.
    const std::size_t index = by > 0 ? (at + step) % count : (at + count - step % count) % count;
    platform::Button* candidate = buttons[index];
    if (candidate != nullptr && Pressable(*candidate)) {
      Pick(candidate);
      return;
    }
  }
}

void FocusNavigator::Next() { Step(1); }

void FocusNavigator::Previous() { Step(-1); }

void FocusNavigator::Press() {
  Screen* screen = KeyScreen();
  if (screen == nullptr || screen->focused == nullptr) return;
  // Held in a local so that the release reaches the same button even if the press changes the
  // focus.
  platform::Button* button = screen->focused;
  visible_ = true;
  button->PointerDown();
  button->PointerUp(true);
}

void FocusNavigator::Back() {
  Screen* screen = KeyScreen();
  if (screen == nullptr) return;
  visible_ = true;  // a key was used: the screen it leads to shows where the focus is
  if (screen->back) screen->back();
}

void FocusNavigator::Hover(const platform::Button* button) {
  Observe();
  Settle();
  if (current_ != nullptr && current_->rule != Rule::OwnKeys && button != nullptr)
    for (platform::Button* candidate : current_->buttons)
      if (candidate == button && Pressable(*candidate)) {
        Pick(candidate);
        return;
      }
  visible_ = false;
}

void FocusNavigator::OnFrame() {
  // Advanced before Observe, so a popup first seen in this frame gets this frame's time as its
  // opening.
  clock_ += runtime().Time().UnscaledDeltaTime();
  Observe();
  // Without a ring there is nothing to draw, but the openings have been noted by now and the guard
  // still works.
  if (ring == nullptr) return;
  Screen* top = Top();
  // Settle runs only for a new top screen or a popup not yet picked on. Running it every frame
  // would move the focus off a button that is briefly hidden.
  if (top != current_ || (top != nullptr && top->rule == Rule::OpensByItself && !top->picked)) Settle();
  // A focused button that is away for a moment (an arrow during its slide) keeps the
  // focus; only the next key moves it on.
  platform::Button* focused = current_ != nullptr ? current_->focused : nullptr;
  if (!visible_ || focused == nullptr || !Pressable(*focused)) {
    ring->SetActive(false);
    return;
  }
  if (ring->transform().Parent() != &focused->gameObject().transform())
    ring->SetParent(&focused->gameObject(), false);
  ring->SetActive(true);
}

}  // namespace tandem
