#include "render/front_backdrop.h"

namespace tv {

namespace {

// The mesh shader's light on a face whose normal points at the front camera (+x): its
// ambient halfway between ground and sky, plus the key light's share on that face. The
// highlights and the rim light add nothing visible there.
constexpr Color face_light{0.639f, 0.649f, 0.669f, 1};
// The average of the wood grain and of the carbon weave the shader draws from afar.
constexpr float wood_average = 0.88f, carbon_average = 0.62f;
// The clear plastic look draws an opaque colour at this alpha.
constexpr float plastic_alpha = 0.55f;

// The two backdrops, near white and near black: between them any colour reads at 3.6 to 1 on
// one or the other.
constexpr Color light_wall{0.94f, 0.95f, 0.96f, 1};
constexpr Color dark_wall{0.14f, 0.15f, 0.17f, 1};

Color times(Color c, Color k, float s) {
    return {c.r * k.r * s, c.g * k.g * s, c.b * k.b * s, c.a};
}

bool see_through(Color shown) { return shown.a < 1.0f; }

Color blended(Color over, Color under) {
    Color c = lerp(under, over, over.a);
    c.a = 1;
    return c;
}

} // namespace

Color front_face_colour(Color base, Shading shading) {
    switch (shading) {
    case Shading::Unlit:
        return base;
    case Shading::Wood:
        return times(base, face_light, wood_average);
    case Shading::Carbon:
        return times(base, face_light, carbon_average);
    case Shading::Plastic: {
        Color c = times(base, face_light, 1);
        c.a = c.a < 0.995f ? c.a : plastic_alpha;
        return c;
    }
    case Shading::Ghost: {
        // Pale, and lit only a little by the key light.
        Color c = lerp(base, Color{0.90f, 0.94f, 1.0f, base.a}, 0.6f);
        return times(c, Color{1, 1, 1, 1}, 0.78f + 0.22f * 0.449f);
    }
    case Shading::Lit:
    case Shading::Metal:
        break;
    }
    return times(base, face_light, 1);
}

FrontBackdrop front_backdrop(Color base, Shading shading) {
    const Color face = front_face_colour(base, shading);
    if (!see_through(face)) {
        const bool light = contrast_ratio(face, light_wall) >= contrast_ratio(face, dark_wall);
        return {light ? light_wall : dark_wall, std::nullopt};
    }
    // A see-through face barely changes the wall it is seen on: the wall of the other colour
    // stands behind the section, so the section shows that colour, tinted.
    const FrontBackdrop on_light{light_wall, dark_wall}, on_dark{dark_wall, light_wall};
    const float light = contrast_ratio(blended(face, dark_wall), light_wall);
    const float dark = contrast_ratio(blended(face, light_wall), dark_wall);
    return light >= dark ? on_light : on_dark;
}

Color section_on_backdrop(Color base, Shading shading, const FrontBackdrop& backdrop) {
    const Color face = front_face_colour(base, shading);
    if (!see_through(face)) return face;
    return blended(face, backdrop.backing.value_or(backdrop.wall));
}

} // namespace tv
