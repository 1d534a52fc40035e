#include "platform/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <utility>

#include "platform/scene/Component.h"

namespace tandem::platform {

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  const ColliderSlot& a = SlotOf(*fixtureA);
  const ColliderSlot& b = SlotOf(*fixtureB);
  return (a.category & b.mask) != 0 && (b.category & a.mask) != 0;
}

void PhysicsWorld::Impl::Queue(b2Contact& contact, bool begin) {
  b2Fixture& fa = *contact.GetFixtureA();
  b2Fixture& fb = *contact.GetFixtureB();
  const bool trigger = fa.IsSensor() || fb.IsSensor();
  if (!trigger && !begin) return;  // solid contacts report only their start
  const auto kind = trigger ? (begin ? ContactEvent::Kind::TriggerBegin : ContactEvent::Kind::TriggerEnd)
                            : ContactEvent::Kind::CollisionBegin;
  events.push_back({kind, SlotOf(fa).serial, SlotOf(fb).serial});
}

/// Live collider with this serial, or null once it is destroyed.
Collider2D* PhysicsWorld::Impl::FindLive(std::uint64_t serial) const {
  const auto it = std::lower_bound(colliders.begin(), colliders.end(), serial,
                                   [](const auto& slot, std::uint64_t s) { return slot->serial < s; });
  if (it == colliders.end() || (*it)->serial != serial) return nullptr;
  // An unregistered collider's slot waits for the next sync with no collider.
  if ((*it)->collider == nullptr || (*it)->collider->IsDestroyed()) return nullptr;
  return (*it)->collider;
}

void PhysicsWorld::Impl::Notify(Collider2D& self, Collider2D& other, ContactEvent::Kind kind) {
  // Copy: a handler may add components to the object.
  std::vector<Component*> targets;
  for (const auto& c : self.gameObject().Components()) targets.push_back(c.get());
  for (Component* c : targets) {
    if (!c->IsActiveAndEnabled()) continue;
    switch (kind) {
      case ContactEvent::Kind::TriggerBegin:
        c->OnTriggerBegin(other);
        break;
      case ContactEvent::Kind::TriggerEnd:
        c->OnTriggerEnd(other);
        break;
      case ContactEvent::Kind::CollisionBegin:
        c->OnCollisionBegin(other);
        break;
    }
  }
}

void PhysicsWorld::Impl::Deliver() {
  // Handlers may query the world, which syncs and queues more events: those wait.
  const std::vector<ContactEvent> due = std::exchange(events, {});
  for (const ContactEvent& e : due) {
    Collider2D* a = FindLive(e.a);
    Collider2D* b = FindLive(e.b);
    if (a == nullptr || b == nullptr) continue;
    Notify(*a, *b, e.kind);
    if (FindLive(e.a) == nullptr || FindLive(e.b) == nullptr) continue;
    Notify(*b, *a, e.kind);
  }
}

}  // namespace tandem::platform
