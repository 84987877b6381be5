// What the engine view opens, and what it refuses, in the main frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "demo/backend/PaymentPageColours.h"
#include "platform/net/HttpClient.h"
#include "platform/net/TlsTestServer.h"
#include "platform/webkit/EngineFixture.h"
#include "support/CapturedDiagnostics.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScopedTempFolder.h"

using namespace platform;
using namespace webkit_tests;
using test_support::LoopbackHttpServer;
using test_support::ScriptedResponse;

namespace {

// The colours double as handles: waitFor looks for an exact pixel match on the drawn stage, so the
// two must differ from each other and from anything else the page paints.
constexpr unsigned kDataLink = 0xC0392B;
constexpr unsigned kWindowLink = 0x2471A3;

// Makes a link without text, a plain coloured area of 300 by 80 CSS pixels, so the box that find
// returns is that of the link and press lands on it.
std::string block(const std::string& href, unsigned colour, const std::string& extra = "") {
    // The finished style is 56 characters and a terminator, inside the 96; %06X keeps leading
    // zeros, so a colour such as 0x00FF00 still gives six digits.
    char css[96];
    std::snprintf(css, sizeof css, "display:block;width:300px;height:80px;background:#%06X", colour);
    return "<a href=\"" + href + "\" " + extra + " style=\"" + css + "\"></a>";
}

ScriptedResponse html(const std::string& body) {
    return ScriptedResponse::text("<!DOCTYPE html><html><head><title>t</title></head><body style=\"margin:0\">" + body +
                                      "</body></html>",
                                  200, "text/html; charset=utf-8");
}

// Serves http pages from a loopback server next to the https backend. The view made here has
// default options, so a test that needs others disposes of it and makes its own.
class NavigationRulesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A skip in the base SetUp only returns from that function; without this check a view
        // would be made with no display or engine to run it.
        if (IsSkipped()) return;
        server.on("/links", html(block("data:text/html,hello", kDataLink) +
                                 block("/opened", kWindowLink, "target=\"_blank\"")));
        server.on("/opened", html("<p>opened</p>"));
        server.on("/framed", html("<iframe src=\"/inner\" width=\"200\" height=\"100\"></iframe>"));
        server.on("/inner", html("<p>inner</p>"));
        // A type the engine does not display turns the navigation into a download.
        server.on("/file.bin", ScriptedResponse::text(std::string(4096, 'x'), 200, "application/octet-stream"));
        server.on("/echo", html("<p>echo</p>"));
        view = makeView();
    }
    LoopbackHttpServer server;
};

bool startsWith(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

}  // namespace

TEST_F(NavigationRulesTest, AFileAddressIsRefusedAfterItsAnnouncement) {
    // open returns true for an error as well as for a completion, so this only tells that the load
    // ended; the events below tell how.
    ASSERT_TRUE(open("file:///etc/hostname"));
    ASSERT_EQ(events.size(), 2u) << eventsSince();
    EXPECT_EQ(events[0], "locationChanging file:///etc/hostname");
    EXPECT_TRUE(startsWith(events[1], "error Error #2032")) << events[1];
    // No page had opened in this view before, so the location is still empty.
    EXPECT_EQ(view->location(), "");
}

TEST_F(NavigationRulesTest, ADataLinkOfAPageIsRefusedAndThePageStays) {
    const std::string links = server.url("/links");
    ASSERT_TRUE(open(links));
    // The page's own load has already filled `events`, so the answer to the press is counted from
    // here.
    size_t pressedAt = events.size();
    press(waitFor(kDataLink));
    ASSERT_TRUE(until([&] { return events.size() >= pressedAt + 2; })) << eventsSince(pressedAt);
    EXPECT_EQ(events[pressedAt], "locationChanging data:text/html,hello");
    EXPECT_TRUE(startsWith(events[pressedAt + 1], "error ")) << events[pressedAt + 1];
    EXPECT_EQ(view->location(), links);
}

TEST_F(NavigationRulesTest, ANewWindowRequestOpensInTheSameView) {
    ASSERT_TRUE(open(server.url("/links")));
    size_t pressedAt = events.size();
    press(waitFor(kWindowLink));
    // The last event is already "complete" from the first page, so the location is asked for too;
    // otherwise the wait would end before the press took effect.
    ASSERT_TRUE(until([&] { return view->location() == server.url("/opened") && events.back() == "complete"; }))
        << eventsSince(pressedAt);
    EXPECT_EQ(eventsSince(pressedAt), "locationChanging " + server.url("/opened") + " | locationChange " +
                                          server.url("/opened") + " | complete");
}

TEST_F(NavigationRulesTest, AFrameOfThePageNeverBecomesTheLocation) {
    ASSERT_TRUE(open(server.url("/framed")));
    // The page and its frame make one request each. Waiting for the second keeps the checks below
    // from passing merely because the frame had not been asked for yet.
    ASSERT_TRUE(until([&] { return server.requestCount() >= 2; }));
    EXPECT_EQ(view->location(), server.url("/framed"));
    for (const std::string& e : events) EXPECT_NE(e, "locationChange " + server.url("/inner"));
}

TEST_F(NavigationRulesTest, ADownloadIsRefused) {
    ASSERT_TRUE(open(server.url("/echo")));
    size_t from = events.size();
    ASSERT_TRUE(open(server.url("/file.bin")));
    // Just the announcement and the error: a locationChange between them would make three.
    ASSERT_EQ(events.size(), from + 2) << eventsSince(from);
    EXPECT_EQ(events[from], "locationChanging " + server.url("/file.bin"));
    EXPECT_TRUE(startsWith(events[from + 1], "error ")) << events[from + 1];
    EXPECT_EQ(view->location(), server.url("/echo"));
}

TEST_F(NavigationRulesTest, RequestHeadersAreSentButTheirValuesNeverLogged) {
    test_support::CapturedDiagnostics log;
    view->loadURL(server.url("/echo"), {{"X-Hand-Over", "secret-token-7"}});
    ASSERT_TRUE(until([&] { return saw("complete"); })) << eventsSince();
    auto sent = server.requests().front();
    EXPECT_EQ(sent.header("X-Hand-Over"), std::optional<std::string>("secret-token-7"));
    size_t from = events.size();
    // The line break in this value would end the header and begin another one. The load has to
    // finish with an error, and the text has to stay out of the log.
    view->loadURL(server.url("/echo"), {{"X-Bad", "line\r\nInjected: 1"}});
    ASSERT_TRUE(until([&] { return events.size() > from && startsWith(events.back(), "error"); }));
    EXPECT_FALSE(log.anyContains("secret-token-7"));
    EXPECT_FALSE(log.anyContains("Injected"));
}

TEST_F(NavigationRulesTest, APageOnACertificateOfAnotherAuthorityEndsInError) {
    demo_tests::BackendProcess other;
    const std::string refused = other.url("/quenlowPHP/check.php");
    // From a page on show the engine connects to the next host ahead of the
    // load, and the refusal then comes one of two ways, whichever the engine
    // finishes first: every round must end the same.
    const std::string shown[] = {backend().url("/quenlowPHP/check.php"), server.url("/echo")};
    for (int round = 0; round < 8; ++round) {
        const std::string& from = shown[round % 2];
        ASSERT_TRUE(open(from));
        ASSERT_EQ(events.back(), "complete") << "round " << round << ", the backend's own authority is trusted: "
                                             << eventsSince();
        size_t first = events.size();
        ASSERT_TRUE(open(refused));
        // Exactly two events means one error for each refusal, whichever way it arrived.
        ASSERT_EQ(events.size(), first + 2) << "round " << round << ": " << eventsSince(first);
        EXPECT_EQ(events[first], "locationChanging " + refused);
        EXPECT_TRUE(startsWith(events[first + 1], "error ") &&
                    events[first + 1].find("certificate") != std::string::npos)
            << "round " << round << ": " << events[first + 1];
        EXPECT_EQ(view->location(), from);
    }
}

// The program's own authority vouches for a server only under the names its
// certificate gives: one issued for another host is refused like any
// untrusted certificate, while the same kind naming the host opens.
TEST_F(NavigationRulesTest, ACertificateOfTheProgramsAuthorityForAnotherHostIsRefused) {
    test_support::ScopedTempFolder folder{"brisola-host-names"};
    struct Case {
        const char* name;
        bool namesTheHost;
    } cases[] = {{"a certificate naming localhost alone", false}, {"one naming 127.0.0.1 too", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto authority = folder.path() / (std::string(c.namesTheHost ? "named" : "other") + ".pem");
        // The flag decides whether the certificate names 127.0.0.1. Both kinds come from an
        // authority that the next line makes trusted, which leaves the name as the difference
        // between the cases.
        TlsTestServer tls(authority, c.namesTheHost);
        HttpClient::shared().setCaFile(authority);
        // A fresh view starts with an empty location, which the refused case relies on, and it is
        // made after the client has its new authority.
        view->dispose();
        view = makeView();
        const size_t from = events.size();
        ASSERT_TRUE(open(tls.url()));
        if (c.namesTheHost) {
            EXPECT_EQ(events.back(), "complete") << eventsSince(from);
            EXPECT_EQ(view->location(), tls.url());
        } else {
            EXPECT_TRUE(startsWith(events.back(), "error ") &&
                        events.back().find("the certificate of 127.0.0.1 is not trusted") != std::string::npos)
                << eventsSince(from);
            EXPECT_EQ(view->location(), "");
            EXPECT_EQ(tls.servedRequests(), 0) << "no request reached the server";
        }
    }
    // The client is shared across the process, so the backend's authority is put back once the
    // loop is through.
    HttpClient::shared().setCaFile(backend().authorityFile());
}

// A view made https-only (payment, sign-in and web-shop pages) refuses plain
// http as it refuses every address it cannot open: loaded, or redirected to
// by an https page.
TEST_F(NavigationRulesTest, AnHttpsOnlyViewRefusesPlainHttpLoadedOrRedirectedTo) {
    WebViewOptions options;
    options.httpsOnly = true;
    // The option is given when a view is made, so the plain view from SetUp is replaced.
    view->dispose();
    view = makeView(kPhone, options);
    const std::string plain = server.url("/echo");
    ASSERT_TRUE(open(plain));
    ASSERT_EQ(events.size(), 2u) << eventsSince();
    EXPECT_EQ(events[0], "locationChanging " + plain);
    EXPECT_TRUE(startsWith(events[1], "error Error #2032") && events[1].find("not an https address") != std::string::npos)
        << events[1];
    EXPECT_EQ(view->location(), "");

    // An https page must open in the same view, and it becomes the location that the refused
    // redirect has to leave alone.
    const std::string secure = backend().url("/quenlowPHP/check.php");
    ASSERT_TRUE(open(secure));
    ASSERT_EQ(events.back(), "complete") << eventsSince();
    // The demo's social sign-in answer sends the browser on to its redirect address.
    const std::string redirecting = backend().url("/social/facebook/www/v3.0/dialog/oauth/answer?answer=deny&state=1"
                                                  "&redirect_uri=" + urlEncode(plain));
    const size_t from = events.size();
    ASSERT_TRUE(open(redirecting));
    EXPECT_TRUE(startsWith(events.back(), "error Error #2032") &&
                events.back().find("not an https address") != std::string::npos)
        << eventsSince(from);
    EXPECT_EQ(view->location(), secure) << eventsSince(from);
    // Counts from the start of the test, so it covers both the direct load and the redirect.
    EXPECT_EQ(server.requestCount(), 0u) << "nothing went out over plain http";
}

// What an https page of such a view pulls in over plain http (a picture, a
// style sheet, a frame) is refused too, never fetched; the page itself opens
// and stays, a refused frame being no failure of the page.
TEST_F(NavigationRulesTest, AnHttpsOnlyViewFetchesNoPlainHttpPartOfAnHttpsPage) {
    // These parts exist on the http server, so a request for one would be answered and counted; a
    // zero at the end means that none was made.
    server.on("/pixel.png", ScriptedResponse::text("not really a picture", 200, "image/png"));
    server.on("/style.css", ScriptedResponse::text("body { color: red }", 200, "text/css"));
    // The window's load event fires once the style sheet, the picture and the frame have each
    // finished or failed, so the title "loaded" marks the moment when the request count can be
    // judged.
    const std::string page =
        "<!DOCTYPE html><html><head><title>t</title><link rel=\"stylesheet\" href=\"" + server.url("/style.css") +
        "\"></head><body><img src=\"" + server.url("/pixel.png") + "\"><iframe src=\"" + server.url("/inner") +
        "\"></iframe><script>window.addEventListener('load', function () { document.title = 'loaded'; });"
        "</script></body></html>";
    test_support::ScopedTempFolder folder{"brisola-mixed"};
    const auto authority = folder.path() / "authority.pem";
    TlsTestServer tls(authority, true,
                      "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                          std::to_string(page.size()) + "\r\nConnection: close\r\n\r\n" + page);
    HttpClient::shared().setCaFile(authority);
    WebViewOptions options;
    options.httpsOnly = true;
    view->dispose();
    view = makeView(kPhone, options);
    const size_t from = events.size();
    ASSERT_TRUE(open(tls.url())) << eventsSince(from);
    ASSERT_TRUE(until([&] { return view->title() == "loaded"; })) << view->title() << "\n" << eventsSince(from);
    EXPECT_EQ(view->location(), tls.url());
    for (size_t i = from; i < events.size(); ++i) EXPECT_FALSE(startsWith(events[i], "error")) << events[i];
    EXPECT_EQ(server.requestCount(), 0u) << "a part of the page went out over plain http";
    HttpClient::shared().setCaFile(backend().authorityFile());
}

// A page shaped like a 3-D Secure step: by script it makes a hidden
// about:blank frame that it fills itself, a srcdoc frame whose form sends
// the challenge request on into the frame, and a data: frame. The empty
// frames load nothing from the network and are let through; the data: frame
// is refused and stays empty; the page completes and stays, with no "error"
// (which would cover a payment page with its Retry prompt), in an https-only
// view as in a plain one.
std::string threeDSecureStep() {
    // One document plays both parts, told apart by whether its window is the top one. The top page
    // builds the frames; the srcdoc form then submits by GET, which replaces the query of its
    // action with the form's field, so the same document loads again in the frame with ?creq=c1.
    // There it posts its query to the top, whose title becomes "challenge ?creq=c1". The backslash
    // in the inner closing script tag keeps the HTML parser from ending the outer script early.
    return "<!DOCTYPE html><html><head><title>pay</title></head><body><script>"
           "if (window.top !== window) {"
           "  top.postMessage('challenge ' + location.search, '*');"
           "} else {"
           "  window.addEventListener('message', function (e) { document.title = e.data; });"
           "  var method = document.createElement('iframe');"
           "  method.src = 'about:blank'; method.name = 'threeDSMethodFrame'; method.style.display = 'none';"
           "  document.body.appendChild(method);"
           "  method.contentDocument.body.innerHTML = '<p>method</p>';"
           "  var step = document.createElement('iframe');"
           "  step.srcdoc = '<form id=\"f\" method=\"get\" action=\"?challenge\"><input name=\"creq\" value=\"c1\">"
           "</form><script>document.getElementById(\"f\").submit();<\\/script>';"
           "  document.body.appendChild(step);"
           "  var print = document.createElement('iframe');"
           "  print.src = 'data:text/html,<p>device</p>';"
           "  document.body.appendChild(print);"
           "}"
           "</script></body></html>";
}

TEST_F(NavigationRulesTest, EmptyFramesOfA3DSecureStepAreLetThroughAndADataFrameRefusedWithoutFailingThePage) {
    server.on("/pay", ScriptedResponse::text(threeDSecureStep(), 200, "text/html; charset=utf-8"));
    test_support::ScopedTempFolder folder{"brisola-3ds"};
    const auto authority = folder.path() / "authority.pem";
    const std::string page = threeDSecureStep();
    TlsTestServer tls(authority, true,
                      "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                          std::to_string(page.size()) + "\r\nConnection: close\r\n\r\n" + page);
    HttpClient::shared().setCaFile(authority);
    for (const bool httpsOnly : {true, false}) {
        SCOPED_TRACE(httpsOnly ? "an https-only view" : "a plain view");
        // Made anew in each round, so each view has to log its own refusal of the data: frame and
        // cannot pass on a line left from the round before.
        test_support::CapturedDiagnostics log;
        WebViewOptions options;
        options.httpsOnly = httpsOnly;
        view->dispose();
        view = makeView(kPhone, options);
        const std::string url = httpsOnly ? tls.url() : server.url("/pay");
        const size_t from = events.size();
        ASSERT_TRUE(open(url)) << eventsSince(from);
        // Searches from this round's first event, since `events` still holds the round before;
        // "complete" need not be the last entry.
        auto completed = [&] { return std::find(events.begin() + long(from), events.end(), "complete") != events.end(); };
        // The title is set by a message from the inner frame and may come before or after
        // completion, so both are waited for.
        ASSERT_TRUE(until([&] { return view->title() == "challenge ?creq=c1" && completed(); }))
            << view->title() << "\n" << eventsSince(from);
        EXPECT_EQ(view->location(), url);
        for (size_t i = from; i < events.size(); ++i) EXPECT_FALSE(startsWith(events[i], "error")) << events[i];
        EXPECT_TRUE(log.anyContains("refused data: a frame or other part of the page"));
    }
    HttpClient::shared().setCaFile(backend().authorityFile());
}

TEST_F(NavigationRulesTest, PermissionRequestsAreRefusedButThePositionForAViewMadeForIt) {
    // Asks for the position only once the notification request is answered, so the title is set
    // when both are settled: "denied geo:1" means notifications refused, then error code 1,
    // permission denied.
    server.on("/ask", html("<script>Notification.requestPermission().then(function (n) {"
                           "navigator.geolocation.getCurrentPosition(function () { document.title = n + ' geo:ok'; },"
                           "function (e) { document.title = n + ' geo:' + e.code; }); });</script>"));
    struct Case {
        bool geolocation;
        // The full title for a plain view, but just its beginning for one with geolocation:
        // whether a position can be found depends on the machine, so "denied geo:ok" and "denied
        // geo:2" both pass.
        std::string title;
    } cases[] = {{false, "denied geo:1"}, {true, "denied geo:"}};
    for (const Case& c : cases) {
        WebViewOptions options;
        options.geolocation = c.geolocation;
        view->dispose();
        view = makeView(kPhone, options);
        ASSERT_TRUE(open(server.url("/ask")));
        ASSERT_TRUE(until([&] { return view->title().rfind("denied", 0) == 0; })) << view->title();
        if (c.geolocation) {
            EXPECT_TRUE(startsWith(view->title(), c.title)) << view->title();
            // The beginning checked above would also accept code 1, the refusal, so that one is
            // ruled out separately.
            EXPECT_NE(view->title(), "denied geo:1") << "the position was asked for and not refused";
        } else {
            EXPECT_EQ(view->title(), c.title);
        }
    }
}
