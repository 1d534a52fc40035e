#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Runtime.h"

namespace tandem::platform {
namespace {

// Activity is cached per object; every way of changing an ancestor must reach it.
TEST(GameObjectActivity, FollowsAncestorsThroughActivationAndReparenting) {
  Runtime runtime;
  GameObject& root = runtime.CreateGameObject("root");
  GameObject& middle = runtime.CreateGameObject("middle", &root);
  GameObject& leaf = runtime.CreateGameObject("leaf", &middle);
  GameObject& other = runtime.CreateGameObject("other");
  EXPECT_TRUE(leaf.ActiveInHierarchy());

  root.SetActive(false);
  EXPECT_FALSE(middle.ActiveInHierarchy());
  EXPECT_FALSE(leaf.ActiveInHierarchy());
  EXPECT_TRUE(leaf.ActiveSelf());

  leaf.SetParent(&other);  // out from under the inactive root
  EXPECT_TRUE(leaf.ActiveInHierarchy());
  other.SetActive(false);
  leaf.SetActive(false);
  other.SetActive(true);
  EXPECT_FALSE(leaf.ActiveInHierarchy()) << "its own flag still holds it off";

  leaf.SetActive(true);
  leaf.transform().SetParent(&middle.transform());  // through the transform, not the object
  EXPECT_FALSE(leaf.ActiveInHierarchy());
  root.SetActive(true);
  EXPECT_TRUE(leaf.ActiveInHierarchy());

  middle.SetActive(false);
  GameObject& born = runtime.CreateGameObject("born", &middle);
  EXPECT_FALSE(born.ActiveInHierarchy()) << "created under an inactive parent";
}

// Hiding what is hidden already is what per-frame code does (a focus mark with nothing to
// mark): it must not stamp the subtree, or the physics and the first-frame search would
// look at it every frame; a real change must still stamp.
TEST(GameObjectActivity, SettingTheSameActivityStampsNothing) {
  Runtime runtime;
  GameObject& parent = runtime.CreateGameObject("parent");
  GameObject& child = runtime.CreateGameObject("child", &parent);
  const std::uint64_t before = child.Revision();
  parent.SetActive(true);
  EXPECT_EQ(child.Revision(), before);
  parent.SetActive(false);
  const std::uint64_t hidden = child.Revision();
  EXPECT_GT(hidden, before);
  parent.SetActive(false);
  EXPECT_EQ(child.Revision(), hidden);
  EXPECT_FALSE(child.ActiveInHierarchy());
}

// Lookups are cached per type, "none" included; adding or destroying a component must
// drop the cached answers.
TEST(GameObjectLookup, AnswersFollowAddedAndDestroyedComponents) {
  Runtime runtime;
  GameObject& object = runtime.CreateGameObject("object");
  EXPECT_EQ(object.GetComponent<Rigidbody2D>(), nullptr);
  EXPECT_EQ(object.GetComponent<Collider2D>(), nullptr);

  auto& body = object.AddComponent<Rigidbody2D>();
  auto& box = object.AddComponent<BoxCollider2D>();
  EXPECT_EQ(object.GetComponent<Rigidbody2D>(), &body);
  EXPECT_EQ(object.GetComponent<Collider2D>(), &box) << "a base type finds the derived component";
  EXPECT_EQ(object.GetComponent<BoxCollider2D>(), &box);

  runtime.Destroy(body);
  EXPECT_EQ(object.GetComponent<Rigidbody2D>(), nullptr) << "destroyed, though freed only at the frame end";
  auto& second = object.AddComponent<Rigidbody2D>();
  EXPECT_EQ(object.GetComponent<Rigidbody2D>(), &second);
  runtime.Frame(Seconds{1.0 / 60.0});
  EXPECT_EQ(object.GetComponent<Rigidbody2D>(), &second);
  EXPECT_EQ(box.AttachedRigidbody(), &second);
}

}  // namespace
}  // namespace tandem::platform
