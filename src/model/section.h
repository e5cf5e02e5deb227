// Cross-section properties: second moments of area, area, extreme fibres, bending stress.
//
// Owns: the geometry formulas of the seven section shapes, in single precision.
// Must not touch: the scene or the controller's fields; callers pass the dimensions in metres
// and store the results themselves.
//
// Axes: y is up (height h), z is across (width b). iz governs bending in the vertical plane,
// iy bending in the horizontal plane.
#pragma once

namespace tv {

enum class ShapeKind { Rectangle, U, H, I, HollowRectangle, Circle, Tube };

/// Section dimensions in metres: width b (along z), height h (along y), plate thickness t of
/// the U, H, I and hollow rectangle, outer radius r of the circle and tube, tube wall tt.
struct SectionDims {
    float b, h, t, r, tt;
};

/// Second moments of area in m^4: iz about the horizontal axis, iy about the vertical one.
struct SecondMoments {
    float iz, iy;
};

/// Second moments of area (m^4) about the section's centroidal axes. A wall too thick for the
/// outer dimensions gives meaningless (possibly zero or negative) values; nothing is checked.
SecondMoments second_moments(ShapeKind kind, const SectionDims& dims);

/// Cross-sectional area in m^2.
float section_area(ShapeKind kind, const SectionDims& dims);

/// Distances in metres from the centroidal axes to the farthest fibre: cy vertically (used
/// with iz), cz horizontally (used with iy).
struct ExtremeFibres {
    float cy, cz;
};

/// Extreme-fibre distances (m) of the section.
ExtremeFibres extreme_fibres(ShapeKind kind, const SectionDims& dims);

/// The area (m^2) and the farthest fibres (m) in double precision, from dimensions in metres.
double section_area_exact(ShapeKind kind, double b, double h, double t, double r, double tt);
struct ExactFibres {
    double cy, cz;
};
ExactFibres extreme_fibres_exact(ShapeKind kind, double b, double h, double t, double r, double tt);

/// Largest bending stress in Pa at a section, with mz the moment (N m) of the vertical loads
/// and my that of the horizontal loads. Sections with corners carry both stresses at a corner:
/// |mz| cy / iz + |my| cz / iy. A circle or tube has no corner: the two moments make one
/// resultant, sqrt(mz^2 + my^2) r / i. A term whose second moment is not positive and finite
/// contributes 0 instead of dividing.
float max_bending_stress(ShapeKind kind, float mz, float my, const SecondMoments& moments,
                         const ExtremeFibres& fibres);

} // namespace tv
