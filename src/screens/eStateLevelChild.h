#pragma once

namespace tandem {

/// The look of one level-select button. For a given button it only ever moves upward.
enum class eStateLevelChild {
  /// Not reached yet: the authored locked look.
  Lock = 0,
  /// The furthest level reached: open, no stars.
  Unlock = 1,
  /// Passed without a win (skipped): open with one star.
  UnlockWith1Star = 2,
  /// Won: open with three stars.
  UnlocWith3Star = 3,
};

}  // namespace tandem
