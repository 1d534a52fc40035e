#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tandem::platform {

class Runtime;

/// An asynchronous scene load. Progress climbs to 0.9 while the scene's preparations run
/// (one per frame) and stays there until activation is allowed; the switch then happens
/// at the end of a frame and progress reads 1.
class SceneLoad {
 public:
  [[nodiscard]] float Progress() const { return progress_; }
  [[nodiscard]] bool IsDone() const { return done_; }
  [[nodiscard]] bool AllowActivation() const { return allowActivation_; }
  void SetAllowActivation(bool allow) { allowActivation_ = allow; }
  [[nodiscard]] int SceneIndex() const { return sceneIndex_; }

 private:
  friend class SceneManager;
  int sceneIndex_ = 0;
  std::size_t preparationsDone_ = 0;
  float progress_ = 0.0f;
  bool allowActivation_ = true;
  bool done_ = false;
};

/// The scene list (index 0 the loading scene, 1 the game scene) and scene switching.
/// A scene is a builder that creates its objects; switching destroys every root object
/// not kept across loads, then runs the builder.
class SceneManager {
 public:
  using Builder = std::function<void(Runtime&)>;
  explicit SceneManager(Runtime& runtime) : runtime_(runtime) {}

  /// Adds a scene at the next index.
  int AddScene(std::string name, Builder builder);
  /// Work done while a scene loads asynchronously (caching art, making sounds).
  void AddPreparation(int sceneIndex, std::function<void()> step);
  [[nodiscard]] int SceneCount() const { return static_cast<int>(scenes_.size()); }
  [[nodiscard]] int ActiveScene() const { return active_; }

  /// Builds scene `index` now, replacing the current one.
  void LoadScene(int index);
  /// Starts loading scene `index`; the runtime advances it once per frame.
  std::shared_ptr<SceneLoad> LoadSceneAsync(int index);
  /// Called by the runtime in step 9 of each frame.
  void AdvanceLoads();

 private:
  struct Scene {
    std::string name;
    Builder builder;
    std::vector<std::function<void()>> preparations;
  };
  Runtime& runtime_;
  std::vector<Scene> scenes_;
  std::shared_ptr<SceneLoad> pending_;
  int active_ = -1;
};

}  // namespace tandem::platform
