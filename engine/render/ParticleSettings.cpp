/*
 * Reads the particle enums from their names and registers the fields of a burst under the names
 * used in data.
 */
#include "engine/render/ParticleSettings.h"

#include "engine/assets/FieldCodec.h"
#include "engine/assets/RecordBuilder.h"

namespace engine {

// The match is case-sensitive; on an unknown name out keeps its earlier value and the result is
// false.
bool enumFromName(std::string_view name, EmitterShape& out) {
    if (name == "Point") out = EmitterShape::Point;
    else if (name == "Circle") out = EmitterShape::Circle;
    else if (name == "Cone") out = EmitterShape::Cone;
    else return false;
    return true;
}

bool enumFromName(std::string_view name, ParticleLook& out) {
    if (name == "SoftDot") out = ParticleLook::SoftDot;
    else if (name == "Square") out = ParticleLook::Square;
    else if (name == "Sprite") out = ParticleLook::Sprite;
    else return false;
    return true;
}

void ParticleBurst::describe(RecordBuilder<ParticleBurst>& r) {
    r.field("time", &ParticleBurst::time).field("count", &ParticleBurst::count);
}

}  // namespace engine
