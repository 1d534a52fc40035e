#include "levelfile/LevelObjectKind.h"

#include <array>
#include <utility>

namespace tandem {
namespace {

constexpr std::array<std::pair<LevelObjectKind, std::string_view>, 19> kNames{{
    {LevelObjectKind::Ground, "Ground"},
    {LevelObjectKind::Barrier, "Barrier"},
    {LevelObjectKind::Portal, "Portal"},
    {LevelObjectKind::HoleIn, "HoleIn"},
    {LevelObjectKind::HoleOut, "HoleOut"},
    {LevelObjectKind::Key, "Key"},
    {LevelObjectKind::Cage, "Cage"},
    {LevelObjectKind::Plant, "Plant"},
    {LevelObjectKind::Fire, "Fire"},
    {LevelObjectKind::AngryPig, "AngryPig"},
    {LevelObjectKind::Ice, "Ice"},
    {LevelObjectKind::PlatformMove, "PlatformMove"},
    {LevelObjectKind::PlatformRotate, "PlatformRotate"},
    {LevelObjectKind::PlatformSpawn, "PlatformSpawn"},
    {LevelObjectKind::SpawnCharacter1, "SpawnCharacter1"},
    {LevelObjectKind::SpawnCharacter2, "SpawnCharacter2"},
    {LevelObjectKind::SpawnDoor, "SpawnDoor"},
    {LevelObjectKind::Point, "Point"},
    {LevelObjectKind::Decoration, "Decoration"},
}};

}  // namespace

std::string_view KindName(LevelObjectKind kind) {
  for (const auto& [k, name] : kNames) {
    if (k == kind) return name;
  }
  return "?";
}

std::optional<LevelObjectKind> ParseKind(std::string_view name) {
  for (const auto& [kind, n] : kNames) {
    if (n == name) return kind;
  }
  return std::nullopt;
}

bool IsObstacle(LevelObjectKind kind) {
  switch (kind) {
    case LevelObjectKind::Portal:
    case LevelObjectKind::HoleIn:
    case LevelObjectKind::Key:
    case LevelObjectKind::Cage:
    case LevelObjectKind::Plant:
    case LevelObjectKind::Fire:
    case LevelObjectKind::AngryPig:
    case LevelObjectKind::Ice:
    case LevelObjectKind::PlatformMove:
    case LevelObjectKind::PlatformRotate:
    case LevelObjectKind::PlatformSpawn:
      return true;
    default:
      return false;
  }
}

bool IsGround(LevelObjectKind kind) {
  switch (kind) {
    case LevelObjectKind::Ground:
    case LevelObjectKind::Ice:
    case LevelObjectKind::PlatformMove:
    case LevelObjectKind::PlatformRotate:
    case LevelObjectKind::PlatformSpawn:
      return true;
    default:
      return false;
  }
}

bool HasBody(LevelObjectKind kind) {
  switch (kind) {
    case LevelObjectKind::HoleOut:
    case LevelObjectKind::SpawnCharacter1:
    case LevelObjectKind::SpawnCharacter2:
    case LevelObjectKind::SpawnDoor:
    case LevelObjectKind::Point:
    case LevelObjectKind::Decoration:
      return false;
    default:
      return true;
  }
}

std::string_view DefaultTag(LevelObjectKind kind) {
  switch (kind) {
    case LevelObjectKind::Barrier:
    case LevelObjectKind::Fire:
    case LevelObjectKind::AngryPig:
      return "Barrier";
    case LevelObjectKind::Portal:
      return "Portal";
    case LevelObjectKind::HoleIn:
      return "HoleIn";
    case LevelObjectKind::Key:
      return "Key";
    case LevelObjectKind::Cage:
      return "Cage";
    case LevelObjectKind::Ice:
      return "Trap";
    default:
      return {};
  }
}

}  // namespace tandem
