#include "platform/scene/RoutineRunner.h"

#include <algorithm>

#include "platform/scene/Clock.h"
#include "platform/scene/Component.h"

namespace tandem::platform {
namespace {

/// std::push_heap and friends build a max-heap: the soonest wake must compare greatest.
struct Later {
  template <class Wake>
  bool operator()(const Wake& a, const Wake& b) const {
    return a.at > b.at || (a.at == b.at && a.order > b.order);
  }
};

}  // namespace

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
  if (!routine.Valid()) return {};
  auto entry = std::make_unique<Entry>(Entry{&owner, std::move(routine), std::make_shared<bool>(true), nextOrder_++});
  entry->routine.Begin(clock_);
  RoutineHandle handle(entry->running);
  if (entry->routine.Done()) {
    *entry->running = false;
    return handle;
  }
  Enqueue(*entry);
  running_.push_back(std::move(entry));
  return handle;
}

RoutineRunner::Entry* RoutineRunner::Find(std::uint64_t order) const {
  const auto it = std::lower_bound(running_.begin(), running_.end(), order,
                                   [](const std::unique_ptr<Entry>& e, std::uint64_t o) { return e->order < o; });
  return it != running_.end() && (*it)->order == order ? it->get() : nullptr;
}

void RoutineRunner::Enqueue(const Entry& entry) {
  wakes_.push_back({entry.routine.WakeAt(), entry.order});
  std::push_heap(wakes_.begin(), wakes_.end(), Later{});
}

void RoutineRunner::ResumeDue(Seconds now) {
  // Everything due now is taken out first, so that a routine started or re-queued in this
  // pass waits for the next one.
  due_.clear();
  while (!wakes_.empty() && wakes_.front().at <= now + kTimeEpsilon) {
    std::pop_heap(wakes_.begin(), wakes_.end(), Later{});
    const std::uint64_t order = wakes_.back().order;
    wakes_.pop_back();
    if (Entry* entry = Find(order)) due_.push_back(entry);
  }
  if (due_.empty()) return;
  std::sort(due_.begin(), due_.end(), [](const Entry* a, const Entry* b) { return a->order < b->order; });
  bool ended = false;
  for (Entry* entry : due_) {
    entry->routine.Resume();
    if (entry->routine.Done()) {
      *entry->running = false;
      ended = true;
    } else {
      Enqueue(*entry);
    }
  }
  if (ended) std::erase_if(running_, [](const std::unique_ptr<Entry>& e) { return e->routine.Done(); });
}

void RoutineRunner::DropDestroyedOwners() {
  const auto dropped = [](const std::unique_ptr<Entry>& e) { return e->owner->IsDestroyed(); };
  for (auto& e : running_)
    if (dropped(e)) *e->running = false;
  std::erase_if(running_, dropped);
  // What dropped routines left in the queue is skipped as it comes up; once it outweighs
  // the live routines, the queue is made again from them.
  if (wakes_.size() > 2 * running_.size() + 64) {
    wakes_.clear();
    for (const auto& e : running_) Enqueue(*e);
  }
}

void RoutineRunner::Clear() {
  running_.clear();
  wakes_.clear();
}

}  // namespace tandem::platform
