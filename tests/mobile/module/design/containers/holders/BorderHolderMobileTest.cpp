/*
 * Checks how mobile border holders deal with a photo that cannot be loaded. The fixture swaps in a
 * factory whose collector fails at once, so drawing a holder leads straight into the static list
 * of waiting holders and its one shared prompt. answer() dismisses that prompt through the alert
 * service: a retry draws the waiting holders again, and a cancel sends their "error" events, which
 * the tests gather as texts in heard. Holders have to be drawn before there is a prompt to answer.
 */
#include "mobile/module/design/containers/holders/BorderHolderMobile.h"

#include <gtest/gtest.h>

#include <array>

#include "mobile/module/design/DesignBindingFixture.h"
#include "mobile/module/design/util/loading/AlbumImageFile.h"
#include "project_designer/events/DesignerErrorEvent.h"
#include "project_designer/views/containers/HolderVO.h"

namespace {

using namespace design_binding_test;
using mobile::module::design::containers::holders::BorderHolderMobile;
using mobile::module::design::util::loading::AlbumImageFile;
using mobile::ui::dialogues::PromptOption;
using project_designer::views::containers::HolderVO;

// A collector that fails every collection at once.
class FailingCollector : public project_designer::utils::loading::FileCollector {
public:
    // Records the request and then reports the failure within the same call, so a holder has
    // already failed when its draw() returns. The delegate is held weakly, and one that is gone is
    // simply not told.
    void collectFiles(const project_designer::utils::loading::CollectableFileListPtr& files,
                      std::weak_ptr<project_designer::utils::loading::FileCollectorDelegate> delegate) override {
        asked.push_back(files->front());
        if (auto d = delegate.lock()) d->fileCollectionFailed("gone", files);
    }
    void dispose() override {}
    std::vector<project_designer::utils::loading::CollectableFilePtr> asked;
};

class RetryFactory : public MobileProjectDesignerComponentFactory {
public:
    using MobileProjectDesignerComponentFactory::MobileProjectDesignerComponentFactory;
    // Hands the same collector to each caller, so its list shows the requests of several holders
    // in the order they were made.
    project_designer::utils::loading::FileCollectorPtr createImageFileCollector() override { return collector; }
    std::shared_ptr<FailingCollector> collector = std::make_shared<FailingCollector>();
};

class BorderHolderMobileTest : public DesignBindingTest {
protected:
    void SetUp() override {
        DesignBindingTest::SetUp();
        designing("D");
        // Replaces the mapping made by the base SetUp, so it has to come after it. The cast then
        // gives access to the failing collector.
        injector.mapSingletonOf<ComponentFactory, RetryFactory>();
        retry = std::dynamic_pointer_cast<RetryFactory>(injector.get<ComponentFactory>());
    }
    // Makes a holder of 120 x 80 for a photo of 3000 x 2000, not yet drawn, so a test can still
    // change retryOnFail. heard is captured by reference and has to outlive the events.
    std::shared_ptr<BorderHolderMobile> failing(int id, std::vector<std::string>& heard, bool thumb = false) {
        auto holder = std::dynamic_pointer_cast<BorderHolderMobile>(retry->createBorderHolder());
        auto vo = std::make_shared<HolderVO>();
        vo->setWidth(120);
        vo->setHeight(80);
        vo->setImageID(id);
        vo->setImageWidth(3000);
        vo->setImageHeight(2000);
        vo->setLoadThumbImage(thumb);
        // Lays out the inner holder from the sizes above, so it follows them and precedes handing
        // the data to the holder.
        vo->layoutInternalHolder();
        holder->setElementVO(vo);
        subs.push_back(holder->subscribe("error", [&heard, id](platform::Event& e) {
            heard.push_back(std::to_string(id) + " " +
                            static_cast<project_designer::events::DesignerErrorEvent&>(e).errorType());
        }));
        return holder;
    }
    // Holders 1, 2 and 3 drawn, each failing and waiting for one prompt.
    std::array<std::shared_ptr<BorderHolderMobile>, 3> threeFailed(std::vector<std::string>& heard) {
        std::array<std::shared_ptr<BorderHolderMobile>, 3> holders{failing(1, heard), failing(2, heard), failing(3, heard)};
        // Drawn in the order 1, 2, 3, which is also the order in which they wait and hear the
        // answer.
        for (auto& h : holders) h->draw();
        return holders;
    }
    void answer(const mobile::ui::dialogues::PromptOptionPtr& option) {
        // A failed assertion here leaves this helper but not the test that called it.
        ASSERT_TRUE(proxy->currentAlert());
        proxy->currentAlert()->dismissWithData(::ui::view::AdapterItem(option));
        frames(30);
    }
    std::shared_ptr<RetryFactory> retry;
    std::vector<platform::Subscription> subs;
};

TEST_F(BorderHolderMobileTest, APhotoAsksForTheSquareOfTheLargerSideOrTheThumbnail) {
    std::vector<std::string> heard;
    auto holder = failing(1, heard);
    // Without retrying no prompt opens, so the test looks at the request alone.
    holder->retryOnFail = false;
    holder->draw();
    auto file = std::dynamic_pointer_cast<AlbumImageFile>(retry->collector->asked.back());
    ASSERT_TRUE(file);
    // The frame is 120 x 80 and its larger side counts twice, which gives 120 x 120.
    EXPECT_EQ(file->size()->width(), 120);
    EXPECT_EQ(file->size()->height(), 120);
    auto thumb = failing(2, heard, true);
    thumb->retryOnFail = false;
    thumb->draw();
    EXPECT_TRUE(std::dynamic_pointer_cast<AlbumImageFile>(retry->collector->asked.back())->isThumbnail());
}

TEST_F(BorderHolderMobileTest, TwoFailuresShareOnePromptAndCancelFailsBothInOrder) {
    std::vector<std::string> heard;
    auto first = failing(1, heard);
    auto second = failing(2, heard);
    first->draw();
    frames(2);
    auto prompt = proxy->currentAlert();
    second->draw();
    EXPECT_EQ(proxy->currentAlert(), prompt) << "one prompt";
    EXPECT_TRUE(heard.empty()) << "the frames stay empty until the answer";
    EXPECT_EQ(BorderHolderMobile::waitingHolders()->size(), 2u);
    answer(PromptOption::CANCEL);
    EXPECT_EQ(heard, (std::vector<std::string>{"1 ERROR_LOADING_HOLDER", "2 ERROR_LOADING_HOLDER"}));
    EXPECT_EQ(first->shownGraphic(), first->sourceGraphic());
    // Once answered, the list itself is null, not merely empty.
    EXPECT_FALSE(BorderHolderMobile::waitingHolders());
}

TEST_F(BorderHolderMobileTest, RetryDrawsEveryWaitingHolderAgainAndACleanedUpOneLeavesTheList) {
    std::vector<std::string> heard;
    auto [first, second, third] = threeFailed(heard);
    // Leaves the waiting list before the answer, so the retry makes two new requests, taking the
    // collector from 3 to 5.
    third->cleanUp();
    const size_t asked = retry->collector->asked.size();
    answer(PromptOption::RETRY);
    // Both loaded again and failed again: one new prompt for the two.
    EXPECT_EQ(retry->collector->asked.size(), asked + 2);
    EXPECT_EQ(BorderHolderMobile::waitingHolders()->size(), 2u);
    EXPECT_TRUE(heard.empty());
}

TEST_F(BorderHolderMobileTest, APromptReplacedByAnotherAlertIsAskedAgainForTheWholeList) {
    std::vector<std::string> heard;
    auto first = failing(1, heard);
    auto second = failing(2, heard);
    first->draw();
    frames(2);
    // Pushes the prompt aside without an answer. The first holder keeps waiting, and the second
    // one's failure brings the prompt back for both.
    proxy->show("somethingElse");
    frames(30);
    second->draw();
    frames(2);
    ASSERT_TRUE(proxy->currentAlert());
    answer(PromptOption::CANCEL);
    EXPECT_EQ(heard, (std::vector<std::string>{"1 ERROR_LOADING_HOLDER", "2 ERROR_LOADING_HOLDER"}));
}

// The screen may drop a print while the answer is handed out: a holder
// cleaned up by an earlier holder's "error" hears nothing.
TEST_F(BorderHolderMobileTest, AHolderCleanedUpWhileTheAnswerIsHandedOutHearsNothing) {
    std::vector<std::string> heard;
    auto [first, second, third] = threeFailed(heard);
    // Subscribed after the recording listener of failing(), so "1" is noted before the second
    // holder is cleaned up. The third still gets its event although the list shrank during the
    // round.
    subs.push_back(first->subscribe("error", [&](platform::Event&) { second->cleanUp(); }));
    answer(PromptOption::CANCEL);
    EXPECT_EQ(heard, (std::vector<std::string>{"1 ERROR_LOADING_HOLDER", "3 ERROR_LOADING_HOLDER"}));
    EXPECT_FALSE(second->sourceGraphic()) << "no failure graphic for the holder that went";
}

}  // namespace
