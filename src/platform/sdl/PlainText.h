#pragma once

#include <string>
#include <string_view>

namespace tandem::platform {

/// The characters of a label as a reader sees them, for a backend that draws one plain
/// style: markup tags such as `<color=#ff0000>`, `</color>` or `<b>` are dropped when the
/// label uses rich text (the same tag rule as TypedText), kept as written otherwise.
class PlainText {
 public:
  [[nodiscard]] static std::string Of(std::string_view text, bool richText);
};

}  // namespace tandem::platform
