#pragma once

#include <string>
#include <string_view>

namespace tandem {

namespace platform {
class Runtime;
}

/// Hands a store or web address to the platform's URL opener, never to a shell. Where
/// nothing can open it (no address, an address the platform refuses, no opener on this
/// system) the warning goes to the diagnostic log and the caller carries on.
class StorePage {
 public:
  /// The warning logged when an address cannot be opened.
  static constexpr std::string_view kInvalidOsWarning = "Unable to open URL, invalid OS";

  /// True when the address went to an opener.
  static bool Open(platform::Runtime& runtime, const std::string& url);
};

}  // namespace tandem
