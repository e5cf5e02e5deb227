// The three cameras: the iso camera, the orthographic front view and the free camera's rig.
//
// Owns: the camera objects, their projections and their poses as the scene starts.
// Must not touch: switching or moving them afterwards (shell/ does that).
#pragma once

namespace tv {

class MainScript;
class Scene;

/// Cameraiso (active), Cameraort and Camerauser (inactive) with center and camerauserparentT.
void build_cameras(Scene& scene, MainScript& ms);

} // namespace tv
