/*
 * Keeps the list of scenes and switches between them, either at once through LoadScene or spread
 * over frames through AdvanceLoads. An asynchronous load waits in pending_, runs one preparation
 * per advance, and ends in the same LoadScene call as a direct switch.
 */
#include "platform/scene/SceneManager.h"

#include <cassert>

#include "platform/scene/Runtime.h"

namespace tandem::platform {

int SceneManager::AddScene(std::string name, Builder builder) {
  scenes_.push_back(Scene{std::move(name), std::move(builder), {}});
  return static_cast<int>(scenes_.size()) - 1;
}

void SceneManager::AddPreparation(int sceneIndex, std::function<void()> step) {
  assert(sceneIndex >= 0 && sceneIndex < SceneCount());
  scenes_[static_cast<std::size_t>(sceneIndex)].preparations.push_back(std::move(step));
}

void SceneManager::LoadScene(int index) {
  assert(index >= 0 && index < SceneCount());
  runtime_.DestroySceneObjects();
  active_ = index;
  scenes_[static_cast<std::size_t>(index)].builder(runtime_);
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(int index) {
  assert(index >= 0 && index < SceneCount());
  pending_ = std::make_shared<SceneLoad>();
  pending_->sceneIndex_ = index;
  return pending_;
}

void SceneManager::AdvanceLoads() {
  if (!pending_) return;
  SceneLoad& load = *pending_;
  auto& preparations = scenes_[static_cast<std::size_t>(load.sceneIndex_)].preparations;
  if (load.preparationsDone_ < preparations.size()) {
    preparations[load.preparationsDone_++]();
    // With three preparations progress reads 0.3, 0.6, then 0.9. The return leaves activation to a
    // later advance, even after the last step.
    load.progress_ = 0.9f * static_cast<float>(load.preparationsDone_) / static_cast<float>(preparations.size());
    return;
  }
  load.progress_ = 0.9f;
  if (!load.allowActivation_) return;
  // Emptied before the builder runs, so that a load the builder itself starts stays pending.
  const auto finished = std::move(pending_);
  LoadScene(finished->sceneIndex_);
  finished->progress_ = 1.0f;
  finished->done_ = true;
}

}  // namespace tandem::platform
