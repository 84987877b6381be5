// The picture arrangement of a 100-page book of 250 photos: a sort by file
// name ("sortPicturesRequest", which re-deals the pictures of every inner
// page) and the re-layout of the pages it changed
// ("pageArrangementChangeRequest"), each request run by its command on the
// shared bus inside its dispatch, against the same sort and the same
// layoutImagesToPage calls in a plain loop. Both requests run in one
// dispatch of the frame they are made in, so their time is also set against
// the 33 ms frame budget.
// Goal: at most 1.2 times the plain loop.
// Counters:
//   commands_over_plain_{min,median}   thread CPU time ratio per repetition
//   commands_ms_{min,median}           both requests, CPU ms
//   plain_ms_{min,median}              the plain loop, CPU ms
//   pages_laid_out                     pages the re-layout changed
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "PairedStats.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/Book.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/model/transient/CartItemPhotoBook.h"
#include "mobile/model/transient/ProductLayoutOrganiser.h"
#include "mobile/model/transient/ProductPriceBreaksLks.h"
#include "mobile/module/product/controller/designers/ArrangePictureEvents.h"
#include "mobile/module/product/controller/designers/ArrangementCommands.h"
#include "mobile/module/product/controller/designers/DesignersMapping.h"
#include "mobile/module/product/util/layout/BookAutoLayout.h"
#include "mobile/module/product/util/layout/LayoutFixtures.h"
#include "mobile/module/product/vo/AlbumImageSortOption.h"
#include "platform/framework/CommandMap.h"
#include "project_designer/views/containers/BookDataVO.h"
#include "project_designer/views/containers/CoverDataVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/SelectionVO.h"

namespace {

namespace c = project_designer::views::containers;
using mobile::model::domain::AlbumImage;
using mobile::model::domain::AlbumImagePtr;
using mobile::module::product::controller::designers::ArrangePictureSortEvent;
using mobile::module::product::controller::designers::UpdateBookPagesEvent;
using mobile::module::product::controller::designers::UpdatePageArrangementCommand;
using mobile::module::product::util::layout::BookAutoLayout;
using mobile::module::product::vo::AlbumImageSortOption;
using mobile::module::product::vo::PageHolderAlbumImage;
using mobile::module::product::vo::PageHolderList;

constexpr int PAGES = 100;
constexpr int PHOTOS = 250;
constexpr double BUDGET_MS = 1000.0 / 30;

std::shared_ptr<mobile::model::domain::PageLayoutGroup> bookGroup() {
    static const auto group = layout_fixtures::group(1, "DEFAULT", {1, 2, 3, 4, 5, 6}, 200, 200);
    return group;
}

class OneGroup : public mobile::model::transient::ProductLayoutOrganiser {
public:
    std::shared_ptr<mobile::model::domain::PageLayoutGroup> getBestLayoutGroup(double, double) override {
        return bookGroup();
    }
};

template <class P>
std::shared_ptr<P> page(int index) {
    auto p = std::make_shared<P>(200, 200);
    p->setIndex(index);
    p->setEditable(true);
    p->setDisplayX(0);
    p->setDisplayY(0);
    p->setDislpayDimensions(200, 200);
    return p;
}

// A book whose inner pages hold 2 and 3 photos by turns (250 in all), named
// so that a sort by name re-deals every page, and one entry per page.
struct ArrangedBook {
    std::shared_ptr<c::BookDataVO> book = std::make_shared<c::BookDataVO>(200, 200);
    PageHolderList entries;

    ArrangedBook() {
        book->pages.push_back(page<c::CoverDataVO>(0));
        const BookAutoLayout layout(bookGroup(), nullptr);
        int id = 1;
        for (int i = 0; i < PAGES; ++i) {
            book->pages.push_back(page<c::BookPageVO>(i + 1));
            BookAutoLayout::SelectionList selections;
            std::vector<AlbumImagePtr> images;
            for (int k = 0; k < (i % 2 ? 3 : 2); ++k, ++id) {
                auto image = std::make_shared<AlbumImage>();
                image->id = id;
                image->width = 4000;
                image->height = 3000;
                image->nativeUrl = "file:///photos/IMG_" + std::to_string(100000 - id * 7919 % 100000) + ".jpg";
                images.push_back(image);
                selections.push_back(layout_fixtures::photo(id));
            }
            auto& pageVO = *book->pages.back();
            layout.layoutImagesToPage(pageVO, selections);
            auto entry = std::make_shared<PageHolderAlbumImage>(book->pages.back(), 1, 6);
            const auto holders = pageVO.nonEmptyImageHolders();
            for (size_t k = 0; k < holders.size(); ++k) entry->addAlbumImage(images[k], holders[k]);
            entries.push_back(entry);
        }
    }
};

// The two commands mapped on a bus, with a photo book being designed.
struct Designing {
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    platform::CommandMap commands{*bus, injector};
    std::shared_ptr<mobile::model::ShoppingCart> cart;
    std::shared_ptr<mobile::model::transient::CartItemPhotoBook> item;

    Designing() {
        injector.mapValue(bus);
        cart_test::mapCartServices(injector);
        injector.mapValue(std::make_shared<mobile::model::Stock>(injector));
        cart = std::make_shared<mobile::model::ShoppingCart>(injector);
        injector.mapValue(cart);
        mobile::module::product::controller::designers::mapDesigners(injector, commands);
        auto product = std::make_shared<mobile::model::domain::Product>(7);
        product->maincatCode = "F";
        auto object = std::make_shared<mobile::model::domain::Book>();
        object->setWidth(200);
        object->setHeight(200);
        product->setObj(object);
        item = std::make_shared<mobile::model::transient::CartItemPhotoBook>(std::make_shared<cart_test::FakeTranslator>(),
                                                                              "book", "5.7.0", 0.0);
        item->addProduct(std::make_shared<mobile::model::transient::ProductPriceBreaksLks>(
            product, std::vector<mobile::model::domain::ProductPriceBreakPtr>{
                         std::make_shared<mobile::model::domain::ProductPriceBreak>(30.0, 1, 7)}));
        item->productLayoutOrganiser = std::make_shared<OneGroup>();
        cart->setCurrentCartItem(item);
    }
};

// The same work in a plain loop: the inner entries' pictures joined, sorted
// and dealt back, then every changed page laid out with the photos'
// selections and their holders as references.
int plainArrangement(ArrangedBook& arranged, const mobile::model::transient::ObjectTranslator& translator,
                     const BookAutoLayout& layout) {
    PageHolderAlbumImage::PictureList pictures;
    for (const auto& entry : arranged.entries)
        pictures.insert(pictures.end(), entry->holdersAlbumImage().begin(), entry->holdersAlbumImage().end());
    AlbumImageSortOption::FILENAME_ASCENDING.sort(pictures);
    auto next = pictures.begin();
    for (const auto& entry : arranged.entries) {
        const auto count = static_cast<std::ptrdiff_t>(entry->holdersAlbumImage().size());
        entry->updateHoldersAlbumImage(PageHolderAlbumImage::PictureList(next, next + count));
        next += count;
    }
    int laidOut = 0;
    for (const auto& entry : arranged.entries) {
        if (!UpdatePageArrangementCommand::changed(*entry, *entry->pageVO())) continue;
        BookAutoLayout::SelectionList selections;
        for (const auto& picture : entry->holdersAlbumImage()) {
            auto selection = translator.convertImageToProjectDesignSelection(*picture->albumImage());
            selection->setReferenceHolder(picture->holderVO());
            selections.push_back(std::move(selection));
        }
        layout.layoutImagesToPage(*entry->pageVO(), selections);
        ++laidOut;
    }
    return laidOut;
}

int changedPages(const ArrangedBook& arranged) {
    int changed = 0;
    for (const auto& entry : arranged.entries)
        if (UpdatePageArrangementCommand::changed(*entry, *entry->pageVO())) ++changed;
    return changed;
}

void BM_BookArrangementCommandsAgainstPlainLoop(benchmark::State& state) {
    Designing designing;
    auto translator = designing.injector.get<mobile::model::transient::ObjectTranslator>();
    const BookAutoLayout layout(designing.item->layout(), designing.item->coverLayout());
    std::vector<double> ratios, commandMs, plainMs;
    int laidOut = 0;
    auto runCommands = [&] {
        ArrangedBook arranged;
        const double sortStart = bench::threadCpuNs();
        designing.bus->dispatch<ArrangePictureSortEvent>(ArrangePictureSortEvent::SORT_PICTURES_REQUEST, arranged.entries,
                                                         &AlbumImageSortOption::FILENAME_ASCENDING);
        const double sortNs = bench::threadCpuNs() - sortStart;
        laidOut = changedPages(arranged);  // not the commands' work
        const double arrangeStart = bench::threadCpuNs();
        designing.bus->dispatch<UpdateBookPagesEvent>(UpdateBookPagesEvent::PAGE_ARRANGEMENT_CHANGE_REQUEST, arranged.book,
                                                      arranged.entries);
        return (sortNs + bench::threadCpuNs() - arrangeStart) / 1e6;
    };
    auto runPlain = [&] {
        ArrangedBook arranged;
        const double start = bench::threadCpuNs();
        plainArrangement(arranged, *translator, layout);
        return (bench::threadCpuNs() - start) / 1e6;
    };
    for (auto _ : state) {
        runCommands();
        runPlain();  // warm-up
        for (int i = 0; i < 21; ++i) {
            double commands = 0, plain = 0;
            if (i % 2 == 0) {
                plain = runPlain();
                commands = runCommands();
            } else {
                commands = runCommands();
                plain = runPlain();
            }
            commandMs.push_back(commands);
            plainMs.push_back(plain);
            ratios.push_back(commands / plain);
        }
    }
    bench_stats::report(state, "commands_over_plain", ratios);
    bench_stats::report(state, "commands_ms", commandMs);
    bench_stats::report(state, "plain_ms", plainMs);
    state.counters["pages_laid_out"] = laidOut;
    state.counters["frame_budget_ms"] = BUDGET_MS;
    state.counters["goal_ratio"] = 1.2;
}

}  // namespace

BENCHMARK(BM_BookArrangementCommandsAgainstPlainLoop)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
