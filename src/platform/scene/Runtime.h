#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Application.h"
#include "platform/scene/Clock.h"
#include "platform/scene/FrameBudget.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/scene/Screen.h"
#include "platform/Seconds.h"

namespace tandem::platform {

class AudioDevice;
class CallScheduler;
class Camera;
class ImmediateGui;
class ObjectPool;
class PhysicsWorld;
class PreferenceStore;
class RoutineRunner;
class SceneManager;
class Tweens;

/// The scene runtime: owns every scene object and the services components use, and runs
/// the frame loop. One frame, in this order:
///   1. the clock advances by the frame time;
///   2. first-frame hooks of components that have not had one;
///   3. each fixed step that is due: OnFixedStep of every component, the tweens that
///      move kinematic bodies, the physics step, then the contact callbacks of that step;
///   4. input handlers posted since the last frame (button presses, key presses);
///   5. first-frame hooks again (components created since), then OnFrame of every component;
///   6. timed sequences that are due, then scheduled calls that are due;
///   7. tweens;
///   8. the immediate-mode GUI pass, when a GUI is attached;
///   9. scene activation of a finished asynchronous load;
///  10. objects and components destroyed during the frame are removed.
class Runtime {
 public:
  /// `seed` feeds the one random source, so that a run can be repeated exactly. Only one
  /// runtime may be alive in a process at a time (a second asserts): the class-wide
  /// instances hold one game's components.
  explicit Runtime(std::uint64_t seed = 1);
  /// Marks the runtime that is no game (see below).
  struct Scratch {};
  /// A runtime alive beside the game's that only builds objects to look at them (the
  /// pictures a level will draw) and is dropped without running a frame. It is not counted
  /// as a game, so what it builds must claim no class-wide instance: level objects do not.
  explicit Runtime(Scratch);
  /// False for a scratch runtime.
  [[nodiscard]] bool IsGame() const { return isGame_; }
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // --- objects ---------------------------------------------------------------------------
  GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
  /// Marks the object and its subtree for removal at the end of the frame.
  void Destroy(GameObject& object);
  /// Marks one component for removal at the end of the frame.
  void Destroy(Component& component);
  /// Keeps a root object (and its subtree) alive when another scene is loaded.
  void KeepAcrossSceneLoads(GameObject& object);
  /// First live object with this name, active or not.
  [[nodiscard]] GameObject* Find(std::string_view name) const;
  /// First live component of type T anywhere, active or not.
  template <class T>
  [[nodiscard]] T* FindComponent() const {
    for (Component* c : components_)
      if (!c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  [[nodiscard]] std::size_t ObjectCount() const { return objects_.size(); }
  /// How many objects were ever created; changes whenever one is, so a lookup by name
  /// that found nothing need not be repeated until it does.
  [[nodiscard]] std::uint64_t CreatedCount() const { return nextObjectId_ - 1; }
  /// A fresh id for a sound source of this runtime, as its audio device keys them; ids
  /// grow with creation.
  [[nodiscard]] std::uint64_t NewAudioSourceId() { return nextAudioSourceId_++; }
  /// A fresh change stamp (see GameObject::Revision); stamps only grow.
  [[nodiscard]] std::uint64_t NextRevision() { return ++revision_; }
  /// The last stamp handed out: unchanged means no object changed since it was read.
  [[nodiscard]] std::uint64_t LastRevision() const { return revision_; }
  /// An object's activity or a component's enabled state changed, or a component was
  /// added: a component waiting for its first frame may now get it.
  void NoteActivityChange() { ++activityChanges_; }

  // --- frame loop ------------------------------------------------------------------------
  /// Runs one frame that lasted `unscaledDelta`.
  void Frame(Seconds unscaledDelta);
  /// Runs frames of `frameTime` until `duration` of game time has passed.
  void RunFor(Seconds duration, Seconds frameTime);
  /// Queues a handler to run at step 4 of the next frame.
  void PostInput(std::function<void()> handler);
  /// Sends the application-quit notification to every live component.
  void NotifyQuit();
  /// Called at the end of every fixed step, after its contact callbacks (e.g. to trace).
  void SetFixedStepObserver(std::function<void()> observer) { fixedStepObserver_ = std::move(observer); }
  /// Attaches the GUI that step 8 draws into (not owned; null detaches).
  void SetGui(ImmediateGui* gui) { gui_ = gui; }
  /// Whether Frame times its physics steps (off: a headless run needs no clock reads).
  void MeasureFrames(bool on) { measureFrames_ = on; }
  [[nodiscard]] bool MeasuresFrames() const { return measureFrames_; }
  /// Whether anything draws the frames (off: a headless run). What only shows, such as
  /// the ambient motion of decorations, is left out of frames nobody draws; on by default.
  void DrawFrames(bool on) { drawsFrames_ = on; }
  [[nodiscard]] bool DrawsFrames() const { return drawsFrames_; }
  /// The last whole frame's budget; the runtime fills in physics time when measuring,
  /// the desktop loop the rest.
  [[nodiscard]] FrameBudget& LastFrameBudget() { return budget_; }
  [[nodiscard]] const FrameBudget& LastFrameBudget() const { return budget_; }
  /// Physics time of the frame Frame() last ran (when measuring).
  [[nodiscard]] FrameBudget::Duration FramePhysicsTime() const { return framePhysics_; }

  // --- services --------------------------------------------------------------------------
  [[nodiscard]] Clock& Time() { return clock_; }
  [[nodiscard]] const Clock& Time() const { return clock_; }
  [[nodiscard]] CallScheduler& Scheduler() { return *scheduler_; }
  [[nodiscard]] RoutineRunner& Routines() { return *routines_; }
  [[nodiscard]] Tweens& Tween() { return *tweens_; }
  [[nodiscard]] PhysicsWorld& Physics() { return *physics_; }
  [[nodiscard]] Random& Rng() { return *random_; }
  [[nodiscard]] Log& Logger() { return *log_; }
  [[nodiscard]] Application& App() { return *application_; }
  [[nodiscard]] const Application& App() const { return *application_; }
  [[nodiscard]] Input& Inputs() { return *input_; }
  [[nodiscard]] Screen& Display() { return *screen_; }
  [[nodiscard]] ObjectPool& Pool() { return *pool_; }
  [[nodiscard]] SceneManager& Scenes() { return *scenes_; }
  [[nodiscard]] PreferenceStore& Prefs() { return *prefs_; }
  [[nodiscard]] AudioDevice& Audio() { return *audio_; }
  /// Replaces the preference store (the default keeps values in memory).
  void SetPreferenceStore(std::unique_ptr<PreferenceStore> prefs);
  /// Replaces the audio device (the default records what it is asked to play).
  void SetAudioDevice(std::unique_ptr<AudioDevice> audio);

  /// Live components in creation order (for backends that draw or play them).
  [[nodiscard]] const std::vector<Component*>& AllComponents() const { return components_; }
  /// Live objects in creation order.
  [[nodiscard]] std::vector<GameObject*> AllObjects() const;

 private:
  Runtime(std::uint64_t seed, bool isGame);
  /// Counted among the live games (every runtime but a scratch one).
  bool isGame_ = true;
  friend class Camera;
  friend class GameObject;
  friend class SceneManager;
  void Register(Component& component, unsigned frameHooks);
  void RunFirstFrames();
  template <class Hook>
  void ForEachActive(const std::vector<Component*>& pass, Hook&& hook);
  void MarkDestroyed(GameObject& object);
  void RemoveDestroyed();
  /// Destroys every root object not kept across loads (used by scene activation).
  void DestroySceneObjects();

  Clock clock_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;
  /// The components with frame hooks, each pass's own, in creation order: a pass visits
  /// only those whose type declares its hook, so that scenery made of colliders and
  /// sprites, or a panel that only draws, costs the physics steps nothing.
  std::vector<Component*> fixedStepPass_;
  std::vector<Component*> framePass_;
  std::vector<Component*> guiPass_;
  /// Components with any frame hook still waiting for their first frame, in creation order.
  std::vector<Component*> unstarted_;
  /// Every camera alive, in creation order, destroyed ones until they are freed.
  std::vector<Camera*> cameras_;
  std::vector<std::function<void()>> pendingInput_;
  std::uint64_t nextObjectId_ = 1;
  std::uint64_t nextAudioSourceId_ = 1;
  std::uint64_t revision_ = 0;
  /// Counted by NoteActivityChange; the first-frame passes skip when it has not moved.
  std::uint64_t activityChanges_ = 0;
  std::uint64_t activityChangesSeen_ = 0;
  bool destroyPending_ = false;
  ImmediateGui* gui_ = nullptr;
  std::function<void()> fixedStepObserver_;
  bool measureFrames_ = false;
  bool drawsFrames_ = true;
  FrameBudget::Duration framePhysics_{};
  FrameBudget budget_;

  std::unique_ptr<Log> log_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<CallScheduler> scheduler_;
  std::unique_ptr<RoutineRunner> routines_;
  std::unique_ptr<Tweens> tweens_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<Application> application_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<ObjectPool> pool_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<AudioDevice> audio_;
};

}  // namespace tandem::platform
