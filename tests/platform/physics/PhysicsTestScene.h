/*
 * Builds small scenes for physics tests and records the contact calls their objects receive. A
 * test places objects, steps the world, then compares a log's entries with expected ones made from
 * the colliders involved. Those helpers read the collider's object name, so the collider must
 * still be alive when an expected entry is built.
 */
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Runtime.h"

namespace tandem::platform::testing {

/// Records the contact callbacks its object receives.
class ContactLog : public Component {
 public:
  enum class Kind { TriggerBegin, TriggerEnd, CollisionBegin };
  struct Entry {
    Kind kind;
    const Collider2D* other;
    /// Taken when the call came, since `other` may be freed by the time a test fails.
    std::string otherName;
    // Compares collider addresses, not names, so two objects both called "box" stay distinct; the
    // name serves printing.
    friend bool operator==(const Entry& a, const Entry& b) { return a.kind == b.kind && a.other == b.other; }
    friend std::ostream& operator<<(std::ostream& out, const Entry& e) {
      // Indexed by the numeric value of Kind, so the order must follow the enum: CollisionBegin is
      // 2 and picks the third name.
      static constexpr const char* kNames[] = {"TriggerBegin", "TriggerEnd", "CollisionBegin"};
      return out << kNames[static_cast<int>(e.kind)] << "(" << e.otherName << ")";
    }
  };

  using Component::Component;
  void OnTriggerBegin(Collider2D& other) override { Record(Kind::TriggerBegin, other); }
  void OnTriggerEnd(Collider2D& other) override { Record(Kind::TriggerEnd, other); }
  void OnCollisionBegin(Collider2D& other) override { Record(Kind::CollisionBegin, other); }
  void Record(Kind kind, const Collider2D& other) { entries.push_back({kind, &other, other.gameObject().Name()}); }

  std::vector<Entry> entries;
};

inline ContactLog::Entry TriggerBegin(const Collider2D& other) {
  return {ContactLog::Kind::TriggerBegin, &other, other.gameObject().Name()};
}
inline ContactLog::Entry TriggerEnd(const Collider2D& other) {
  return {ContactLog::Kind::TriggerEnd, &other, other.gameObject().Name()};
}
inline ContactLog::Entry CollisionBegin(const Collider2D& other) {
  return {ContactLog::Kind::CollisionBegin, &other, other.gameObject().Name()};
}

inline GameObject& ObjectAt(Runtime& runtime, std::string name, Vector2 position, GameObject* parent = nullptr) {
  GameObject& object = runtime.CreateGameObject(std::move(name), parent);
  // Set once the parent is in place, and in world space: a child asked for at (3, 10) stands there
  // wherever its parent is.
  object.transform().SetPosition(Vector3(position));
  return object;
}

/// A static floor whose top is at y = 0, 40 wide.
inline BoxCollider2D& AddGround(Runtime& runtime) {
  // Centre -0.5 and height 1 span y from -1 to 0, so a 1 x 1 box rests on it with its centre near
  // 0.5.
  GameObject& ground = ObjectAt(runtime, "ground", {0.0f, -0.5f});
  return ground.AddComponent<BoxCollider2D>(Vector2{40.0f, 1.0f});
}

inline void StepTimes(Runtime& runtime, int steps) {
  // Steps physics alone and runs no frame, so a test that destroys something must call Frame
  // itself to have it freed.
  for (int i = 0; i < steps; ++i) runtime.Physics().Step();
}

inline Vector2 PositionOf(const GameObject& object) { return object.transform().Position().XY(); }

}  // namespace tandem::platform::testing
