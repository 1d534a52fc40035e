#include "characters/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundAndAudioManager.h"
#include "characters/PlayerInteract.h"
#include "level/DoorController.h"
#include "level/Manager.h"
#include "platform/AnimationController.h"
#include "platform/Collider2D.h"
#include "platform/Input.h"
#include "platform/ObjectPool.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody2D.h"
#include "platform/Runtime.h"
#include "platform/SpriteRenderer.h"
#include "progress/GameController.h"

namespace tandem {
namespace {

void PlayEffect(const platform::AudioClip SoundAndAudioManager::*clip) {
  if (SoundAndAudioManager* sound = SoundAndAudioManager::instance) sound->PlayAudioEffect(sound->*clip, 1.0f);
}

}  // namespace

void PlayerController::OnCreate() {
  rb = gameObject().GetComponent<platform::Rigidbody2D>();
  playerInteract = gameObject().GetComponent<PlayerInteract>();
}

void PlayerController::ForgetLevel() {
  carrier_.Reset();
  DestroyCarriedKey();
  if (playerInteract != nullptr) playerInteract->ForgetDoor();
  playerHasControl = true;
  rb->SetSimulated(true);
  // The first call comes before any level, so it sees the scene's own drawing order.
  if (sceneSortingOrders_.empty())
    for (const platform::SpriteRenderer* sprite : skinSprites)
      sceneSortingOrders_.push_back(sprite != nullptr ? sprite->SortingOrder() : 0);
  for (std::size_t i = 0; i < skinSprites.size() && i < sceneSortingOrders_.size(); ++i)
    if (skinSprites[i] != nullptr) skinSprites[i]->SetSortingOrder(sceneSortingOrders_[i]);
}

platform::Vector2 PlayerController::SmoothDamp(platform::Vector2 current, platform::Vector2 target,
                                               platform::Vector2& velocity, float smoothTime, float deltaTime) {
  const float s = std::max(kMinSmoothTime, smoothTime);
  const float omega = 2.0f / s;
  const float x = omega * deltaTime;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const platform::Vector2 d = current - target;
  const platform::Vector2 k = (velocity + omega * d) * deltaTime;
  velocity = (velocity - omega * k) * e;
  platform::Vector2 out = target + (d + k) * e;
  if (platform::Vector2::Dot(target - current, out - target) > 0.0f) {
    out = target;
    velocity = {0.0f, 0.0f};
  }
  return out;
}

int PlayerController::SkinIndex() const {
  return GameController::instance != nullptr ? GameController::instance->SkinUsing() : 0;
}

platform::AnimationController* PlayerController::CurrentAnimation() const {
  const int skin = SkinIndex();
  if (skin < 0 || skin >= static_cast<int>(skinAnimations.size())) return nullptr;
  return skinAnimations[static_cast<std::size_t>(skin)];
}

platform::SpriteRenderer* PlayerController::CurrentSprite() const {
  const int skin = SkinIndex();
  if (skin < 0 || skin >= static_cast<int>(skinSprites.size())) return nullptr;
  return skinSprites[static_cast<std::size_t>(skin)];
}

void PlayerController::OnFrame() {
  if (isJumping && rb->Velocity().y < -0.01f) CancelJump();

  if (horizontalMove > 0.01f) {
    facingRight = true;
  } else if (horizontalMove < -0.01f) {
    facingRight = false;
  }
  if (platform::SpriteRenderer* sprite = CurrentSprite()) sprite->SetFlipX(!facingRight);

  Animation();
}

void PlayerController::Animation() {
  platform::AnimationController* animation = CurrentAnimation();
  if (animation == nullptr) return;
  const bool pushing = playerInteract != nullptr && playerInteract->isPushingDoor;
  if (!pushing && animation->GetBool("IsPushingHard")) animation->SetBool("IsPushingHard", false);
  const platform::Vector2 velocity = rb->Velocity();
  if (isGrounded) {
    const DoorController* door = Manager::instance != nullptr ? Manager::instance->door : nullptr;
    if (pushing && door != nullptr && !door->doorActivated) {
      animation->SetBool("IsPushingHard", true);
      return;
    }
    animation->SetFloat("BlendState", std::abs(velocity.x) > 1.0f ? 1.0f : 0.0f);
  } else {
    animation->SetFloat("BlendState", velocity.y > -3.0f ? 2.0f : 3.0f);
  }
}

void PlayerController::OnFixedStep() {
  if (!playerHasControl) return;
  Move(horizontalMove);
  if (!isGrounded && IsGrounded()) PlayEffect(&SoundAndAudioManager::land);
  isGrounded = IsGrounded();
  const platform::Vector2 v = rb->Velocity();
  rb->SetVelocity({v.x, std::clamp(v.y, -maxFallSpeed, kMaxRiseSpeed)});
}

void PlayerController::Move(float move) {
  const platform::Vector2 current = rb->Velocity();
  const platform::Vector2 target{move * 10.0f * runSpeed + CarrierSpeedX(), current.y};
  m_MovementSmoothing = std::abs(target.x) > std::abs(current.x) ? acceleration : deceleration;
  const auto dt = static_cast<float>(runtime().Time().FixedDeltaTime().Value());
  rb->SetVelocity(SmoothDamp(current, target, m_Velocity, 0.0f, dt));
}

float PlayerController::CarrierSpeedX() const {
  const platform::Rigidbody2D* carrier = carrier_.Get();
  if (carrier == nullptr || !carrier->gameObject().ActiveInHierarchy()) return 0.0f;
  constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
  const float omega = carrier->AngularVelocity() * kRadiansPerDegree;
  const float height = transform().Position().y - carrier->transform().Position().y;
  return carrier->Velocity().x - omega * height;
}

bool PlayerController::IsGrounded() {
  carrier_.Reset();
  if (isJumping) return false;
  const platform::Vector3 centre = GroundCheck != nullptr ? GroundCheck->transform().Position() : transform().Position();
  const platform::LayerMask mask = Manager::instance != nullptr ? Manager::instance->layerGround : platform::LayerMask{};
  const auto hits = runtime().Physics().OverlapCircleAll(centre.XY(), groundCheckRadius, mask);
  bool found = false;
  for (const platform::Collider2D* hit : hits) {
    if (&hit->gameObject() == &gameObject()) continue;
    found = true;
    platform::Rigidbody2D* body = hit->AttachedRigidbody();
    if (body != nullptr && body->Type() == platform::BodyType::Kinematic) carrier_.Reset(body);
  }
  if (found) return true;
  if (isGrounded) timeLeftGround = runtime().Time().Now();
  return false;
}

void PlayerController::HorizontalMoveInput() {
  const float raw = runtime().Inputs().GetAxisRaw("Horizontal");
  horizontalMove = raw > 0.1f ? 1.0f : raw < -0.1f ? -1.0f : 0.0f;
}

void PlayerController::Jump() {
  if (isJumping) return;
  if (!IsGrounded()) {
    const double sinceLeft = (runtime().Time().Now() - timeLeftGround).Value();
    if (!(sinceLeft - kCoyoteAllowance < coyoteTime / 60.0)) return;
  }
  rb->SetVelocity({rb->Velocity().x, 0.0f});
  rb->AddForce({0.0f, jumpForce});
  rb->SetGravityScale(jumpGravityScale);
  isJumping = true;
  isGrounded = false;
  PlayEffect(&SoundAndAudioManager::jump);
}

void PlayerController::CancelJump() {
  rb->SetGravityScale(gravityScale);
  isJumping = false;
}

void PlayerController::DestroyCarriedKey() {
  if (gameObject().ChildCount() > kOwnChildCount) runtime().Destroy(gameObject().Child(kOwnChildCount));
}

void PlayerController::OnStart(bool locked) {
  ForgetLevel();
  playerHasControl = true;
  isJumping = false;
  if (platform::AnimationController* animation = CurrentAnimation()) animation->gameObject().SetActive(true);
  isLocked = locked;
  isGrounded = true;
  rb->SetSimulated(true);
  if (platform::AnimationController* animation = CurrentAnimation()) animation->SetFloat("BlendState", 0.0f);
}

void PlayerController::SetState(int id) {
  for (std::size_t i = 0; i < graphics.size(); ++i)
    if (graphics[i] != nullptr) graphics[i]->SetActive(static_cast<int>(i) == id);
}

void PlayerController::Die() {
  DestroyCarriedKey();
  playerHasControl = false;
  rb->SetVelocity({0.0f, rb->Velocity().y});
  horizontalMove = 0.0f;
  if (dieEffect.Valid()) {
    platform::GameObject& effect = runtime().Pool().Spawn(dieEffect);
    effect.transform().SetPosition(transform().Position());
    effect.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
  }
  if (platform::AnimationController* animation = CurrentAnimation()) animation->gameObject().SetActive(false);
  gameObject().SetActive(false);
  PlayEffect(&SoundAndAudioManager::die);
}

}  // namespace tandem
