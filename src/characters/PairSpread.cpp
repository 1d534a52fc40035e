/*
 * Shifts the pictures of two characters apart when their bodies nearly coincide, leaving the
 * bodies alone. Each frame OnFrame settles which side the first one takes and which way the pair
 * runs, gets the wanted offsets from Target, and lets the shown ones glide there before Show
 * writes them to the skins. Side, heading, shown offsets and last positions carry over between
 * frames; until Pair has been called a frame does nothing.
 */
#include "characters/PairSpread.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "characters/PlayerController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

namespace tandem {
namespace {

float Toward(float from, float to, float step) {
  return from < to ? std::min(to, from + step) : std::max(to, from - step);
}

float Distance(platform::Vector2 a, platform::Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool Spreads(const PlayerController& character) {
  // A caged character stays behind its bars, and a dead or finished one is not in play.
  return character.gameObject().ActiveInHierarchy() && character.HasControl();
}

}  // namespace

PairSpread::Offsets PairSpread::Target(platform::Vector2 first, platform::Vector2 second, bool firstLeft,
                                      int heading) {
  const float across = second.x - first.x;
  const float height = std::abs(second.y - first.y);
  if (std::abs(across) >= kApart || height >= kTall) return {};
  // What the pictures lack of kApart, less as they part in height; the one behind takes it.
  const float missing = ((firstLeft ? kApart : -kApart) - across) * (1.0f - height / kTall);
  // Running right with the first on the left means the first is behind, so it takes the whole
  // shift: at the same point and height missing is 0.7 and the result is {-0.7, 0}. With heading 0
  // it is {-0.35, 0.35}.
  const float firstShare = heading == 0 ? 0.5f : (heading > 0) == firstLeft ? 1.0f : 0.0f;
  return {-missing * firstShare, missing * (1.0f - firstShare)};
}

bool PairSpread::FirstLeft(float across, bool wasLeft) {
  if (across > kSwap) return true;
  if (across < -kSwap) return false;
  return wasLeft;
}

void PairSpread::Pair(PlayerController& first, PlayerController& second) {
  first_ = &first;
  second_ = &second;
}

void PairSpread::OnFrame() {
  if (first_ == nullptr || second_ == nullptr) return;
  const platform::Vector2 one = first_->transform().Position().XY();
  const platform::Vector2 two = second_->transform().Position().XY();
  const bool jumped = !seen_ || Distance(one, lastFirst_) > kJump || Distance(two, lastSecond_) > kJump;
  // After a jump the old side means nothing, so the positions alone decide, without the kSwap
  // margin.
  firstLeft_ = jumped ? two.x >= one.x : FirstLeft(two.x - one.x, firstLeft_);
  const float running = 0.5f * (first_->Velocity().x + second_->Velocity().x);
  // Cleared before the speed test, so a pair already running sets its new way in the same frame.
  if (jumped) heading_ = 0;
  if (std::abs(running) > kRunning) heading_ = running > 0.0f ? 1 : -1;
  const bool inPlay = Spreads(*first_) && Spreads(*second_);
  const Offsets target = inPlay ? Target(one, two, firstLeft_, heading_) : Offsets{};
  if (jumped) {
    shown_ = target;
  } else {
    const float step = kGlide * static_cast<float>(runtime().Time().DeltaTime().Value());
    shown_ = {Toward(shown_.first, target.first, step), Toward(shown_.second, target.second, step)};
  }
  Show(shown_);
  lastFirst_ = one;
  lastSecond_ = two;
  seen_ = true;
}

void PairSpread::Show(const Offsets& offsets) {
  for (const auto& [character, offset] : {std::pair{first_, offsets.first}, std::pair{second_, offsets.second}})
    for (const PlayerController::Skin& skin : character->Skins()) {
      if (skin.graphic == nullptr) continue;
      platform::Transform& picture = skin.graphic->transform();
      // Hidden skins get the offset too, so a change of skin does not shift the picture.
      if (picture.LocalPosition().x != offset) picture.SetLocalPosition({offset, 0.0f, 0.0f});
    }
}

}  // namespace tandem
