#pragma once
// A behaviour that changes the geometry of the UI graphic on its object. Whenever the graphic
// rebuilds its vertex stream, every mesh effect on the object that is active and enabled gets
// the stream to modify, in component order, before the graphic hands it on. Positions are in
// the graphic's local units at that point (see VertexStream.h); an effect may move, recolour,
// add or remove vertices.
#include "engine/scene/Behaviour.h"
#include "engine/ui/VertexStream.h"

namespace eng {

class Graphic;

class MeshEffect : public Behaviour {
public:
    virtual void modifyMesh(VertexStream& stream) = 0;

    // The graphic on the same object, if any.
    Graphic* graphic() const;
    // Asks the graphic for a rebuild (after a change of the effect's own settings). Turning
    // an effect on or off needs no call.
    void setGraphicDirty() const;
};

template <class Derived>
using MeshEffectOf = Cloneable<Derived, MeshEffect>;

}  // namespace eng
