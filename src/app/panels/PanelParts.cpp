/*
 * Makes the scene objects that the screens are laid out from, in layers. Rect and Stretch place an
 * object; Label, Picture and Panel create a child and place it; the button and popup functions
 * build on those, mostly by adding further components to the same object. Nothing is remembered
 * between calls, and the references returned lead to objects made by the runtime, which callers
 * wire up further.
 */
#include "app/panels/PanelParts.h"

#include "platform/ui/Button.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/TextLabel.h"
#include "screens/UIEffect.h"

namespace tandem::panel_parts {

using platform::GameObject;
using platform::Runtime;
using platform::Vector2;

// Both anchors are the same point, so the size stays fixed and `position` is the pivot's offset
// from that point of the parent. Anchor {0.5, 1} with position {0, -130} puts the centre 130 units
// below the parent's top edge. It adds a RectTransform, so it is for a new object; to change one
// later, fetch the component and set it.
platform::RectTransform& Rect(GameObject& o, Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
  auto& rect = o.AddComponent<platform::RectTransform>();
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(pivot);
  rect.SetAnchoredPosition(position);
  rect.SetSize(size);
  return rect;
}

// With the anchors on opposite corners the size counts as a difference from the parent's, so zero
// means exactly as large as the parent, even after the parent is resized.
platform::RectTransform& Stretch(GameObject& o) {
  auto& rect = o.AddComponent<platform::RectTransform>();
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetSize({0.0f, 0.0f});
  return rect;
}

platform::TextLabel& Label(Runtime& r, GameObject& parent, const std::string& name, const std::string& text,
                           Vector2 anchor, Vector2 position, Vector2 size, float fontSize) {
  GameObject& o = r.CreateGameObject(name, &parent);
  Rect(o, anchor, position, size);
  auto& label = o.AddComponent<platform::TextLabel>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetColor(kInk);
  label.SetAlignment(platform::TextAlignment::MiddleCenter);
  return label;
}

// Returns the object rather than its image, so that callers can add a Button to it or hang
// children under it.
GameObject& Picture(Runtime& r, GameObject& parent, const std::string& name, const std::string& sprite, Vector2 anchor,
                    Vector2 position, Vector2 size) {
  GameObject& o = r.CreateGameObject(name, &parent);
  Rect(o, anchor, position, size);
  auto& image = o.AddComponent<platform::Image>();
  image.SetSprite(platform::Sprite{sprite});
  image.SetPreserveAspect(true);
  return o;
}

platform::Button& ControlButton(Runtime& r, GameObject& parent, const std::string& name, const std::string& sprite,
                                Vector2 anchor, Vector2 position) {
  GameObject& o = Picture(r, parent, name, sprite, anchor, position, {kButtonSize, kButtonSize});
  return o.AddComponent<platform::Button>();
}

// The effect is looked up at the moment of the press, so a panel can be built before a UIEffect
// exists, and a press without one simply shows no effect. The same button is returned so that
// calls can be nested.
platform::Button& Pressable(platform::Button& button) {
  GameObject& visual = button.gameObject();
  button.OnPointerDown([&visual] {
    if (UIEffect* effect = UIEffect::instance.Maybe()) effect->OnPointDownBtn(visual);
  });
  button.OnPointerUp([&visual] {
    if (UIEffect* effect = UIEffect::instance.Maybe()) effect->OnPointUpBtn(visual);
  });
  return button;
}

platform::Button& MenuButton(Runtime& r, GameObject& parent, const std::string& name, const std::string& sprite,
                             Vector2 anchor, Vector2 position, float size) {
  GameObject& o = Picture(r, parent, name, sprite, anchor, position, {size, size});
  return Pressable(o.AddComponent<platform::Button>());
}

platform::Button& TextButton(Runtime& r, GameObject& parent, const std::string& name, const std::string& text,
                             Vector2 position, const std::string& sprite, Vector2 size) {
  GameObject& o = Picture(r, parent, name, sprite, {0.5f, 0.5f}, position, size);
  // Picture keeps the sprite's aspect, which could leave part of the rectangle empty; a pill has
  // to fill the size asked for, since the text area below is worked out from it.
  o.GetComponent<platform::Image>()->SetPreserveAspect(false);
  // For the default 340 × 120 pill the text area is 260 × 88.8, raised 4 units above the centre.
  Label(r, o, "Text", text, {0.5f, 0.5f}, {0.0f, 4.0f}, {size.x - kTextButtonPadding, size.y * kTextButtonTextShare},
        54.0f);
  return Pressable(o.AddComponent<platform::Button>());
}

GameObject& Panel(Runtime& r, GameObject& parent, const std::string& name) {
  GameObject& o = r.CreateGameObject(name, &parent);
  Stretch(o);
  return o;
}

// The button has no click handler: it is there to catch presses. Call this before adding the
// popup's contents, or the dimmer would lie over them and catch theirs too.
void Dimmer(Runtime& r, GameObject& panel) {
  GameObject& o = r.CreateGameObject("Dimmer", &panel);
  Stretch(o);
  o.AddComponent<platform::Image>().SetColor(kDim);
  o.AddComponent<platform::Button>();
}

GameObject& PopupBox(Runtime& r, GameObject& panel, const std::string& title, Vector2 size) {
  Dimmer(r, panel);
  GameObject& box = r.CreateGameObject("Box", &panel);
  Rect(box, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  box.AddComponent<platform::Image>().SetSprite(platform::Sprite{"panel"});
  // Centred 130 below the box's top edge, with 100 units free on both sides: a box 1100 wide gives
  // a title 900 wide.
  Label(r, box, "Title", title, {0.5f, 1.0f}, {0.0f, -130.0f}, {size.x - 200.0f, 120.0f}, 84.0f);
  return box;
}

// Goes through the button's own press and release instead of calling a handler, so the same
// handlers run as for a touch. The function holds a reference, so the button must outlive it.
std::function<void()> ClickOf(platform::Button& button) {
  return [&button] {
    button.PointerDown();
    button.PointerUp(true);
  };
}

// The centre is 40 units in from the top and right edges, and half of 130 is 65, so the button
// sticks out 25 past the corner.
platform::Button& CloseButton(Runtime& r, GameObject& box) {
  return MenuButton(r, box, "CloseButton", "button-close", {1.0f, 1.0f}, {-40.0f, -40.0f}, 130.0f);
}

}  // namespace tandem::panel_parts
