#include "platform/sdl/PlainText.h"

#include <cctype>

namespace tandem::platform {

std::string PlainText::Of(std::string_view text, bool richText) {
  if (!richText) return std::string(text);
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    // A tag is '<', then a letter or '/', up to the next '>' with no '<' in between.
    if (text[at] == '<' && at + 1 < text.size()) {
      const auto first = static_cast<unsigned char>(text[at + 1]);
      if (first == '/' || std::isalpha(first) != 0) {
        const std::size_t close = text.find_first_of("<>", at + 1);
        if (close != std::string_view::npos && text[close] == '>') {
          at = close + 1;
          continue;
        }
      }
    }
    plain += text[at++];
  }
  return plain;
}

}  // namespace tandem::platform
