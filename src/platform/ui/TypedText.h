#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tandem::platform {

/// Cuts a text after a number of visible characters, for typing it out letter by letter.
/// A UTF-8 character counts as one whatever its byte length. With rich text, markup tags
/// such as `<color=#ff0000>`, `</color>` or `<b>` are kept whole and count as nothing, and
/// tags still open at the cut are closed so the shown part stays well formed.
class TypedText {
 public:
  TypedText(std::string_view text, bool richText);

  /// Characters a reader sees once the whole text is typed.
  [[nodiscard]] std::size_t VisibleCount() const { return visibleCount_; }
  /// The text up to and including its `count`-th visible character; all of it when
  /// `count` reaches VisibleCount().
  [[nodiscard]] std::string Prefix(std::size_t count) const;

 private:
  /// Byte length of the tag starting at `at`, or 0 when `<` there is ordinary text.
  [[nodiscard]] std::size_t TagLength(std::size_t at) const;

  std::string text_;
  bool richText_;
  std::size_t visibleCount_ = 0;
};

}  // namespace tandem::platform
