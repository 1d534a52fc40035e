/*
 * Runs each routine to its first wait, keeps the unfinished ones and resumes them when due. A
 * shared flag tells handles whether a routine still runs.
 */
#include "platform/RoutineRunner.h"

#include <algorithm>

#include "platform/Clock.h"

namespace tandem::platform {

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
  if (!routine.Valid()) return {};
  auto entry = std::make_unique<Entry>(Entry{&owner, std::move(routine), std::make_shared<bool>(true)});
  entry->routine.Begin(clock_);
  RoutineHandle handle(entry->running);
  if (entry->routine.Done()) {
    *entry->running = false;
    return handle;
  }
  running_.push_back(std::move(entry));
  return handle;
}

void RoutineRunner::ResumeDue(Seconds now) {
  const std::size_t count = running_.size();
  // The count is taken first so routines started by a resumed one wait; the second check covers a
  // list that shrank meanwhile.
  for (std::size_t i = 0; i < count && i < running_.size(); ++i) {
    // Entries live on the heap, so this reference survives the vector growing during Resume.
    Entry& entry = *running_[i];
    if (entry.routine.Done() || entry.routine.WakeAt() > now + kTimeEpsilon) continue;
    entry.routine.Resume();
    if (entry.routine.Done()) *entry.running = false;
  }
  std::erase_if(running_, [](const std::unique_ptr<Entry>& e) { return e->routine.Done(); });
}

void RoutineRunner::DropOwner(const Component& owner) {
  for (auto& e : running_)
    if (e->owner == &owner) *e->running = false;
  std::erase_if(running_, [&](const std::unique_ptr<Entry>& e) { return e->owner == &owner; });
}

}  // namespace tandem::platform
