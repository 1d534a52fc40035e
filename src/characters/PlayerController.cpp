/*
 * Turns the commands given to a character into the velocity of its rigid body and into what its
 * skin shows. Commands only store the horizontal input or start and end a jump; the physics step
 * turns the input into speed, looks for ground and caps the fall, and the frame step ends a rise
 * and picks facing and pose. Both steps share isGrounded_, isJumping_ and the control flag.
 * OnCreate must run first, since the other methods use rb_ without a null check.
 */
#include "characters/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundAndAudioManager.h"
#include "characters/CharacterLevel.h"
#include "characters/PlayerInteract.h"
#include "platform/scene/AnimationController.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Input.h"
#include "platform/scene/ObjectPool.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/tweens/Tweens.h"
#include "progress/GameController.h"
#include "world/DrawOrder.h"

namespace tandem {
namespace {

void PlayEffect(const platform::AudioClip SoundAndAudioManager::*clip) {
  SoundAndAudioManager& sound = SoundAndAudioManager::instance.Required();
  sound.PlayAudioEffect(sound.*clip, 1.0f);
}

}  // namespace

void PlayerController::OnCreate() {
  rb_ = gameObject().GetComponent<platform::Rigidbody2D>();
  playerInteract_ = gameObject().GetComponent<PlayerInteract>();
}

void PlayerController::ForgetLevel() {
  carrier_.Reset();
  standsOn_.clear();
  DestroyCarriedKey();
  if (playerInteract_ != nullptr) playerInteract_->ForgetDoor();
  playerHasControl_ = true;
  rb_->SetSimulated(true);
  // The first call comes before any level, so it sees the scene's own drawing order.
  if (sceneSortingOrders_.empty())
    for (const Skin& skin : skins_) sceneSortingOrders_.push_back(skin.sprite != nullptr ? skin.sprite->SortingOrder() : 0);
  // The second bound covers skins added after the orders were recorded; those keep the order they
  // have. A skin without a sprite was recorded as 0, which keeps both lists in step by index.
  for (std::size_t i = 0; i < skins_.size() && i < sceneSortingOrders_.size(); ++i)
    if (skins_[i].sprite != nullptr) skins_[i].sprite->SetSortingOrder(sceneSortingOrders_[i]);
}

platform::Vector2 PlayerController::SmoothDamp(platform::Vector2 current, platform::Vector2 target,
                                               platform::Vector2& velocity, float smoothTime, float deltaTime) {
  // The floor keeps omega finite when Move passes a smoothing time of 0.
  const float s = std::max(kMinSmoothTime, smoothTime);
  const float omega = 2.0f / s;
  const float x = omega * deltaTime;
  // Rational approximation of exp(-x). With s = 0.0001 and a step of 0.02 s, x is 400 and e about
  // 6.6e-8, so practically nothing of the distance to the target is left.
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const platform::Vector2 d = current - target;
  const platform::Vector2 k = (velocity + omega * d) * deltaTime;
  velocity = (velocity - omega * k) * e;
  platform::Vector2 out = target + (d + k) * e;
  // A positive product means the result lies beyond the target as seen from the start; it is then
  // set on the target and the velocity state cleared, so the next step does not swing back.
  if (platform::Vector2::Dot(target - current, out - target) > 0.0f) {
    out = target;
    velocity = {0.0f, 0.0f};
  }
  return out;
}

bool PlayerController::FacingAfter(bool facingRight, float move) {
  if (move > 0.01f) return true;
  if (move < -0.01f) return false;
  return facingRight;
}

CharacterMotion PlayerController::MotionFor(bool grounded, platform::Vector2 velocity) {
  if (grounded) return std::abs(velocity.x) > 1.0f ? CharacterMotion::Running : CharacterMotion::Standing;
  return velocity.y > -3.0f ? CharacterMotion::Rising : CharacterMotion::Falling;
}

int PlayerController::SkinIndex() const {
  if (shownSkin_) return *shownSkin_;
  return GameController::instance.Required().SkinUsing();
}

platform::AnimationController* PlayerController::CurrentAnimation() const {
  const int skin = SkinIndex();
  // SetState accepts an id outside the list, which hides every graphic; callers therefore have to
  // handle null here.
  if (skin < 0 || skin >= static_cast<int>(skins_.size())) return nullptr;
  return skins_[static_cast<std::size_t>(skin)].animation;
}

platform::SpriteRenderer* PlayerController::CurrentSprite() const {
  const int skin = SkinIndex();
  if (skin < 0 || skin >= static_cast<int>(skins_.size())) return nullptr;
  return skins_[static_cast<std::size_t>(skin)].sprite;
}

platform::Vector2 PlayerController::Velocity() const { return rb_->Velocity(); }

void PlayerController::OnFrame() {
  // A jump that has not yet had its physics step has vertical speed 0, so it is not ended here
  // before it rises.
  if (isJumping_ && rb_->Velocity().y < -0.01f) CancelJump();

  facingRight_ = FacingAfter(facingRight_, horizontalMove_);
  if (platform::SpriteRenderer* sprite = CurrentSprite()) sprite->SetFlipX(!facingRight_);

  Animation();
}

void PlayerController::Animation() {
  platform::AnimationController* animation = CurrentAnimation();
  if (animation == nullptr) return;
  const bool pushing = playerInteract_ != nullptr && playerInteract_->IsPushingDoor();
  if (!pushing && CharacterAnimation::PushingHard(*animation)) CharacterAnimation::SetPushingHard(*animation, false);
  if (isGrounded_ && pushing && level_ != nullptr && level_->ExitDoorShut()) {
    // Straining against the shut door: the run or stand pose is left as it was.
    CharacterAnimation::SetPushingHard(*animation, true);
    return;
  }
  CharacterAnimation::Show(*animation, MotionFor(isGrounded_, rb_->Velocity()));
}

void PlayerController::OnFixedStep() {
  if (!playerHasControl_) return;
  Move(horizontalMove_);
  // One ground query per step: it finds the same as a second one would, since nothing
  // moves between them.
  const bool grounded = FindGround();
  // Compares with the result of the previous step, so the sound plays once per landing. FindGround
  // also reads the old isGrounded_, which is why it is overwritten only afterwards.
  if (!isGrounded_ && grounded) PlayEffect(&SoundAndAudioManager::land);
  isGrounded_ = grounded;
  const platform::Vector2 v = rb_->Velocity();
  rb_->SetVelocity({v.x, std::clamp(v.y, -tuning_.maxFallSpeed, kMaxRiseSpeed)});
}

void PlayerController::Move(float move) {
  const platform::Vector2 current = rb_->Velocity();
  // The target keeps the current vertical speed, so smoothing acts across only. Input 1 at
  // runSpeed 1 on a platform moving right at 2 units/s gives 12 units/s. The platform is the one
  // found by the latest ground query, as Move runs before this step's own.
  const platform::Vector2 target{move * 10.0f * tuning_.runSpeed + CarrierSpeedX(), current.y};
  const auto dt = static_cast<float>(runtime().Time().FixedDeltaTime().Value());
  // A smoothing time of 0 reaches the target speed within the step.
  rb_->SetVelocity(SmoothDamp(current, target, smoothVelocity_, 0.0f, dt));
}

float PlayerController::CarrierSpeedX() const {
  const platform::Rigidbody2D* carrier = carrier_.Get();
  if (carrier == nullptr || !carrier->gameObject().ActiveInHierarchy()) return 0.0f;
  constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
  const float omega = carrier->AngularVelocity() * kRadiansPerDegree;
  const float height = transform().Position().y - carrier->transform().Position().y;
  // Speed across of a point on a turning body. A platform turning at 90 degrees/s (1.57 rad/s)
  // moves a character 1 unit above its centre at -1.57 units/s, on top of its own speed.
  return carrier->Velocity().x - omega * height;
}

bool PlayerController::FindGround() {
  carrier_.Reset();
  standsOn_.clear();
  // In the first steps of a jump the feet may still overlap the floor; without this the jump would
  // count as landed at once.
  if (isJumping_) return false;
  const platform::Vector3 centre =
      groundCheck_ != nullptr ? groundCheck_->transform().Position() : transform().Position();
  const platform::LayerMask mask = level_ != nullptr ? level_->GroundLayers() : platform::LayerMask{};
  runtime().Physics().OverlapCircleAll(centre.XY(), tuning_.groundCheckRadius, mask, groundHits_);
  bool found = false;
  for (const platform::Collider2D* hit : groundHits_) {
    if (&hit->gameObject() == &gameObject()) continue;
    found = true;
    standsOn_.emplace_back(&hit->gameObject());
    platform::Rigidbody2D* body = hit->AttachedRigidbody();
    // Only kinematic bodies carry; if the feet touch several, the last one in the list wins.
    if (body != nullptr && body->Type() == platform::BodyType::Kinematic) carrier_.Reset(body);
  }
  groundHits_.clear();
  if (found) return true;
  // isGrounded_ still holds the earlier state, so only the first query that misses the ground sets
  // the time, and later ones in the air do not extend the grace period.
  if (isGrounded_) timeLeftGround_ = runtime().Time().Now();
  return false;
}

void PlayerController::HorizontalMoveInput() {
  const float raw = runtime().Inputs().GetAxisRaw("Horizontal");
  horizontalMove_ = raw > 0.1f ? 1.0f : raw < -0.1f ? -1.0f : 0.0f;
}

void PlayerController::Jump() {
  if (isJumping_) return;
  if (!FindGround()) {
    const double sinceLeft = (runtime().Time().Now() - timeLeftGround_).Value();
    // With coyoteTime 3 the limit is 3/60 + 0.015 = 0.065 s: a jump 0.06 s after leaving the ledge
    // still works, one at 0.07 s does not.
    if (!(sinceLeft - kCoyoteAllowance < tuning_.coyoteTime / 60.0)) return;
  }
  // Any fall speed gathered during the grace period is dropped, so a late jump starts like one
  // from the ground.
  rb_->SetVelocity({rb_->Velocity().x, 0.0f});
  rb_->AddForce({0.0f, tuning_.jumpForce});
  rb_->SetGravityScale(tuning_.jumpGravityScale);
  isJumping_ = true;
  // Set here so that the next query does not take the take-off for walking off a ledge and start a
  // grace period.
  isGrounded_ = false;
  PlayEffect(&SoundAndAudioManager::jump);
}

void PlayerController::CancelJump() {
  // The upward speed is left alone; ending the jump early only brings back the stronger gravity,
  // which makes the rise shorter.
  rb_->SetGravityScale(tuning_.gravityScale);
  isJumping_ = false;
}

void PlayerController::DestroyCarriedKey() {
  // Indices 0 to 5 are the character's own children, so index 6 exists only with a key. Giving the
  // character another child of its own needs kOwnChildCount raised, or that child would be
  // destroyed as the key.
  if (gameObject().ChildCount() > kOwnChildCount) runtime().Destroy(gameObject().Child(kOwnChildCount));
}

void PlayerController::OnStart(bool locked) {
  ForgetLevel();
  playerHasControl_ = true;
  isJumping_ = false;
  // Die switched this graphic off separately from the character's own object.
  if (platform::AnimationController* animation = CurrentAnimation()) animation->gameObject().SetActive(true);
  isLocked_ = locked;
  // Starting as grounded keeps the first ground query of a level from playing the landing sound.
  isGrounded_ = true;
  rb_->SetSimulated(true);
  if (platform::AnimationController* animation = CurrentAnimation())
    CharacterAnimation::Show(*animation, CharacterMotion::Standing);
}

void PlayerController::SetState(int id) {
  // What is drawn is what runs and turns, a skin worn on trial too.
  shownSkin_ = id;
  for (std::size_t i = 0; i < skins_.size(); ++i)
    if (skins_[i].graphic != nullptr) skins_[i].graphic->SetActive(static_cast<int>(i) == id);
}

void PlayerController::Die() {
  DestroyCarriedKey();
  playerHasControl_ = false;
  rb_->SetVelocity({0.0f, rb_->Velocity().y});
  horizontalMove_ = 0.0f;
  if (dieEffect_.Valid()) {
    platform::GameObject& effect = runtime().Pool().Spawn(dieEffect_);
    effect.transform().SetPosition(transform().Position());
    effect.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
  }
  if (platform::AnimationController* animation = CurrentAnimation()) animation->gameObject().SetActive(false);
  gameObject().SetActive(false);
  PlayEffect(&SoundAndAudioManager::die);
}

void PlayerController::SetDrawingOrder(int order) const {
  if (platform::SpriteRenderer* sprite = CurrentSprite()) sprite->SetSortingOrder(order);
}

// The horizontal input is kept, so a direction still held when the cage opens moves the character
// at the next physics step.
void PlayerController::HoldCaptive() {
  playerHasControl_ = false;
  rb_->SetSimulated(false);
  SetDrawingOrder(DrawOrder::kHeldCharacter);
}

void PlayerController::Release() {
  playerHasControl_ = true;
  rb_->SetSimulated(true);
  SetDrawingOrder(DrawOrder::kCharacter);
}

void PlayerController::Freeze() {
  playerHasControl_ = false;
  horizontalMove_ = 0.0f;
  if (platform::AnimationController* animation = CurrentAnimation())
    CharacterAnimation::Show(*animation, CharacterMotion::Standing);
  const platform::Vector2 v = rb_->Velocity();
  // The body stays simulated and keeps its vertical speed, so a character stopped in the air still
  // falls.
  rb_->SetVelocity({0.0f, v.y});
}

void PlayerController::Carry(platform::GameObject& item) {
  // A tween still running on the item would go on changing it after it is placed below.
  runtime().Tween().Kill(item);
  item.SetParent(&gameObject(), true);
  item.transform().SetLocalPosition(kCarriedPosition);
  item.transform().SetLocalScale(kCarriedScale);
}

}  // namespace tandem
