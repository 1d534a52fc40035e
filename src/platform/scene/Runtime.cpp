#include "platform/scene/Runtime.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "platform/scene/Application.h"
#include "platform/audio/AudioDevice.h"
#include "platform/scene/CallScheduler.h"
#include "platform/ui/Input.h"
#include "platform/Log.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/scene/ObjectPool.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/Random.h"
#include "platform/scene/RoutineRunner.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Screen.h"
#include "platform/tweens/Tweens.h"

namespace tandem::platform {
namespace {

/// The runtimes alive in this process. The managers' class-wide `instance` slots hold one
/// game's components, so a second game alive beside the first would read the other's.
std::atomic<int> liveRuntimes{0};

}  // namespace

Runtime::Runtime(std::uint64_t seed)
    : log_(std::make_unique<Log>()),
      random_(std::make_unique<Random>(seed)),
      scheduler_(std::make_unique<CallScheduler>()),
      routines_(std::make_unique<RoutineRunner>(clock_)),
      tweens_(std::make_unique<Tweens>(*this)),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      application_(std::make_unique<Application>()),
      input_(std::make_unique<Input>()),
      screen_(std::make_unique<Screen>()),
      pool_(std::make_unique<ObjectPool>(*this)),
      scenes_(std::make_unique<SceneManager>(*this)),
      prefs_(std::make_unique<MemoryPreferenceStore>()),
      audio_(MakeDefaultAudioDevice()) {
  [[maybe_unused]] const int alreadyLive = liveRuntimes.fetch_add(1);
  assert(alreadyLive == 0 && "one runtime at a time: the class-wide instances belong to one game");
}

Runtime::~Runtime() {
  liveRuntimes.fetch_sub(1);
  // Coroutine frames may hold references into components: end them first, then the
  // objects (whose colliders unregister from the physics world), then the services.
  routines_->Clear();
  // Cached lookups would still name the components now marked destroyed, some of them
  // freed before their object; from here on every lookup finds none, as it should.
  for (auto& object : objects_) {
    object->destroyed_ = true;
    object->ForgetLookups();
    object->Stamp();  // a sync during the teardown takes their colliders out
  }
  for (Component* c : components_) c->destroyed_ = true;
  components_.clear();
  fixedStepPass_.clear();
  framePass_.clear();
  guiPass_.clear();
  unstarted_.clear();
  objects_.clear();
}

GameObject& Runtime::CreateGameObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  object->id_ = nextObjectId_++;
  GameObject& ref = *object;
  objects_.push_back(std::move(object));
  if (parent != nullptr) ref.SetParent(parent, false);
  return ref;
}

void Runtime::MarkDestroyed(GameObject& object) {
  if (object.destroyed_) return;
  object.destroyed_ = true;
  for (auto& c : object.components_) c->destroyed_ = true;
  object.ForgetLookups();
  object.Stamp();
  for (std::size_t i = 0; i < object.ChildCount(); ++i) MarkDestroyed(object.Child(i));
}

void Runtime::Destroy(GameObject& object) {
  MarkDestroyed(object);
  destroyPending_ = true;
}

void Runtime::Destroy(Component& component) {
  component.destroyed_ = true;
  component.gameObject().ForgetLookups();
  component.gameObject().MarkChanged();
  destroyPending_ = true;
}

void Runtime::KeepAcrossSceneLoads(GameObject& object) {
  assert(object.Parent() == nullptr && "only root objects can be kept across scene loads");
  object.keepAcrossLoads_ = true;
}

GameObject* Runtime::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (!o->destroyed_ && o->Name() == name) return o.get();
  return nullptr;
}

std::vector<GameObject*> Runtime::AllObjects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (const auto& o : objects_)
    if (!o->destroyed_) out.push_back(o.get());
  return out;
}

void Runtime::SetPreferenceStore(std::unique_ptr<PreferenceStore> prefs) { prefs_ = std::move(prefs); }

void Runtime::SetAudioDevice(std::unique_ptr<AudioDevice> audio) { audio_ = std::move(audio); }

void Runtime::Register(Component& component, unsigned frameHooks) {
  components_.push_back(&component);
  if (frameHooks == 0) return;
  if ((frameHooks & Component::kFixedStepHook) != 0) fixedStepPass_.push_back(&component);
  if ((frameHooks & Component::kFrameHook) != 0) framePass_.push_back(&component);
  if ((frameHooks & Component::kGuiHook) != 0) guiPass_.push_back(&component);
  unstarted_.push_back(&component);
  NoteActivityChange();
}

template <class Hook>
void Runtime::ForEachActive(const std::vector<Component*>& pass, Hook&& hook) {
  // Components added during the pass wait for the next one; the vector may grow meanwhile.
  const std::size_t count = pass.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = pass[i];
    // Component::IsActiveAndEnabled, spelt out: this loop runs for every component
    // several times a frame.
    if (c->started_ && c->enabled_ && !c->destroyed_ && c->owner_.activeInHierarchy_) hook(*c);
  }
}

void Runtime::RunFirstFrames() {
  // Nothing waiting can have become active and enabled unless some activity changed.
  if (activityChanges_ == activityChangesSeen_) return;
  activityChangesSeen_ = activityChanges_;  // changes made by the hooks below count for the next pass
  // A first-frame hook may create components; those get theirs in the same pass.
  for (std::size_t i = 0; i < unstarted_.size(); ++i) {
    Component* c = unstarted_[i];
    if (c->started_ || !c->enabled_ || c->destroyed_ || !c->owner_.activeInHierarchy_) continue;
    c->started_ = true;
    c->OnFirstFrame();
  }
  std::erase_if(unstarted_, [](const Component* c) { return c->started_; });
}

void Runtime::PostInput(std::function<void()> handler) { pendingInput_.push_back(std::move(handler)); }

void Runtime::Frame(Seconds unscaledDelta) {
  clock_.BeginFrame(unscaledDelta);
  RunFirstFrames();

  framePhysics_ = {};
  while (clock_.BeginFixedStepIfDue()) {
    ForEachActive(fixedStepPass_, [](Component& c) { c.OnFixedStep(); });
    tweens_->AdvancePhysics(clock_.FixedDeltaTime());
    if (measureFrames_) {
      const auto start = std::chrono::steady_clock::now();
      physics_->Step();
      framePhysics_ += std::chrono::steady_clock::now() - start;
    } else {
      physics_->Step();
    }
    if (fixedStepObserver_) fixedStepObserver_();
    clock_.EndFixedStep();
  }

  auto input = std::move(pendingInput_);
  pendingInput_.clear();
  for (auto& handler : input) handler();

  RunFirstFrames();
  ForEachActive(framePass_, [](Component& c) { c.OnFrame(); });

  routines_->ResumeDue(clock_.Now());
  scheduler_->RunDue(clock_.Now());
  tweens_->Advance(clock_.DeltaTime());

  if (gui_ != nullptr) {
    ImmediateGui& gui = *gui_;
    ForEachActive(guiPass_, [&gui](Component& c) { c.OnGui(gui); });
  }

  scenes_->AdvanceLoads();
  RemoveDestroyed();
}

void Runtime::RunFor(Seconds duration, Seconds frameTime) {
  const Seconds end = clock_.FrameTime() + duration;
  while (clock_.FrameTime() + kTimeEpsilon < end) Frame(frameTime);
}

void Runtime::NotifyQuit() {
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (!components_[i]->destroyed_) components_[i]->OnApplicationQuit();
}

void Runtime::DestroySceneObjects() {
  for (const auto& o : objects_)
    if (o->Parent() == nullptr && !o->keepAcrossLoads_) MarkDestroyed(*o);
  destroyPending_ = true;
}

void Runtime::RemoveDestroyed() {
  if (!destroyPending_) return;
  destroyPending_ = false;

  // One pass each over what runs on time, however many components went.
  routines_->DropDestroyedOwners();
  scheduler_->DropDestroyedOwners();
  tweens_->ForgetDestroyed();
  const auto destroyed = [](const Component* c) { return c->destroyed_; };
  for (auto* list : {&components_, &fixedStepPass_, &framePass_, &guiPass_, &unstarted_}) std::erase_if(*list, destroyed);

  // Detach destroyed objects from live parents before anything is freed.
  for (const auto& o : objects_) {
    if (!o->destroyed_) continue;
    GameObject* parent = o->Parent();
    if (parent != nullptr && !parent->destroyed_) o->transform_.SetParent(nullptr, false);
  }
  // Free destroyed components of live objects.
  for (const auto& o : objects_) {
    if (o->destroyed_) continue;
    std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
  }
  // Free destroyed objects; children before parents is not required since links are
  // non-owning, but clear the links so no destructor walks a freed parent.
  for (const auto& o : objects_) {
    if (!o->destroyed_) continue;
    o->components_.clear();
  }
  for (const auto& o : objects_) {
    if (!o->destroyed_) continue;
    o->transform_.parent_ = nullptr;
    o->transform_.children_.clear();
    o->transform_.worldKnown_ = false;
  }
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

}  // namespace tandem::platform
