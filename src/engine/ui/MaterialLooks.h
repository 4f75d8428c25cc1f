#pragma once
// The looks of the materials the interface knows beyond plain drawing, made as extra meshes
// for the painter: the main texture's offset (the picture wraps around, for scrolling
// backgrounds) and the flowing light, a soft band of "_FlowColor" swept across the graphic at
// "_Angle" degrees, "_Width" wide (in quarters of the graphic's extent along the sweep), whose
// place is "_TimeFtd" of "_Duration": before the graphic at 0, past it at the end.
#include "engine/core/Math.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Material;

namespace material_looks {

inline constexpr const char* kFlowLightShader = "Custom/FlowLightShader";

// `mesh` with its main-texture offset applied: a single quad over `uvRect` becomes up to four
// quads whose texture coordinates wrap inside `uvRect`. Answers `mesh` itself when there is
// no offset or the mesh is not one quad; otherwise fills and answers `out`.
const Mesh& Scrolled(const Mesh& mesh, const Material* material, Rect uvRect, Mesh& out);

// The light band over `rect` for a flowing-light material, into `out`; false when the
// material is not one or the band lies outside the rectangle (between sweeps).
bool FlowBand(const Material* material, Rect rect, Mesh& out);

}  // namespace material_looks
}  // namespace engine
