/*
 * Checks how the page statuses of a design turn into one dialogue, and how the answer turns into
 * one callback with a success flag and a page. The proxy shows nothing: it writes each dialogue
 * down as a line and keeps the handler, which the test then calls as if the user had answered.
 * With a dialogue open, validate() returns before its callback has run; for a valid design the
 * callback runs inside validate().
 */
#include "mobile/module/design/util/validation/ProjectValidationMobile.h"

#include <gtest/gtest.h>

#include "mobile/ui/dialogues/PromptOption.h"
#include "project_designer/views/containers/PageVO.h"

namespace {

using mobile::module::design::util::validation::ProjectValidationMobile;
using mobile::ui::dialogues::CommunicationProxy;
using mobile::ui::dialogues::PromptOption;
using mobile::ui::dialogues::PromptOptionPtr;
using project_designer::views::containers::PageStatusVO;
using project_designer::views::containers::PageVO;

// Records each dialogue as one line and keeps its handler for the answer.
class RecordingProxy : public CommunicationProxy {
public:
    // Writes the message, title and close label in that order, with "-" for a missing title or
    // label. A plain message therefore reads "show missingTextError cartErrorTitle ok".
    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> show(const std::string& message, std::optional<std::string> title,
                                                              std::optional<std::string> close, std::function<void()> onClose,
                                                              const Params&, const Params&) override {
        lines.push_back("show " + message + " " + title.value_or("-") + " " + close.value_or("-"));
        closeHandler = std::move(onClose);
        // No dialogue object is handed back, so the validation has to work with null here.
        return nullptr;
    }
    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> ask(const std::string& question, std::optional<std::string> title,
                                                             Response onResponse, std::vector<PromptOptionPtr> options,
                                                             const Params& params, const Params&) override {
        std::string line = "ask " + question + " " + title.value_or("-");
        // Options are added in the order given, followed by the parameter values in brackets. The
        // expected lines therefore also fix the order of the buttons, decline before accept.
        for (const auto& o : options) line += " " + o->locale();
        for (const auto& p : params) line += " [" + p.value().toString() + "]";
        lines.push_back(line);
        // A later question replaces this handler, so a test must answer before it causes the next
        // one.
        response = std::move(onResponse);
        return nullptr;
    }
    // This and the other empty overrides leave no line, so the recorded lines cover show() and
    // ask() alone.
    void fade(const std::string&, double, const Params&) override {}
    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> showList(const std::string&,
                                                                   std::shared_ptr<mobile::ui::view::ListAdapter>,
                                                                   Selection, const std::string&) override {
        return nullptr;
    }
    void wait(const std::string&, std::optional<std::string>) override {}
    void clearWait() override {}

    std::vector<std::string> lines;
    std::function<void()> closeHandler;
    Response response;

protected:
    std::shared_ptr<mobile::ui::controller::OverlayViewController> showOverlay(const OverlayFactory&, bool) override {
        return nullptr;
    }
};

// A design whose pages have the given statuses.
class Design : public project_designer::model::IDesignModule {
public:
    // Makes one page for each status, in the same order, so pages[i] is the page that status[i]
    // speaks of. Tests compare these pointers to see which page came back.
    explicit Design(std::vector<int> statuses) {
        for (int s : statuses) {
            auto page = std::make_shared<PageVO>(100, 100);
            pages.push_back(page);
            status.emplace_back(page, s);
        }
    }
    platform::EventDispatcher& eventDispatcher() override { return bus; }
    std::shared_ptr<project_designer::views::components::Page> editPage() const override { return nullptr; }
    std::optional<platform::Rectangle> editPrintArea() const override { return std::nullopt; }
    bool hasContent() const override { return true; }
    // Despite its name this returns the list of page statuses. A list holding just zeros counts as
    // valid.
    std::vector<PageStatusVO> isValid() const override { return status; }
    bool isImageUsed(int32_t) const override { return false; }

    platform::EventDispatcher bus;
    std::vector<std::shared_ptr<PageVO>> pages;
    std::vector<PageStatusVO> status;
};

// Counting the calls shows that a callback came exactly once, or not yet, which the flag alone
// could not tell.
struct Outcome {
    int calls = 0;
    bool success = false;
    std::shared_ptr<PageVO> page;
};

TEST(ProjectValidationMobile, EachCombinedStatusShowsItsOneDialogue) {
    struct Row {
        std::vector<int> statuses;
        std::string dialogue;
    };
    // Statuses add up as bits, within a page and across pages: 5 is 1 + 4, 14 is 2 + 4 + 8, and
    // pages with 1 and 2 together give the message for both. A missing holder or text hides the
    // warnings, so 5 and 14 show an error with one button instead of a question. The project name
    // is passed along just where 8 takes part in the question.
    const std::vector<Row> rows = {
        {{4}, "ask lowResWarning warning genericDecline genericAccept"},
        {{8}, "ask previewWarning warning genericDecline genericAccept [Photo book]"},
        {{1, 2}, "show missingHolderAndTextError cartErrorTitle ok"},
        {{5}, "show missingHolderError cartErrorTitle ok"},
        {{14}, "show missingTextError cartErrorTitle ok"},
        {{4, 8}, "ask lowResPreviewWarning warning genericDecline genericAccept [Photo book]"},
    };
    for (const auto& row : rows) {
        // A new proxy for each row keeps lines down to that row's dialogue, so a second dialogue
        // would fail the comparison.
        auto proxy = std::make_shared<RecordingProxy>();
        Design design(row.statuses);
        ProjectValidationMobile validation(&design, "Photo book", proxy);
        Outcome out;
        validation.validate([&](bool ok, std::shared_ptr<PageVO>) { ++out.calls; out.success = ok; });
        EXPECT_EQ(proxy->lines, std::vector<std::string>{row.dialogue}) << row.dialogue;
        EXPECT_EQ(out.calls, 0) << "the answer ends it";
    }
}

TEST(ProjectValidationMobile, OnlyAcceptIsSuccessAndDeclineGivesTheFirstInvalidPage) {
    // The third option carries the same text as Accept but is another object. Options are compared
    // by identity, so it has to count as a refusal.
    for (const auto& answer : {PromptOption::ACCEPT, PromptOption::DECLINE, PromptOption::make("genericAccept")}) {
        auto proxy = std::make_shared<RecordingProxy>();
        // The first page is fine and the other two have warnings, so declining must give pages[1],
        // the first one with a status. Accepting gives no page.
        Design design({0, 4, 4});
        ProjectValidationMobile validation(&design, "Card", proxy);
        Outcome out;
        validation.validate([&](bool ok, std::shared_ptr<PageVO> page) {
            ++out.calls;
            out.success = ok;
            out.page = page;
        });
        proxy->response(answer);
        EXPECT_EQ(out.calls, 1);
        EXPECT_EQ(out.success, answer == PromptOption::ACCEPT) << "an option of the same text is not Accept itself";
        EXPECT_EQ(out.page, out.success ? nullptr : design.pages[1]);
    }
}

TEST(ProjectValidationMobile, AClosedMessageFailsAndAValidDesignSucceedsAtOnceSilently) {
    auto proxy = std::make_shared<RecordingProxy>();
    Design missing({1});
    ProjectValidationMobile validation(&missing, "Card", proxy);
    Outcome out;
    validation.validate([&](bool ok, std::shared_ptr<PageVO>) { ++out.calls, out.success = ok; });
    // An error message offers no choice, so closing it ends the validation as a failure.
    proxy->closeHandler();
    EXPECT_EQ(out.calls, 1);
    EXPECT_FALSE(out.success);
    Design fine({0, 0});
    ProjectValidationMobile silent(&fine, "Card", proxy);
    Outcome ok;
    // Nothing is answered here, so the callback must run within this call. The proxy is shared
    // with the first validation, and its single line is the one from there.
    silent.validate([&](bool s, std::shared_ptr<PageVO>) { ++ok.calls, ok.success = s; });
    EXPECT_EQ(ok.calls, 1);
    EXPECT_TRUE(ok.success);
    EXPECT_EQ(proxy->lines.size(), 1u);
}

TEST(ProjectValidationMobile, AnAnswerAfterTheValidationIsGoneReachesNobody) {
    auto proxy = std::make_shared<RecordingProxy>();
    Design design({4});
    int calls = 0;
    {
        // The inner scope destroys the validation while the proxy still keeps its handler, as
        // happens when a dialogue outlives the screen that opened it.
        ProjectValidationMobile validation(&design, "Card", proxy);
        validation.validate([&](bool, std::shared_ptr<PageVO>) { ++calls; });
    }
    // The handler can still be called, so it must notice that its validation is gone and drop the
    // answer without using the destroyed object.
    proxy->response(PromptOption::ACCEPT);
    EXPECT_EQ(calls, 0);
}

}  // namespace
