#pragma once

#include <variant>

#include "levelfile/BarrierKind.h"
#include "levelfile/DecorationKind.h"
#include "levelfile/GroundKind.h"
#include "levelfile/MarkerKinds.h"

namespace tandem {

struct ObjectBuild;

// The build steps of the kinds that carry no obstacle.

/// Floor, wall or ceiling: a solid body on the ground layer, drawn in the level's look as a
/// grass band over earth.
void Build(GroundKind, const ObjectBuild& build, std::monostate);
/// Spikes: a deadly trigger.
void Build(BarrierKind, const ObjectBuild& build, std::monostate);
/// A hole's exit: a marker with a pulsing picture.
void Build(HoleOutKind, const ObjectBuild& build, std::monostate);
/// A spawn point or a plain marker: only its position counts, and the level reads it from
/// the description.
template <KindText Name, KindText What>
void Build(MarkerKind<Name, What>, const ObjectBuild&, std::monostate) {}
/// A picture at its depth, with its own motion.
void Build(DecorationKind, const ObjectBuild& build, const DecorationSettings& settings);

}  // namespace tandem
