/*
 * Checks an address by scheme, characters and configured prefix before recording it and passing it
 * to the handler, if one is set.
 */
#include "platform/scene/Application.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tandem::platform {

bool Application::IsOpenableUrl(std::string_view url) {
  static constexpr std::array<std::string_view, 3> kSchemes{"market://", "https://", "http://"};
  const bool known = std::any_of(kSchemes.begin(), kSchemes.end(), [&](std::string_view scheme) {
    return url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme;
  });
  if (!known) return false;
  // Control characters and spaces have no place in an address and could confuse an opener.
  return std::none_of(url.begin(), url.end(), [](char c) {
    // Where char is signed, bytes above 0x7f would be negative and count as control characters
    // without this cast.
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

bool Application::OpenUrl(const std::string& url) {
  if (!IsOpenableUrl(url) || !url.starts_with(urlPrefix_)) return false;
  openedUrls_.push_back(url);
  if (urlHandler_) urlHandler_(url);
  return true;
}

}  // namespace tandem::platform
