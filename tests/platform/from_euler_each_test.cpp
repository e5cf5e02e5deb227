// Turning many slices at once must give each the very quaternion Quat::from_euler gives it on
// its own, to the bit, whatever the angles and wherever in the list they stand.
#include "platform/float_sin_cos.h"
#include "platform/math.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace tv {
namespace {

constexpr double deg_to_rad = 3.14159265358979323846 / 180.0;

std::array<std::uint32_t, 4> bits(Quat q) {
    return {std::bit_cast<std::uint32_t>(q.w), std::bit_cast<std::uint32_t>(q.x),
            std::bit_cast<std::uint32_t>(q.y), std::bit_cast<std::uint32_t>(q.z)};
}

// The slices whose turn differs from Quat::from_euler's, the first few spelled out; empty when
// every one is the same.
std::string differences(const std::vector<Vec3>& degrees, const std::vector<Quat>& out) {
    std::ostringstream text;
    text << std::hexfloat;
    int count = 0;
    for (std::size_t i = 0; i < degrees.size(); ++i) {
        const Vec3 d = degrees[i];
        const Quat want = Quat::from_euler(d), got = out[i];
        if (bits(got) == bits(want)) continue;
        if (++count <= 5)
            text << "[" << i << "] {" << d.x << ", " << d.y << ", " << d.z << "}: " << got.w << " "
                 << got.x << " " << got.y << " " << got.z << " instead of " << want.w << " "
                 << want.x << " " << want.y << " " << want.z << "\n";
    }
    if (count > 0) text << count << " of " << degrees.size() << " differ";
    return count > 0 ? text.str() : std::string();
}

std::vector<Quat> each(const std::vector<Vec3>& degrees) {
    std::vector<Quat> out(degrees.size(), Quat{7, 7, 7, 7});
    from_euler_each(degrees, out);
    return out;
}

// Degrees whose half angle has a sine (s) or a cosine (c) so near a halfway point between two
// floats that the short polynomials cannot vouch for its float: the library has to decide.
struct NearHalfway {
    float degrees;
    bool sine;
};
constexpr NearHalfway near_halfway[] = {
    {0x1.b74746p-14f, true}, {0x1.7f387ep-8f, true},  {0x1.1c3f26p-2f, true},
    {0x1.6a273cp-1f, true},  {0x1.9cbc4p+0f, true},   {0x1.bdad58p+1f, true},
    {0x1.827c46p+2f, true},  {0x1.9ca754p+3f, true},  {0x1.434812p+4f, true},
    {0x1.ca5d8ap-6f, false}, {0x1.bbcfacp-4f, false}, {0x1.3cd534p+0f, false},
    {0x1.7569a6p+1f, false}, {0x1.13356cp+4f, false}, {0x1.442f14p+5f, false},
    {0x1.e285b8p+5f, false},
};

TEST(FromEulerEach, TheAnglesNearHalfwayPointsNeedTheLibrary) {
    for (const NearHalfway& n : near_halfway) {
        const SinCosNear r = sin_cos_near(n.degrees * deg_to_rad * 0.5);
        const SinCosNear one = n.sine ? SinCosNear{r.sin, 0.5} : SinCosNear{0.5, r.cos};
        EXPECT_FALSE(floats_of_all_within(one, sin_cos_near_error)) << std::hexfloat << n.degrees;
    }
}

// Every odd angle stands in every place of a group of four and as each of the three angles,
// among ordinary slices, so that a lane that forgets the library or a sign shows.
TEST(FromEulerEach, GivesEverySliceTheTurnOfFromEulerToTheBit) {
    std::mt19937 random(2027);
    const auto uniform = [&](float a, float b) {
        return std::uniform_real_distribution<float>(a, b)(random);
    };
    // A slice's turn: a few thousandths of a degree to a right angle, either way.
    const auto slice_angle = [&] {
        return std::copysign(std::pow(10.0f, uniform(-3, std::log10(90.0f))), uniform(-1, 1));
    };
    constexpr float inf = std::numeric_limits<float>::infinity();
    std::vector<float> odd = {0.0f,
                              -0.0f,
                              std::numeric_limits<float>::denorm_min(),
                              std::numeric_limits<float>::min(),
                              1e-40f,
                              1e-30f,
                              90,
                              180,
                              360,
                              720,
                              1e30f,
                              std::numeric_limits<float>::max(),
                              inf,
                              std::numeric_limits<float>::quiet_NaN()};
    for (const NearHalfway& n : near_halfway) odd.push_back(n.degrees);
    for (std::size_t i = 0, n = odd.size(); i < n; ++i) odd.push_back(-odd[i]);

    std::vector<Vec3> degrees;
    for (float a : odd)
        for (int axis = 0; axis < 3; ++axis)
            for (int place = 0; place < 4; ++place)
                for (int k = 0; k < 4; ++k) {
                    Vec3 d{0, slice_angle(), slice_angle()};
                    if (k == place) (axis == 0 ? d.x : axis == 1 ? d.y : d.z) = a;
                    degrees.push_back(d);
                }
    for (int i = 0; i < 20000; ++i) degrees.push_back({0, slice_angle(), slice_angle()});
    for (int i = 0; i < 20000; ++i)
        degrees.push_back({uniform(-720, 720), uniform(-720, 720), uniform(-720, 720)});
    // Two odd angles in one slice, and slices that are odd throughout.
    for (int i = 0; i < 4000; ++i) {
        const auto pick = [&] { return odd[random() % odd.size()]; };
        degrees.push_back({pick(), pick(), i % 2 ? pick() : slice_angle()});
    }

    EXPECT_EQ(differences(degrees, each(degrees)), "");
}

// Groups of four and what is left over after them; nothing past the end is written.
TEST(FromEulerEach, EveryLengthEndsWhereItsSlicesEnd) {
    std::vector<Vec3> all;
    for (int i = 0; i < 1001; ++i) {
        const float along = static_cast<float>(i) / 1001.0f;
        all.push_back({i % 7 == 3 ? 5.0f : 0.0f, -12.5f * along * (2 - along), 7.25f * along});
    }
    for (std::size_t n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1001}) {
        const std::vector<Vec3> degrees(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
        std::vector<Quat> out(n + 5, Quat{7, 7, 7, 7});
        from_euler_each(degrees, std::span<Quat>(out).first(n));
        EXPECT_EQ(differences(degrees, out), "") << n << " slices";
        for (std::size_t i = n; i < out.size(); ++i)
            EXPECT_EQ(bits(out[i]), bits(Quat{7, 7, 7, 7})) << n << " slices, " << i;
    }
}

} // namespace
} // namespace tv
