// The picture of a run over several runs: the slices of one run are made again from those of
// the last, and each is then exactly what a new copy of the sample would be.
#include "support/app_fixture.h"
#include "support/object_text.h"

#include <memory>
#include <string>
#include <vector>

namespace tv {
namespace {

class RunPicture : public testing::AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        add_force("BSstandaard", "100", "N", "Downwards");
    }

    std::string picture() {
        std::string out;
        for (Object* slice : ms->parentsim->children()) out += testing::object_text(*slice);
        return out;
    }
    std::vector<std::weak_ptr<Object>> memory_of_slices() {
        std::vector<std::weak_ptr<Object>> out;
        for (Object* slice : ms->parentsim->children()) out.push_back(slice->weak_from_this());
        return out;
    }
    void rerun(float slices) {
        ms->totnumberslices = slices;
        ms->undeformedvoid();
        calculate_and_wait();
    }
};

TEST_F(RunPicture, TheNextRunRemakesTheSlicesAsNewObjects) {
    calculate_and_wait();
    ASSERT_EQ(ms->parentsim->child_count(), 100u);
    const std::string first = picture();
    const std::vector<std::weak_ptr<Object>> memory = memory_of_slices();
    // The slider's slice is drawn longer and white, and the results remember it.
    const Handle chosen = ms->selectedslice, last = ms->parentsim->child(99);
    ASSERT_EQ(chosen.get(), last.get());

    calculate_and_wait();
    for (std::size_t i = 0; i < memory.size(); ++i)
        ASSERT_EQ(memory[i].lock().get(), ms->parentsim->child(i)) << "slice " << i << " reused";
    EXPECT_FALSE(chosen);
    EXPECT_FALSE(last);
    EXPECT_EQ(picture(), first);

    // Fewer slices, then as many again, then another sample: the same as new copies.
    rerun(60);
    EXPECT_EQ(ms->parentsim->child_count(), 60u);
    rerun(100);
    EXPECT_EQ(picture(), first);
    ms->Ishapebutton();
    calculate_and_wait();
    const std::string i_beam = picture();
    ms->squarebutton();
    calculate_and_wait();
    EXPECT_EQ(picture(), first);
    ms->Ishapebutton();
    calculate_and_wait();
    EXPECT_EQ(picture(), i_beam);
}

} // namespace
} // namespace tv
