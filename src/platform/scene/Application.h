#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tandem::platform {

class Prefab;

/// Application-wide services: identifier, frame-rate cap, focus, quit request, the URL
/// opener, the player's reading and motion preferences and the making of pictures ahead
/// of their first draw.
class Application {
 public:
  using UrlHandler = std::function<void(const std::string&)>;
  using ArtPreparer = std::function<void(const Prefab&)>;

  [[nodiscard]] const std::string& Identifier() const { return identifier_; }
  void SetIdentifier(std::string id) { identifier_ = std::move(id); }

  /// Frame-rate cap in frames per second; 0 means uncapped. Read by the real-time loop.
  [[nodiscard]] int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  /// Whether the player is with the game: the window has the keyboard focus. Always true
  /// without a window.
  [[nodiscard]] bool Focused() const { return focused_; }
  void SetFocused(bool focused) { focused_ = focused; }

  [[nodiscard]] bool QuitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }
  /// Whether the player may close the game from inside it (a desktop program may; a
  /// browser page is closed by its tab); true.
  [[nodiscard]] bool CanQuit() const { return canQuit_; }
  void SetCanQuit(bool canQuit) { canQuit_ = canQuit; }

  /// How much bigger than laid out every text of the canvases is drawn (and measured);
  /// 1. Texts that then do not fit their rectangle wrap and shrink as they always do.
  [[nodiscard]] float TextScale() const { return textScale_; }
  void SetTextScale(float scale) { textScale_ = scale; }
  /// Whether the player asked for less motion: decorative movement (scrolling backgrounds,
  /// ambient sway, popups and pages flying in) stands still; gameplay motion is unchanged.
  /// False.
  [[nodiscard]] bool ReducedMotion() const { return reducedMotion_; }
  void SetReducedMotion(bool reduced) { reducedMotion_ = reduced; }

  /// Only store and web addresses may be opened; anything else (file:, javascript:,
  /// a bare path or a command line) is refused.
  [[nodiscard]] static bool IsOpenableUrl(std::string_view url);
  /// Hands an allowed address to the handler; false when refused.
  bool OpenUrl(const std::string& url);
  /// The desktop front end installs a handler that starts the system's opener directly,
  /// never through a shell. Without one, addresses are only recorded.
  void SetUrlHandler(UrlHandler handler) { urlHandler_ = std::move(handler); }
  /// Narrows the addresses this system opens to those that begin with `prefix` (a web
  /// page opens only "https://" ones); the others are refused as a file: address is.
  void RestrictUrlsTo(std::string prefix) { urlPrefix_ = std::move(prefix); }
  /// Whether anything here can open an address (a headless run has no opener).
  [[nodiscard]] bool HasUrlHandler() const { return static_cast<bool>(urlHandler_); }
  [[nodiscard]] const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

  /// Whether anything draws pictures that can be made ahead (a window; a headless run
  /// draws none).
  [[nodiscard]] bool PreparesArt() const { return static_cast<bool>(artPreparer_); }
  /// Makes ahead, away from the frame thread, the pictures that drawing the world of
  /// `scene` would make, so that the frame that first shows them does not wait: `scene`
  /// is built at once in a runtime of its own, which nothing else sees, and dropped.
  void PrepareArt(const Prefab& scene) const {
    if (artPreparer_) artPreparer_(scene);
  }
  /// The window installs the one that makes them, and takes it away when it closes.
  void SetArtPreparer(ArtPreparer preparer) { artPreparer_ = std::move(preparer); }

 private:
  std::string identifier_ = "com.tandem.game";
  int targetFrameRate_ = 0;
  bool quitRequested_ = false;
  bool canQuit_ = true;
  bool focused_ = true;
  float textScale_ = 1.0f;
  bool reducedMotion_ = false;
  UrlHandler urlHandler_;
  ArtPreparer artPreparer_;
  std::string urlPrefix_;
  std::vector<std::string> openedUrls_;
};

}  // namespace tandem::platform
