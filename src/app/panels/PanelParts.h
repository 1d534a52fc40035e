#pragma once

#include <functional>
#include <string>

#include "platform/Color.h"
#include "platform/Vector2.h"

namespace tandem {

namespace platform {
class Button;
class GameObject;
class RectTransform;
class Runtime;
class TextLabel;
}  // namespace platform

/// The pieces every panel is laid out from, in canvas units of the 1920 × 1080 reference.
/// Each piece is a new child object of `parent` with a RectTransform.
namespace panel_parts {

/// Canvas reference resolution, pixels; 1920 × 1080.
inline constexpr platform::Vector2 kReferenceResolution{1920.0f, 1080.0f};
/// Size of the round picture buttons (the in-level controls, result and home buttons), canvas units; 220.
inline constexpr float kButtonSize = 220.0f;
/// Size of the smaller round buttons of the menus (settings, close, arrows), canvas units; 150.
inline constexpr float kMenuButtonSize = 150.0f;
/// Size of a pill-shaped text button, canvas units; 340 × 120.
inline constexpr platform::Vector2 kTextButtonSize{340.0f, 120.0f};
/// Size of a text button whose words are longer than a word or two, canvas units; 400 × 120.
inline constexpr platform::Vector2 kWideTextButtonSize{400.0f, 120.0f};
/// Space kept free between a text and the outline of the picture it is drawn on, on the
/// left and right together, canvas units; 80 (the pill's rounded ends take most of it).
inline constexpr float kTextButtonPadding = 80.0f;
/// Share of a pill's height its word may fill, so that a word grown by the text size
/// shrinks before it reaches the outline; 0.74.
inline constexpr float kTextButtonTextShare = 0.74f;
/// Dark text on light panels.
inline constexpr platform::Color kInk{0.16f, 0.12f, 0.2f, 1.0f};
/// Light text on dark screens.
inline constexpr platform::Color kLightInk{0.96f, 0.93f, 0.88f, 1.0f};
/// The darkening behind a popup.
inline constexpr platform::Color kDim{0.1f, 0.07f, 0.12f, 0.55f};

platform::RectTransform& Rect(platform::GameObject& o, platform::Vector2 anchor, platform::Vector2 position,
                              platform::Vector2 size, platform::Vector2 pivot = {0.5f, 0.5f});
/// Covers the whole of its parent.
platform::RectTransform& Stretch(platform::GameObject& o);
/// A centred line of dark text.
platform::TextLabel& Label(platform::Runtime& r, platform::GameObject& parent, const std::string& name,
                           const std::string& text, platform::Vector2 anchor, platform::Vector2 position,
                           platform::Vector2 size, float fontSize);
/// A picture that keeps its aspect inside its rectangle.
platform::GameObject& Picture(platform::Runtime& r, platform::GameObject& parent, const std::string& name,
                              const std::string& sprite, platform::Vector2 anchor, platform::Vector2 position,
                              platform::Vector2 size);
/// A round picture button of kButtonSize, without the press feel.
platform::Button& ControlButton(platform::Runtime& r, platform::GameObject& parent, const std::string& name,
                                const std::string& sprite, platform::Vector2 anchor, platform::Vector2 position);
/// Gives a button the press feel: its visual shrinks while held and the click plays.
platform::Button& Pressable(platform::Button& button);
/// A round menu button with the press feel.
platform::Button& MenuButton(platform::Runtime& r, platform::GameObject& parent, const std::string& name,
                             const std::string& sprite, platform::Vector2 anchor, platform::Vector2 position,
                             float size = kMenuButtonSize);
/// A pill-shaped button with a word on it, and the press feel. The word keeps
/// kTextButtonPadding clear of the pill's outline.
platform::Button& TextButton(platform::Runtime& r, platform::GameObject& parent, const std::string& name,
                             const std::string& text, platform::Vector2 position,
                             const std::string& sprite = "button-wide",
                             platform::Vector2 size = kTextButtonSize);
/// A full-screen panel object under `parent`.
platform::GameObject& Panel(platform::Runtime& r, platform::GameObject& parent, const std::string& name);
/// Darkens what lies under a popup and takes the presses meant for it, so nothing
/// beneath can be pressed through the popup.
void Dimmer(platform::Runtime& r, platform::GameObject& panel);
/// The dimmer and the box of a popup, which the pop-in and pop-out scale, with its title.
platform::GameObject& PopupBox(platform::Runtime& r, platform::GameObject& panel, const std::string& title,
                               platform::Vector2 size);
/// Clicks `button` as a finger would, when it can be pressed: what Esc does on a screen
/// whose back is one of its buttons.
std::function<void()> ClickOf(platform::Button& button);
/// The round close button in a popup box's top-right corner.
platform::Button& CloseButton(platform::Runtime& r, platform::GameObject& box);

}  // namespace panel_parts
}  // namespace tandem
