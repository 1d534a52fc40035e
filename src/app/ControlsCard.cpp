/*
 * Keeps the card's labels in step with PlayerControls: OnFrame compares a snapshot of what the
 * labels depend on with the last one written and calls Refresh on a difference, while PressedCell
 * begins or cancels a wait and refreshes at once.
 */
#include "app/ControlsCard.h"

#include "app/KeyBindings.h"
#include "app/PlayerControls.h"
#include "platform/ui/TextLabel.h"

namespace tandem {

ControlsCard::Shown ControlsCard::Now() const {
  const auto& waiting = controls->Waiting();
  // Without a wait, action and device are fixed fillers, and the waiting flag tells them from a
  // real wait on Left.
  return {controls->Revision(), waiting.has_value(), waiting ? waiting->action : ControlAction::Left,
          waiting ? waiting->device : ControlMap::Device::Keyboard, controls->Message()};
}

void ControlsCard::OnFrame() {
  if (controls == nullptr || (shown_ && *shown_ == Now())) return;
  Refresh();
}

void ControlsCard::Refresh() {
  if (controls == nullptr) return;
  shown_ = Now();
  const auto& waiting = controls->Waiting();
  for (const Cell& cell : cells) {
    if (cell.label == nullptr) continue;
    const bool thisOne = waiting && waiting->action == cell.action && waiting->device == cell.device;
    if (thisOne)
      cell.label->SetText(cell.device == ControlMap::Device::Keyboard ? "Press a key…" : "Press a button…");
    else
      cell.label->SetText(key_bindings::OneOf(key_bindings::LabelsOf(controls->Map(), cell.action, cell.device)));
  }
  if (message != nullptr) message->SetText(controls->Message());
}

void ControlsCard::PressedCell(ControlAction action, ControlMap::Device device) {
  if (controls == nullptr) return;
  const auto& waiting = controls->Waiting();
  // Worked out before CancelWait, since afterwards nothing would tell whether this cell was the
  // one waiting.
  const bool same = waiting && waiting->action == action && waiting->device == device;
  controls->CancelWait();
  if (!same) controls->BeginWait(action, device);
  Refresh();
}

}  // namespace tandem
