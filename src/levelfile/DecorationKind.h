#pragma once

#include <array>
#include <string>

#include "levelfile/DecorationArt.h"
#include "levelfile/KindSchema.h"
#include "world/AmbientMotion.h"

namespace tandem {

/// A picture without a body; it changes nothing in play.
struct DecorationSettings {
  /// Stem of the picture in assets/art/; one of DecorationArts(); default the object's name
  /// when that names a picture, else none (nothing is drawn).
  std::string art;
  /// Default Middle: with the terrain, in layer order.
  DecorationDepth depth = DecorationDepth::Middle;
  /// Mirrored left to right; default false.
  bool flip = false;
  /// How the picture moves on its own; each picture brings its own (DecorationArts()).
  AmbientMotion motion = AmbientMotion::None;
};

/// A picture with no body.
struct DecorationKind {
  using Settings = DecorationSettings;
  static constexpr KindTraits kTraits{
      .name = "Decoration",
      .what = "a picture with no body (see *Decorations*)",
      .shape = KindShape::Picture,
  };
  /// Smallest width or height of a decoration's rectangle; world units; 0.05.
  static constexpr float kMinSize = 0.05f;

  /// The picture is the `art` property, or else the object's name when it names one (older
  /// maps); a name that names no picture leaves the decoration undrawn, since names are free.
  static void ReadArt(const PropertyInput& input, Settings& settings);
  static void ReadDepth(const PropertyInput& input, Settings& settings);
  static constexpr std::array kProperties{
      Property<Settings>{.name = "art",
                         .rule = PropertyRule::Custom,
                         .read = &ReadArt,
                         .customType = TiledType::String,
                         .customDefault = "the object's name",
                         .meaning = "which picture, from the table below"},
      Property<Settings>{.name = "depth",
                         .rule = PropertyRule::Custom,
                         .read = &ReadDepth,
                         .customType = TiledType::String,
                         .customDefault = "`middle`",
                         .meaning = "`back`: behind the terrain (trees, fences, clouds); `middle`: over the terrain, "
                                    "behind hazards, the door and the characters; `front`: in front of the "
                                    "characters (use sparingly)"},
      Property<Settings>{.name = "flip",
                         .rule = PropertyRule::Flag,
                         .flag = &Settings::flip,
                         .meaning = "mirrors the picture left to right"},
  };
  /// A picture is drawn over a rectangle of some size.
  static void Finish(const PropertyInput& input, Settings& settings);
};

}  // namespace tandem
