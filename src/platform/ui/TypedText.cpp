/*
 * Splits a text into tags, which take no typing time, and visible characters, which do. The
 * constructor counts the characters once, and Prefix walks the text again by the same two helpers,
 * so both must agree on what a tag is. Prefix keeps a stack of open tag names and closes what is
 * left at the cut.
 */
#include "platform/ui/TypedText.h"

#include <cctype>
#include <vector>

namespace tandem::platform {
namespace {

/// Bytes of the UTF-8 character whose first byte is `lead`; a stray byte counts alone.
std::size_t Utf8Length(unsigned char lead) {
  if ((lead & 0xE0U) == 0xC0U) return 2;
  if ((lead & 0xF0U) == 0xE0U) return 3;
  if ((lead & 0xF8U) == 0xF0U) return 4;
  // Never 0, so the scans that step by this length always move on, even over malformed bytes.
  return 1;
}

/// Name of a tag's element: `color` for both `<color=#f00>` and `</color>`.
std::string_view TagName(std::string_view tag) {
  std::size_t begin = 1;
  if (tag.size() > begin && tag[begin] == '/') ++begin;
  std::size_t end = begin;
  while (end < tag.size() && tag[end] != '=' && tag[end] != ' ' && tag[end] != '>' && tag[end] != '/') ++end;
  return tag.substr(begin, end - begin);
}

}  // namespace

TypedText::TypedText(std::string_view text, bool richText) : text_(text), richText_(richText) {
  for (std::size_t at = 0; at < text_.size();) {
    if (const std::size_t tag = TagLength(at); tag > 0) {
      at += tag;
      continue;
    }
    at += Utf8Length(static_cast<unsigned char>(text_[at]));
    ++visibleCount_;
  }
}

std::size_t TypedText::TagLength(std::size_t at) const {
  if (!richText_ || text_[at] != '<' || at + 1 >= text_.size()) return 0;
  const auto first = static_cast<unsigned char>(text_[at + 1]);
  if (first != '/' && std::isalpha(first) == 0) return 0;
  const std::size_t close = text_.find_first_of("<>", at + 1);
  // Another `<` before the `>` makes the first one ordinary text: in `<b<i>` the characters `<b`
  // are visible and `<i>` is the tag.
  if (close == std::string::npos || text_[close] != '>') return 0;
  return close - at + 1;
}

std::string TypedText::Prefix(std::size_t count) const {
  if (count >= visibleCount_) return text_;
  std::string shown;
  std::vector<std::string_view> open;
  std::size_t at = 0;
  // Stops right after the last wanted character, so tags behind it are not copied: one character
  // of `<b>ab</b>` gives `<b>a` and the closing loop adds `</b>`.
  for (std::size_t typed = 0; typed < count && at < text_.size();) {
    if (const std::size_t length = TagLength(at); length > 0) {
      const std::string_view tag = std::string_view(text_).substr(at, length);
      const std::string_view name = TagName(tag);
      if (tag[1] == '/') {
        for (auto it = open.rbegin(); it != open.rend(); ++it)
          if (*it == name) {
            // A reverse iterator's base lies one element further on, hence the step before
            // erasing. The erase invalidates the iterators, so the loop must end here.
            open.erase(std::next(it).base());
            break;
          }
      } else if (tag[length - 2] != '/') {
        open.push_back(name);
      }
      shown += tag;
      at += length;
      continue;
    }
    const std::size_t length = Utf8Length(static_cast<unsigned char>(text_[at]));
    shown.append(text_, at, length);
    at += length;
    ++typed;
  }
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    shown += "</";
    shown += *it;
    shown += '>';
  }
  return shown;
}

}  // namespace tandem::platform
