/*
 * Builds the two screens that bring their own canvas: the loading screen and the sponsor break.
 * Each takes the runtime directly, makes its canvas, fits it to the shared reference resolution
 * and hands the moving parts, such as bar fills and labels, to the component that drives them. The
 * loading screen's panel is its whole canvas. The break keeps its canvas active and hides only the
 * panel and the note inside it.
 */
#include "app/panels/LoadingScreens.h"

#include "app/panels/PanelParts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "audio/SoundAndAudioManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/scene/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "presentation/MoveMobile.h"
#include "screens/LoadingManager.h"
#include "services/VideoUI.h"
#include "world/DrawOrder.h"

namespace tandem {

using namespace panel_parts;
using platform::GameObject;

LoadingScreen LoadingScreen::Build(platform::Runtime& r) {
  LoadingScreen s;
  GameObject& canvas = r.CreateGameObject("LoadingCanvas");
  // The canvas itself is the panel, so switching the panel off takes the whole loading screen with
  // it.
  s.panel = &canvas;
  canvas.AddComponent<platform::Canvas>();
  canvas.AddComponent<platform::CanvasScaler>().SetReferenceResolution(kReferenceResolution);
  canvas.AddComponent<MoveMobile>();
  Stretch(canvas);
  Picture(r, canvas, "Logo", "logo-mark", {0.5f, 0.5f}, {0.0f, 140.0f}, {360.0f, 360.0f});
  Picture(r, canvas, "BarBack", "loading-bar-back", {0.5f, 0.5f}, {0.0f, -160.0f}, {800.0f, 80.0f});
  GameObject& fill = Picture(r, canvas, "BarFill", "loading-bar-fill", {0.5f, 0.5f}, {0.0f, -160.0f}, {800.0f, 80.0f});
  auto& loading = canvas.AddComponent<LoadingManager>();
  loading.loadingImg = fill.GetComponent<platform::Image>();
  // Lets the fill stretch to its full 800 by 80 rect whatever the shape of its sprite.
  loading.loadingImg->SetPreserveAspect(false);
  loading.loadingTxt = &Label(r, canvas, "LoadingLabel", "Loading...", {0.5f, 0.5f}, {0.0f, -260.0f}, {600.0f, 80.0f}, 48.0f);
  loading.loadingTxt->SetColor(kLightInk);  // light on the dark loading screen
  return s;
}

// Makes the break's canvas with two separate children, the break's panel and the short note for
// when nothing is ready, and gives VideoUI both along with the provider and the music callbacks.
// Both children start hidden.
VideoScreen VideoScreen::Build(platform::Runtime& r, platform::RewardedVideoProvider& videos) {
  VideoScreen s;
  GameObject& canvas = r.CreateGameObject("VideoCanvas");
  canvas.AddComponent<platform::Canvas>().SetSortingOrder(DrawOrder::kCanvas);
  canvas.AddComponent<platform::CanvasScaler>().SetReferenceResolution(kReferenceResolution);
  // Fitted like the game's canvas, or a wide window would squeeze the break's title into its card.
  canvas.AddComponent<MoveMobile>();
  Stretch(canvas);
  auto& video = canvas.AddComponent<VideoUI>(videos);
  // Looked up at each break: the sound manager is made after this screen.
  video.pauseMusic = [] {
    // Returns true only when a sound manager exists and reports that it paused the music. The null
    // test comes first, so without a manager the answer is false and nothing is called.
    SoundAndAudioManager* sound = SoundAndAudioManager::instance.Maybe();
    return sound != nullptr && sound->PauseBGSourceIfPlaying();
  };
  video.resumeMusic = [] {
    // Without a sound manager there is nothing to resume, and the call does nothing.
    if (SoundAndAudioManager* sound = SoundAndAudioManager::instance.Maybe()) sound->ResumeBGSource();
  };
  GameObject& panel = Panel(r, canvas, "VideoPanel");
  s.panel = &panel;
  // VideoUI sits on the canvas, above the panel it is given, so hiding the panel leaves the
  // component's own object active.
  video.panel = &panel;
  panel.AddComponent<platform::Image>().SetColor(kInk);
  Label(r, panel, "Title", "Sponsor break", {0.5f, 1.0f}, {0.0f, -110.0f}, {1200.0f, 120.0f}, 80.0f).SetColor(kLightInk);
  Picture(r, panel, "SponsorCard", "sponsor-card", {0.5f, 0.5f}, {0.0f, 60.0f}, {900.0f, 500.0f});
  Label(r, panel, "Note", "Watch to the end for your reward. Closing early earns nothing.", {0.5f, 0.5f},
        {0.0f, -250.0f}, {1400.0f, 70.0f}, 40.0f)
      .SetColor({0.96f, 0.93f, 0.88f, 0.8f});
  video.countdownTxt = &Label(r, panel, "Countdown", "", {0.5f, 0.0f}, {0.0f, 230.0f}, {1000.0f, 90.0f}, 56.0f);
  video.countdownTxt->SetColor(kLightInk);
  // Holds the bar's back and fill together, so switching this one object hides or shows both.
  GameObject& bar = r.CreateGameObject("Progress", &panel);
  Rect(bar, {0.5f, 0.0f}, {0.0f, 130.0f}, {1000.0f, 60.0f});
  video.progressObj = &bar;
  Picture(r, bar, "BarBack", "loading-bar-back", {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 60.0f})
      .GetComponent<platform::Image>()
      ->SetPreserveAspect(false);
  // The fill has the same rect as the back, 1000 by 60, and neither keeps its sprite's
  // proportions, so the two line up along their whole length.
  video.progressImg = Picture(r, bar, "BarFill", "loading-bar-fill", {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 60.0f})
                          .GetComponent<platform::Image>();
  video.progressImg->SetPreserveAspect(false);
  s.close = &ControlButton(r, panel, "CloseButton", "button-close", {1.0f, 1.0f}, {-100.0f, -100.0f});
  // Replaces the size ControlButton gave it.
  s.close->gameObject().GetComponent<platform::RectTransform>()->SetSize({150.0f, 150.0f});
  s.close->OnClick([&video] { video.PressedCloseBtn(); });
  panel.SetActive(false);

  // A child of the canvas rather than of the panel: the note can then show while the panel stays
  // hidden.
  GameObject& note = r.CreateGameObject("NotReadyNote", &canvas);
  Rect(note, {0.5f, 0.5f}, {0.0f, 300.0f}, {1300.0f, 130.0f});
  note.AddComponent<platform::Image>().SetColor(kInk.WithAlpha(0.85f));
  Label(r, note, "Text", "No sponsor break is ready yet. Try again soon.", {0.5f, 0.5f}, {0.0f, 0.0f},
        {1300.0f, 130.0f}, 52.0f)
      .SetColor(kLightInk);
  video.notReadyObj = &note;
  note.SetActive(false);
  return s;
}

}  // namespace tandem
