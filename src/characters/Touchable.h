#pragma once

namespace tandem {

/// Something that reacts when a character runs into it (an object tagged "Trap").
class Touchable {
 public:
  virtual ~Touchable() = default;

  /// A character, or an object carried by one, touched it.
  virtual void Activion() = 0;
};

}  // namespace tandem
