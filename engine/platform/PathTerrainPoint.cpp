/*
 * Registers a control point's four fields with the record builder, under the names by which
 * records refer to them.
 */
#include "engine/platform/PathTerrainPoint.h"

#include "engine/assets/FieldCodec.h"

namespace engine {

void PathTerrainPoint::describe(RecordBuilder<PathTerrainPoint>& r) {
    r.field("position", &PathTerrainPoint::position)
        .field("type", &PathTerrainPoint::type)
        .field("direction", &PathTerrainPoint::direction)
        .field("radius", &PathTerrainPoint::radius);
}

}  // namespace engine
