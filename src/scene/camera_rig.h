// The three cameras: the iso camera, the orthographic front view and the free camera's rig.
//
// Owns: the camera objects, their projections and their poses as the scene starts.
// Must not touch: switching or moving them afterwards (shell/ does that).
//
// The ground lies 1.2 m below the beam: low enough to look at a sagging beam from slightly
// below, high enough that the free camera never ends up under the floor of the picture.
#pragma once

namespace tv {

class MainScript;
class Scene;

/// Cameraiso (active), Cameraort and Camerauser (inactive) with center and camerauserparentT;
/// the free camera carries the Collisioncamera that nudges its pivot away from geometry.
void build_cameras(Scene& scene, MainScript& ms);
/// What the free camera's rays can hit: the ground well below the beam (the clamp block has
/// its own collider).
void build_camera_colliders(Scene& scene);

} // namespace tv
