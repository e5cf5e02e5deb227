// The two mesh behaviours that scene objects carry: Tubetest builds the tube mesh of the tube
// section, Shadertest colours its object's vertices with a vertical gradient every frame.
//
// Owns: filling a mesh object from the pure builders of render/tube_mesh.h.
// Must not touch: the builders' arithmetic, or any object other than the behaviour's own.
//
// Meshes are shared by pointer: a clone of the tube sample keeps drawing the one mesh its
// original builds into, so a rebuild reshapes the undeformed beam and every slice at once.
#pragma once

#include "platform/behaviour.h"
#include "platform/components.h"
#include "platform/math.h"

#include <memory>

namespace tv {

/// Builds a hollow cylinder along local +y with flat ring caps.
class Tubetest : public BehaviourOf<Tubetest> {
  public:
    float height = 1;         ///< length along local y, scene units (1 on the tube sample)
    int nbSides = 24;         ///< sides of the polygons standing for the circles
    float outerradius = 0.5f; ///< scene units
    float thickness = 0;      ///< wall thickness, scene units; set before each build
    /// The mesh a build fills. When empty, the build takes its object's renderer mesh (making
    /// one when there is none, or when it is a built-in mesh that other objects share).
    std::shared_ptr<Mesh> filter;

    /// Replaces the positions, normals, uv and indices of the mesh from the current fields,
    /// then its bounds. Checks nothing: a wall at or past the axis is drawn as it comes.
    void maketube();

  private:
    float innerradius = 0; ///< outerradius - thickness of the last build
    Mesh& mesh_holder();
};

/// Colours its object's mesh from colorBottom at local y <= 0 to colorTop at y >= 1.
class Shadertest : public BehaviourOf<Shadertest> {
  public:
    Color colorTop{1, 1, 1, 1};
    Color colorBottom{1, 0, 0, 1};

    /// Once per frame: one gradient colour per vertex of the object's renderer mesh.
    void update() override;
};

} // namespace tv
