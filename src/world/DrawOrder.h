#pragma once

namespace tandem {

/// Sorting orders of everything drawn in the world, back to front. Kept in one list so
/// that the relations between them (a held character behind the cage's bars, a free one
/// in front of them, a carried key in front of both) are read and changed in one place.
struct DrawOrder {
  /// The home and level backgrounds, behind everything; −100.
  static constexpr int kBackground = -100;
  /// Decorations at depth "back", behind the terrain; −1.
  static constexpr int kBackDecoration = -1;
  /// Terrain, decorations at depth "middle" and the resting art of hazards; 0.
  static constexpr int kGround = 0;
  /// What moves or glows on the ground: flames, enemies, holes, portals, plants; 1.
  static constexpr int kHazard = kGround + 1;
  /// The exit door; 1.
  static constexpr int kDoor = 1;
  /// A character held in a cage, behind the bars; 1.
  static constexpr int kHeldCharacter = 1;
  /// The cage's bars; 2.
  static constexpr int kCage = 2;
  /// A character that is free; 3.
  static constexpr int kCharacter = 3;
  /// Keys, lying or carried: in front of the characters; 4.
  static constexpr int kKey = 4;
  /// Decorations at depth "front", in front of the characters; 5.
  static constexpr int kFrontDecoration = 5;
  /// The shapes that tell the characters apart without colour (an option), in front of
  /// everything of the level that could hide them; 6.
  static constexpr int kCharacterMark = 6;
  /// Particle bursts (hearts, the death puff), in front of the whole level; 10.
  static constexpr int kEffect = 10;
  /// The on-screen panels and buttons, over the whole world; 100.
  static constexpr int kCanvas = 100;

  static_assert(kHeldCharacter < kCage && kCage < kCharacter, "the cage's bars stand between held and free");
  static_assert(kCharacter < kKey && kKey < kFrontDecoration, "a carried key shows in front of its carrier");
  static_assert(kFrontDecoration < kEffect, "bursts show over the whole level");
  static_assert(kFrontDecoration < kCharacterMark, "nothing of the level hides a character's mark");
};

}  // namespace tandem
