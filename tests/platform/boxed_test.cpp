// A component kept apart from its object behaves as a value: a copy holds its own, and a value
// assigned into a full box lands in the one it holds (a widget's handles stay where they are).
#include "platform/boxed.h"

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

TEST(Boxed, CopiesAreValuesAndAssignmentKeepsTheHeldOne) {
    Boxed<std::string> a;
    EXPECT_FALSE(a);
    EXPECT_THROW((void)a.value(), std::bad_optional_access);
    a = std::string("caption");
    const std::string* held = &*a;

    Boxed<std::string> b = a;
    ASSERT_TRUE(b);
    EXPECT_NE(&*b, held) << "a copy holds its own";
    b->append(" 2");
    EXPECT_EQ(*a, "caption");

    a = b;
    EXPECT_EQ(&*a, held) << "assigned into the one it holds";
    EXPECT_EQ(*a, "caption 2");
    a = std::string("other");
    EXPECT_EQ(&*a, held);

    b = Boxed<std::string>{};
    EXPECT_FALSE(b);
    a = b;
    EXPECT_FALSE(a);
    a.emplace(3, 'x');
    EXPECT_EQ(a.value(), "xxx");
    a = std::nullopt;
    EXPECT_FALSE(a.has_value());
}

} // namespace
} // namespace tv
