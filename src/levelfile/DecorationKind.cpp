/*
 * Turns a decoration's properties into settings and checks that its shape can carry a picture. The
 * art is looked up in the picture table, which also supplies the motion. The final check depends
 * on the art chosen before it, so it must run after the properties are read.
 */
#include "levelfile/DecorationKind.h"

#include "levelfile/LevelObjectDescription.h"
#include "levelfile/LevelProblemReporter.h"
#include "levelfile/TiledProperties.h"

namespace tandem {

void DecorationKind::ReadArt(const PropertyInput& input, Settings& settings) {
  const TiledProperties& props = input.Properties();
  const auto art = props.String("art");
  settings.art = art ? *art : input.Self().name;
  if (const DecorationArt* found = FindDecorationArt(settings.art)) {
    settings.motion = found->motion;
  } else if (!props.Has("art")) {
    // The object's name was only a fallback, so a name such as "hill" is dropped without a report.
    settings.art.clear();
  } else if (art) {
    std::string names;
    for (const DecorationArt& a : DecorationArts()) names += (names.empty() ? "" : ", ") + std::string(a.name);
    props.Reporter().Report("art", (settings.art.empty() ? std::string("no picture")
                                                         : "unknown picture \"" + settings.art + "\"") +
                                       "; set property art to one of " + names);
  }
}

void DecorationKind::ReadDepth(const PropertyInput& input, Settings& settings) {
  const TiledProperties& props = input.Properties();
  if (const auto depth = props.String("depth")) {
    if (const auto parsed = ParseDepth(*depth)) {
      settings.depth = *parsed;
    } else {
      props.Reporter().Report("depth", "property depth is \"" + *depth + "\"; it is back, middle or front");
    }
  }
}

void DecorationKind::Finish(const PropertyInput& input, Settings& settings) {
  const LevelShape& shape = input.Self().shape;
  // A decoration with no art may have any shape, since nothing is drawn. A box of exactly kMinSize
  // each way passes.
  if (input.CleanSoFar() && !settings.art.empty() &&
      (shape.kind != LevelShape::Kind::Box || shape.size.x < kMinSize || shape.size.y < kMinSize)) {
    input.Properties().Reporter().Report(
        "shape", "a decoration is drawn over its rectangle; draw a rectangle at least " +
                     LevelProblemReporter::Number(kMinSize) + " units wide and high");
  }
}

}  // namespace tandem
