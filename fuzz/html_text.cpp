// The HTML subset of text fields, read and written back.
#include "platform/text/HtmlText.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietDiagnostics();
    if (size < 1) return 0;
    platform::HtmlTextOptions options;
    // Bits 0 and 1 act independently: a first byte of 3 sets both options, 2 only the second.
    options.multiline = (data[0] & 1) != 0;
    options.condenseWhite = (data[0] & 2) != 0;
    const std::string html(fuzz::text(data + 1, size - 1));
    // The second parse feeds the writer's output back in; the two results are not compared.
    auto styled = platform::parseHtmlText(html, platform::CharFormat{}, options);
    (void)platform::parseHtmlText(platform::toHtmlText(styled), platform::CharFormat{}, options);
    return 0;
}
