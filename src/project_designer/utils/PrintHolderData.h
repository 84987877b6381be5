#pragma once

#include "project_designer/utils/XMLNode.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/SelectionVO.h"
#include "project_designer/views/containers/SizeVO.h"

namespace project_designer::utils {

// The single print's rules that need no view: turning a print to the photo's
// orientation, fitting it into a space, the holder value of a chosen photo
// and the print element of the design XML. The print holder of the designer
// offers them as its static operations; the prints cart item writes its
// module data through them.
//
// The print element: "print" holding "holders" holding the holder element
// (HolderVO::getDataXML) at the scale k = the print's stated width / the
// holder's width, so the written width is always the stated width.
class PrintHolderData {
public:
    static constexpr const char* NODE_PRINT = "print";
    static constexpr const char* NODE_HOLDERS = "holders";
    static constexpr const char* ERROR_PRINT_SIZE = "A print size needs two sides that are numbers above 0";

    // A size whose two sides are numbers above 0.
    static bool isPrintSizeValid(const views::containers::SizeVO& printSize);
    // The print turned to the reference shape (the crop size when given, else
    // the photo's size, its sides exchanged for a rotation of exactly +-90 or
    // +-270; a square counts as landscape) and fitted into holderSize.
    static views::containers::SizeVO getPrintSize(const views::containers::SizeVO& printSize,
                                                  const views::containers::SizeVO& holderSize,
                                                  const views::containers::SizeVO& imageSize, double imageRotation,
                                                  const views::containers::SizeVO* cropSize = nullptr);
    // The largest rectangle of print's proportions inside space.
    static views::containers::SizeVO getScaledPrintSize(const views::containers::SizeVO& print,
                                                        const views::containers::SizeVO& space);
    // A new holder of that frame size showing the photo's thumbnail, laid out
    // to cover the frame (a photo of unknown pixel size counts as the frame's).
    static views::containers::HolderVOPtr createHolderVOFromSelectionVO(const views::containers::SelectionVO& vo,
                                                                        const views::containers::SizeVO& size);
    // Appends the print element of the holder to parent and gives it. An
    // invalid print size, or a holder 0 wide, throws std::invalid_argument.
    static XMLNode createDataXML(XMLNode parent, const views::containers::HolderVO& holderVO,
                                 const views::containers::SizeVO& printSize);
    // The print element of a photo never shown at this size: the turned print
    // fitted into the stated print box, uncropped.
    static XMLNode createDataXMLBySelectionVO(XMLNode parent, const views::containers::SelectionVO& vo,
                                              const views::containers::SizeVO& printSize);
};

}  // namespace project_designer::utils
