#include "model/cantilever.h"

namespace tv {

// Every product and quotient below is written left to right exactly as it is evaluated; the
// sign is applied last (or where it stands), as a float.

BendingIncrement end_load_increment(float F, float x, float L, float E, float I, int s) {
    const float sign = static_cast<float>(s);
    const float deflection = x * (F * x) * (3.0f * L - x) / (6.0f * E * I) * sign;
    const float rotation = F * x * (2.0f * L - x) / (2.0f * E * I) * sign;
    return {deflection, rotation};
}

BendingIncrement middle_load_increment(float F, float x, float a, float E, float I, int s) {
    const float sign = static_cast<float>(s);
    if (x < a) {
        const float deflection = x * x * F * (3.0f * a - x) / (6.0f * E * I) * sign;
        const float rotation = F * x * (2.0f * a - x) / (2.0f * E * I) * sign;
        return {deflection, rotation};
    }
    // Beyond the load the beam stays straight: constant slope, linearly growing deflection.
    const float deflection = a * a * F * (3.0f * x - a) / (6.0f * E * I) * sign;
    const float rotation = a * a * F / (2.0f * E * I) * sign;
    return {deflection, rotation};
}

namespace {

// x^2 + 6 L^2 - 4 L x, shared by the uniform load and the own weight.
float uniform_deflection_shape(float x, float L) { return x * x + 6.0f * (L * L) - 4.0f * L * x; }

// x^2 + 3 L^2 - 3 L x
float uniform_rotation_shape(float x, float L) { return x * x + 3.0f * (L * L) - 3.0f * L * x; }

} // namespace

BendingIncrement uniform_load_increment(float w, float x, float L, float E, float I, int s) {
    const float sign = static_cast<float>(s);
    const float deflection = w * (x * x) * uniform_deflection_shape(x, L) / (24.0f * E * I) * sign;
    const float rotation = w * x * sign * uniform_rotation_shape(x, L) / (6.0f * E * I);
    return {deflection, rotation};
}

BendingIncrement own_weight_increment(float w, float x, float L, float E, float Iz) {
    const float deflection = w * (x * x) * uniform_deflection_shape(x, L) / (-24.0f * E * Iz);
    const float rotation = w * x * (-1.0f) * uniform_rotation_shape(x, L) / (6.0f * E * Iz);
    return {deflection, rotation};
}

float end_load_moment(float F, float x, float L, int s) {
    return static_cast<float>(s) * F * (L - x);
}

float middle_load_moment(float F, float x, float a, int s) {
    if (x < a) return static_cast<float>(s) * F * (a - x);
    return 0.0f;
}

float uniform_load_moment(float w, float x, float L, int s) {
    const float arm = L - x;
    return static_cast<float>(s) * w * (arm * arm) / 2.0f;
}

} // namespace tv
