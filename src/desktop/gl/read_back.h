// Reading a drawn frame back: for offscreen pictures and for the pictures an export asks for
// in the window and in the browser.
//
// Owns: reading the current context's back buffer and handing pictures to waiting requests.
// Must not touch: drawing (the front end has drawn the frame before these are called).
#pragma once

#include "platform/math.h"
#include "platform/scene.h"

#include <string>
#include <vector>

namespace tv::desktop {

/// Reads the current context's back buffer (`size` pixels, rows bottom to top, RGBA); empty
/// with the reason in `error` on failure.
std::vector<unsigned char> read_back_buffer(Vec2 size, std::string* error);

/// Reads the frame just drawn as a PNG and hands it (or why not) to every waiting request.
void hand_over_picture(Vec2 size, std::vector<Scene::PictureDone> waiting);

} // namespace tv::desktop
