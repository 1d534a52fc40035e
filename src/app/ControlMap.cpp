/*
 * Keeps the names of the keys and controller buttons of each action, and converts them to and from
 * one line of stored text. Defaults fills a map from the key_bindings tables; Encode writes a map
 * with its names escaped, and Parse splits the text, unescapes the names and has Broken check the
 * finished map before returning it. Assign checks a single name and swaps it in, so a map that
 * keeps the rules still keeps them afterwards. Names are compared as exact strings, which is why
 * Assignable accepts just the backend's own spelling.
 */
#include "app/ControlMap.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <set>

#include "app/KeyBindings.h"
#include "platform/sdl/SdlInput.h"

namespace tandem {
namespace {

using Device = ControlMap::Device;

constexpr std::size_t IndexOf(ControlAction action) { return static_cast<std::size_t>(action); }

// In Device order: Encode indexes this by the enum value, and Parse takes the first word for the
// keyboard.
constexpr const char* kDeviceWords[] = {"keys", "pads"};

// The separators of the stored text (; , = .) and the % itself fall outside these ranges, so an
// escaped name can never be split in the wrong place.
bool Plain(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
}

std::string Escaped(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : name) {
    if (Plain(c)) {
      out += c;
    } else {
      // Going through unsigned char keeps a byte above 127 from shifting as a negative number. A
      // '+' is byte 0x2B and becomes %2B.
      const auto byte = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

std::optional<std::string> Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    unsigned value = 0;
    // A '%' needs two characters after it: in "a%2" i is 1 and i + 2 equals the size 3, so the
    // text is refused.
    if (i + 2 >= text.size()) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
    // from_chars stops at the first character that is not a hex digit, so the end check refuses
    // %4G, of which only the 4 was read.
    if (error != std::errc() || end != text.data() + i + 3) return std::nullopt;
    out += static_cast<char>(value);
    i += 2;
  }
  return out;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  // Empty parts are kept: "a,,b" gives three, and an empty text gives one empty part, which Parse
  // then refuses as a malformed entry.
  while (true) {
    const std::size_t at = text.find(separator, from);
    parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

}  // namespace

const ControlMap& ControlMap::Defaults() {
  static const ControlMap defaults = [] {
    ControlMap map;
    // The order of the table's rows decides which name is first on an action's list, the one
    // Assign replaces.
    for (const auto& k : key_bindings::kDefaultKeys) map.keys_[IndexOf(k.action)].emplace_back(k.name);
    for (const auto& p : key_bindings::kDefaultPads) map.pads_[IndexOf(p.action)].emplace_back(p.name);
    return map;
  }();
  return defaults;
}

std::string_view ControlMap::Id(ControlAction action) {
  // Indexed by the enum value, so the order must match ControlAction. The ids are also part of the
  // stored text: Parse refuses a map saved under an id that has since changed.
  constexpr std::string_view kIds[] = {"left", "right", "jump", "push", "restart", "next", "home"};
  return kIds[IndexOf(action)];
}

std::string_view ControlMap::Title(ControlAction action) {
  constexpr std::string_view kTitles[] = {"Run left", "Run right", "Jump", "Push", "Restart", "Next level", "Home"};
  return kTitles[IndexOf(action)];
}

bool ControlMap::HasPads(ControlAction action) { return key_bindings::ButtonOf(action) != nullptr; }

std::string ControlMap::Canonical(Device device, std::string_view name) {
  if (device == Device::Keyboard) {
    // Going from name to code and back yields the backend's spelling. An unknown key has the code
    // 0, an unknown controller button one below 0.
    const auto key = platform::SdlInput::KeyFromName(name);
    return key == 0 ? std::string() : platform::SdlInput::KeyName(key);
  }
  const auto pad = platform::SdlInput::ControllerButtonFromName(name);
  return pad < 0 ? std::string() : platform::SdlInput::ControllerButtonName(pad);
}

bool ControlMap::Assignable(Device device, std::string_view name) {
  const std::string canonical = Canonical(device, name);
  // Other spellings are refused because "space" on one list and "Space" on another would not be
  // noticed as the same key.
  if (canonical.empty() || canonical != name) return false;
  const auto reserved = [&canonical](const auto& list) {
    return std::any_of(std::begin(list), std::end(list), [&canonical](const char* r) { return canonical == r; });
  };
  return device == Device::Keyboard ? !reserved(key_bindings::kReservedKeys) : !reserved(key_bindings::kReservedPads);
}

const std::vector<std::string>& ControlMap::Names(ControlAction action, Device device) const {
  return device == Device::Keyboard ? keys_[IndexOf(action)] : pads_[IndexOf(action)];
}

std::vector<std::string>& ControlMap::List(ControlAction action, Device device) {
  return device == Device::Keyboard ? keys_[IndexOf(action)] : pads_[IndexOf(action)];
}

bool ControlMap::Assign(ControlAction action, Device device, std::string_view name) {
  if (!Assignable(device, name) || (device == Device::Controller && !HasPads(action))) return false;
  std::vector<std::string>& own = List(action, device);
  // There must be a first name to replace, as front() is undefined on an empty list.
  if (own.empty()) return false;
  for (const ControlAction other : kControlActions) {
    std::vector<std::string>& list = List(other, device);
    const auto found = std::find(list.begin(), list.end(), name);
    if (found == list.end()) continue;
    // The one it replaces takes its place, on this action or another.
    *found = own.front();
    break;
  }
  // Must follow the swap, which still needs the old first name. With jump on Space,W and push on
  // X, assigning X to jump gives push Space and jump X,W. A name that was on no list simply
  // replaces the old one, which is then dropped.
  own.front() = std::string(name);
  return true;
}

std::string ControlMap::Encode() const {
  std::string text;
  for (const ControlAction action : kControlActions)
    for (const Device device : {Device::Keyboard, Device::Controller}) {
      const auto& names = Names(action, device);
      // An action without controller buttons writes no entry; Parse then leaves its list empty,
      // which Broken accepts for such an action.
      if (names.empty()) continue;
      if (!text.empty()) text += ';';
      text += std::string(Id(action)) + "." + kDeviceWords[static_cast<int>(device)] + "=";
      for (std::size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : ",") + Escaped(names[i]);
    }
  return text;
}

std::optional<ControlMap> ControlMap::Parse(std::string_view text, std::string& problem) {
  ControlMap map;
  std::set<std::string> seen;
  for (const std::string_view entry : Split(text, ';')) {
    const std::size_t equals = entry.find('=');
    const std::size_t dot = entry.find('.');
    if (equals == std::string_view::npos || dot == std::string_view::npos || dot > equals) {
      problem = "an entry is not \"action.keys=...\"";
      return std::nullopt;
    }
    const std::string_view id = entry.substr(0, dot);
    const std::string_view word = entry.substr(dot + 1, equals - dot - 1);
    const auto action =
        std::find_if(kControlActions.begin(), kControlActions.end(), [id](ControlAction a) { return Id(a) == id; });
    const auto device = std::find(std::begin(kDeviceWords), std::end(kDeviceWords), word);
    if (action == kControlActions.end() || device == std::end(kDeviceWords)) {
      problem = "unknown entry " + std::string(entry.substr(0, equals));
      return std::nullopt;
    }
    // Without this a repeated entry would append its names to the list of the first one.
    if (!seen.insert(std::string(entry.substr(0, equals))).second) {
      problem = std::string(entry.substr(0, equals)) + " is given twice";
      return std::nullopt;
    }
    const Device which = device == std::begin(kDeviceWords) ? Device::Keyboard : Device::Controller;
    std::vector<std::string>& list = map.List(*action, which);
    for (const std::string_view escaped : Split(entry.substr(equals + 1), ',')) {
      const auto name = Unescaped(escaped);
      if (!name) {
        problem = "a name is badly escaped";
        return std::nullopt;
      }
      list.push_back(*name);
    }
  }
  // Checked once all entries are in, because a missing list or a name shared by two actions shows
  // only then.
  problem = map.Broken();
  if (!problem.empty()) return std::nullopt;
  return map;
}

std::string ControlMap::Broken() const {
  for (const Device device : {Device::Keyboard, Device::Controller}) {
    // A new set for each device: a key and a controller button may have the same name. A name
    // given twice on one action is caught as well.
    std::set<std::string> used;
    for (const ControlAction action : kControlActions) {
      const auto& names = Names(action, device);
      const bool takes = device == Device::Keyboard || HasPads(action);
      if (!takes && !names.empty()) return std::string(Id(action)) + " has controller buttons";
      if (takes && names.empty())
        return std::string(Id(action)) + (device == Device::Keyboard ? " has no key" : " has no controller button");
      for (const std::string& name : names) {
        if (!Assignable(device, name)) return "'" + name + "' cannot be on " + std::string(Id(action));
        if (!used.insert(name).second) return "'" + name + "' is on two actions";
      }
    }
  }
  return "";
}

}  // namespace tandem
