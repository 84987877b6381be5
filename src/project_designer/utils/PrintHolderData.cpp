/*
 * Turns a photo, or a holder already laid out, into the XML of one print.
 * createDataXMLBySelectionVO finds a frame with getPrintSize, builds a holder of that size and
 * passes it to createDataXML, which writes it scaled to the print. Sizes are checked before
 * anything is appended, so a rejected size leaves the parent node untouched.
 */
#include "project_designer/utils/PrintHolderData.h"

#include <cmath>
#include <stdexcept>

namespace project_designer::utils {

using views::containers::HolderVO;
using views::containers::SizeVO;

bool PrintHolderData::isPrintSizeValid(const SizeVO& printSize) {
    return printSize.width() > 0 && printSize.height() > 0;
}

// Fits the print's shape inside the space. A 10 x 15 print in 300 x 300 would be 450 high at full
// width, so it becomes 200 x 300. Both sides of print must be nonzero, as they are divisors.
SizeVO PrintHolderData::getScaledPrintSize(const SizeVO& print, const SizeVO& space) {
    double width = space.width();
    double height = space.width() / print.width() * print.height();
    if (height > space.height()) {
        height = space.height();
        width = space.height() / print.height() * print.width();
    }
    return {width, height};
}

SizeVO PrintHolderData::getPrintSize(const SizeVO& printSize, const SizeVO& holderSize, const SizeVO& imageSize,
                                     double imageRotation, const SizeVO* cropSize) {
    double rw = imageSize.width(), rh = imageSize.height();
    // A crop size is used as given, without regard to rotation. Otherwise exact quarter turns, in
    // either direction, swap the image's sides.
    if (cropSize) {
        rw = cropSize->width();
        rh = cropSize->height();
    } else if (const double turn = std::abs(imageRotation); turn == 90 || turn == 270) {
        std::swap(rw, rh);
    }
    const double pw = printSize.width(), ph = printSize.height();
    // Turns the print to the image's orientation: a 150 x 100 print with a 2000 x 3000 image is
    // treated as 100 x 150. A square counts as landscape.
    const bool exchange = (pw >= ph && rw < rh) || (pw < ph && rw >= rh);
    return getScaledPrintSize(exchange ? SizeVO(ph, pw) : SizeVO(pw, ph), holderSize);
}

views::containers::HolderVOPtr PrintHolderData::createHolderVOFromSelectionVO(const views::containers::SelectionVO& vo,
                                                                              const SizeVO& size) {
    auto holder = std::make_shared<HolderVO>(false);
    holder->copyFromSelectionVO(vo);
    holder->setLoadThumbImage(true);
    holder->setWidth(size.width());
    holder->setHeight(size.height());
    // A photo whose pixels are not known yet (the order corrects the holder
    // for the uploaded photo) fills the print rather than stopping the save.
    if (!(holder->imageWidth() > 0 && holder->imageHeight() > 0)) {
        holder->setImageWidth(size.width());
        holder->setImageHeight(size.height());
    }
    // Comes last because the layout depends on the frame and image sizes set above.
    holder->layoutInternalHolder();
    return holder;
}

XMLNode PrintHolderData::createDataXML(XMLNode parent, const HolderVO& holderVO, const SizeVO& printSize) {
    if (!isPrintSizeValid(printSize)) throw std::invalid_argument(ERROR_PRINT_SIZE);
    if (!(holderVO.width() != 0)) throw std::invalid_argument("A print's holder needs a width");
    XMLNode print = parent.appendChild(NODE_PRINT);
    // Holder units to print units: a holder 300 wide on a print 150 wide gives 0.5.
    const double k = printSize.width() / holderVO.width();
    holderVO.getDataXML(print.appendChild(NODE_HOLDERS), k);
    return print;
}

XMLNode PrintHolderData::createDataXMLBySelectionVO(XMLNode parent, const views::containers::SelectionVO& vo,
                                                    const SizeVO& printSize) {
    // Checked here as well as in createDataXML, because getPrintSize divides by these sides first.
    if (!isPrintSizeValid(printSize)) throw std::invalid_argument(ERROR_PRINT_SIZE);
    const SizeVO frame = getPrintSize(printSize, printSize,
                                      SizeVO(vo.originalGraphicWidth(), vo.originalGraphicHeight()), vo.rotation());
    return createDataXML(parent, *createHolderVOFromSelectionVO(vo, frame), printSize);
}

}  // namespace project_designer::utils
