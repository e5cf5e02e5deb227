// The typed dimensions through their operations: each record's field, unit choice and stored
// value move together, and a text that is no number leaves all three as they were.
#include "screens/dimensions.h"

#include "platform/scene.h"
#include "support/app_fixture.h"

namespace tv {
namespace {

using testing::AppFixture;

class Dimensions : public AppFixture {};

TEST_F(Dimensions, EachIsTypedInItsUnitAndKeptThroughAWrongText) {
    MainScript& app = *ms;
    for (const Dimension& d : dimensions) {
        const std::string op(d.operation);
        ASSERT_TRUE(scene.bindings().contains(op)) << op;
        (app.*d.choose_unit)(2); // cm
        ControlEvent typed;
        typed.value = std::string("12");
        ASSERT_TRUE(scene.bindings().call(op, typed)) << op;
        EXPECT_EQ(app.*d.unit, 2) << op;
        EXPECT_FLOAT_EQ(app.*d.typed, 12) << op;
        EXPECT_FLOAT_EQ(app.*d.stored, 0.12f) << op;
        EXPECT_EQ(&dimension_of(d.stored), &d) << op;

        ControlEvent wrong;
        wrong.value = std::string("twelve");
        scene.bindings().call(op, wrong);
        EXPECT_FLOAT_EQ(app.*d.typed, 12) << op;
        EXPECT_FLOAT_EQ(app.*d.stored, 0.12f) << op;
    }
}

} // namespace
} // namespace tv
