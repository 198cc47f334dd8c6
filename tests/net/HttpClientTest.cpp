#include "net/HttpClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HttpFixture.h"
#include "net/NetErrors.h"

namespace nettest {
namespace {

using net::THttpClient;

TEST_F(HttpTest, RankingRequestIsSentByteForByteAndTheReplyIsKeptAsReceived) {
    const std::string reply =
        "HTTP/1.0 200 OK\r\nContent-Length: 3\r\nSet-Cookie: id=7\r\n\r\nbody\r\nmore";
    LoopbackServer server = replying(whole(reply));
    const std::string target =
        "/~mirel/soft/pudorock/ra_pudorock/ranking.cgi?command=entry&name=\x83v\x83h \x83\x8D"
        "&score=120&level=3&tama=45&pass_s=72&comment=a&b";
    EXPECT_EQ(errorOfGet(server.url(target)), "");
    EXPECT_EQ(server.requests(), std::vector{requestFor(target)});
    EXPECT_EQ(events, Events{"success 0"});
    EXPECT_EQ(client.StatusCode(), 200);
    EXPECT_EQ(client.Header, reply.substr(0, reply.find("body")));
    EXPECT_EQ(client.Body, "body\r\nmore");
    EXPECT_EQ(client.ContentLength(), 3);
    EXPECT_EQ(client.ReceivedCookie(), "id=7");
    EXPECT_FALSE(client.IsConnected());
}

TEST_F(HttpTest, ALongRequestTargetIsSentWholeNeverCut) {
    LoopbackServer server = replying(whole("HTTP/1.0 200 OK\r\n\r\n"));
    const std::string target = "/?" + std::string(2046, 'q');
    EXPECT_EQ(errorOfGet(server.url(target)), "");
    EXPECT_EQ(server.requests(), std::vector{requestFor(target)});
}

TEST_F(HttpTest, PiecesOfOneBytePausesAndLoneLineFeedsMakeTheSameHeader) {
    const std::string reply = "HTTP/1.0 200 OK\nServer: x\r\n\nrest";
    LoopbackServer server = replying(bytewise(reply, 1));
    EXPECT_EQ(errorOfGet(server.url("/")), "");
    EXPECT_EQ(client.Header, "HTTP/1.0 200 OK\nServer: x\r\n\n");
    EXPECT_EQ(client.Body, "rest");
}

TEST_F(HttpTest, AWholeStatusLineFrom200To299IsASuccess) {
    struct Case {
        std::string reply;
        std::int16_t status;
    };
    const std::vector<Case> cases{
        {"HTTP/1.0 200 OK\r\n\r\n", 200},
        {"HTTP/1.1 204\r\n\r\n", 204},
        {"HTTP/1.0 299 Odd but fine\n\n", 299},
        // The server closed in the header, after a whole status line.
        {"HTTP/1.0 200 OK\r\nServer: cut off", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        LoopbackServer server = replying(whole(c.reply));
        events.clear();
        EXPECT_EQ(errorOfGet(server.url("/")), "");
        EXPECT_EQ(client.StatusCode(), c.status);
        EXPECT_EQ(events, Events{"success 0"});
        EXPECT_EQ(server.connections(), 1);
    }
    EXPECT_EQ(client.Header, "HTTP/1.0 200 OK\r\n");
    EXPECT_EQ(client.Body, "");
}

TEST_F(HttpTest, AMissingBrokenOrMeaninglessStatusIsAnErrorNeverASuccess) {
    const std::string noLine = "No complete status line in the reply";
    const std::string malformed = "Malformed status line in the reply";
    const std::vector<std::pair<Reply, std::string>> cases{
        {whole(""), noLine},
        {whole("HTTP/1.0 20"), noLine},
        {whole("HTTP/1.0 200 OK"), noLine},
        {resetAfter("HTTP/1.0 200 OK\r\nServer: x\r\n"), "10054:Connection reset by peer"},
        {resetAfter("HTTP/1.0 200 OK\r\n\r\nhalf of the bo"), "10054:Connection reset by peer"},
        {garbage(200'000), malformed},
        {whole("HTTP/1.0 OK\r\n\r\n"), malformed},
        {whole("HTTP/1.0 -5 Minus\r\n\r\n"), malformed},
        {whole("HTTP/1.0 99999 Big\r\n\r\n"), malformed},
        {whole("HTTP/1.0 2000\r\n\r\n"), malformed},
        {whole("HTTP/1.0  200 OK\r\n\r\n"), malformed},
        {whole("HTTP/x.y 200 OK\r\n\r\n"), malformed},
        {whole("<html>sent</html>\r\n\r\n"), malformed},
        {whole("HTTP/1.0 100 Continue\r\n\r\n"), "Unexpected reply status 100"},
        {whole("HTTP/1.0 300 Choices\r\nLocation: /x\r\n\r\n"), "Unexpected reply status 300"},
        {whole("HTTP/1.0 304 Not Modified\r\n\r\n"), "Unexpected reply status 304"},
        {whole("HTTP/1.0 305 Proxy\r\nLocation: /x\r\n\r\n"), "Unexpected reply status 305"},
        {whole("HTTP/1.0 399 Odd\r\n\r\n"), "Unexpected reply status 399"},
    };
    for (const auto& [reply, error] : cases) {
        SCOPED_TRACE(error);
        LoopbackServer server = replying(reply);
        EXPECT_EQ(errorOfGet(server.url("/")), error);
        EXPECT_EQ(server.connections(), 1);
        EXPECT_FALSE(client.IsConnected());
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(HttpTest, AStatusFrom400OnIsAFailureThatCarriesTheStatus) {
    int authentications = 0;
    client.OnAuthenticationNeeded = [&](THttpClient&) { ++authentications; };
    for (int status : {400, 401, 404, 500, 599}) {
        LoopbackServer server =
            replying(whole("HTTP/1.0 " + std::to_string(status) + " No\r\n\r\nrefused"));
        events.clear();
        try {
            client.Get(server.url("/"));
            ADD_FAILURE() << "no error for status " << status;
        } catch (const net::EHttpStatusError& error) {
            EXPECT_EQ(error.status(), status);
            EXPECT_EQ(error.failure(), net::HttpFailure::Refused);
            EXPECT_EQ(error.what(),
                      "The server refused the request (status " + std::to_string(status) + ")");
        }
        EXPECT_EQ(events, Events{"failure 0"});
        EXPECT_EQ(client.Body, "refused");
    }
    EXPECT_EQ(authentications, 1);
}

TEST_F(HttpTest, ContentLengthDoesNotLimitTheBody) {
    LoopbackServer server([](int index, const std::string&) {
        return whole(index == 0 ? "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nlonger"
                                : "HTTP/1.0 200 OK\r\nContent-length: 99\r\n\r\nshort");
    });
    client.Get(server.url("/"));
    EXPECT_EQ(client.Body, "longer");
    client.Get(server.url("/"));
    EXPECT_EQ(client.Body, "short");
    EXPECT_EQ(client.ContentLength(), 99);
}

TEST_F(HttpTest, RedirectsFollowFullLocationsAndBareNamesOnTheSamePort) {
    LoopbackServer server([](int index, const std::string&) {
        switch (index) {
            case 0:
                return whole(
                    "HTTP/1.0 302 Found\r\nSet-Cookie: s=1\r\nLocation: other.cgi\r\n\r\n");
            case 1:
                return whole("HTTP/1.0 301 Moved\r\nLocation: /third?x=1\r\n\r\n");
            default:
                return whole("HTTP/1.0 200 OK\r\n\r\nthere");
        }
    });
    std::string full = server.url("/first");
    LoopbackServer front([&full](int, const std::string&) {
        return whole("HTTP/1.0 302 Found\r\nLocation: " + full + "\r\n\r\n");
    });
    EXPECT_EQ(errorOfGet(front.url("/start")), "");
    EXPECT_EQ(events, (Events{"redirect", "redirect", "redirect", "success 0"}));
    std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0], requestFor("/first"));
    EXPECT_EQ(requests[1], "GET /other.cgi HTTP/1.0\r\nHost: 127.0.0.1\r\n" + AcceptLines +
                               "Cookie: s=1\r\n" + ContentTypeLine + "\r\n");
    EXPECT_EQ(requests[2].substr(0, 24), "GET /third?x=1 HTTP/1.0\r");
    EXPECT_EQ(client.Body, "there");
}

TEST_F(HttpTest, EndlessRedirectionStopsAfterTwentyRepeats) {
    LoopbackServer loop([](int, const std::string&) {
        return whole("HTTP/1.0 301 Moved\r\nLocation: /again\r\n\r\n");
    });
    EXPECT_EQ(errorOfGet(loop.url("/")), "Too many redirects");
    EXPECT_EQ(loop.connections(), 1 + THttpClient::MaxRepeats);
    EXPECT_FALSE(client.IsConnected());
}

TEST_F(HttpTest, RedirectHandlerCanStopTheRepeat) {
    LoopbackServer server = replying(whole("HTTP/1.0 303 See Other\r\nLocation: /x\r\n\r\n"));
    client.OnRedirect = [](bool& handled) { handled = true; };
    EXPECT_EQ(errorOfGet(server.url("/")), "");
    EXPECT_EQ(server.connections(), 1);
}

TEST_F(HttpTest, EachRedirectionIsFollowedOnlyWithAnHttpLocationOfItsOwnReply) {
    for (int status : {301, 302, 303, 307, 308}) {
        LoopbackServer server([status](int index, const std::string&) {
            return whole(index == 0 ? "HTTP/1.0 " + std::to_string(status) +
                                          " Elsewhere\r\nLocation: /there\r\n\r\n"
                                    : "HTTP/1.0 200 OK\r\n\r\nthere");
        });
        EXPECT_EQ(errorOfGet(server.url("/")), "");
        EXPECT_EQ(client.Body, "there");
    }
    // The second reply's missing Location is not made up from the first one's.
    LoopbackServer twice([](int index, const std::string&) {
        return whole(index == 0 ? "HTTP/1.0 302 Found\r\nLocation: /second\r\n\r\n"
                                : "HTTP/1.0 302 Found\r\n\r\n");
    });
    EXPECT_EQ(errorOfGet(twice.url("/")), "Redirect without Location");
    EXPECT_EQ(twice.connections(), 2);
}

TEST_F(HttpTest, LocationsOtherThanHttpAreRefusedAndCaseDoesNotMatter) {
    LoopbackServer target = replying(whole("HTTP/1.0 200 OK\r\n\r\nreached"));
    const std::string authority = "127.0.0.1:" + std::to_string(target.port());
    const std::vector<std::pair<std::string, std::string>> cases{
        {"file:///etc/passwd", "Redirect to a location other than http:// refused"},
        {"ftp://" + authority + "/", "Redirect to a location other than http:// refused"},
        {"https://" + authority + "/", "Redirect to a location other than http:// refused"},
        {"//" + authority + "/", "Redirect to a location other than http:// refused"},
        {"mailto:a@b.example", "Redirect to a location other than http:// refused"},
        {"HTTP://" + authority + "/up", ""},
        {"http://" + authority, ""},
    };
    for (const auto& [location, error] : cases) {
        SCOPED_TRACE(location);
        LoopbackServer front =
            replying(whole("HTTP/1.0 301 Moved\r\nLocation: " + location + "\r\n\r\n"));
        EXPECT_EQ(errorOfGet(front.url("/")), error);
        EXPECT_EQ(front.connections(), 1);
    }
    EXPECT_EQ(target.connections(), 2);
    EXPECT_EQ(target.requests().at(0), requestFor("/up"));
    EXPECT_EQ(target.requests().at(1), requestFor("/"));
}

TEST_F(HttpTest, BadUrlsAreRefusedBeforeAnythingIsSent) {
    LoopbackServer server = replying(whole("HTTP/1.0 200 OK\r\n\r\n"));
    std::string port = std::to_string(server.port());
    EXPECT_EQ(errorOfGet(""), "Empty URL");
    EXPECT_EQ(errorOfGet("https://127.0.0.1:" + port + "/"), "HTTP Secure Socket is not supported");
    EXPECT_EQ(errorOfGet("http://127.0.0.1:80x/"), "Invalid port number \"80x\"");
    EXPECT_EQ(errorOfGet("http://127.0.0.1:70000/"), "Invalid port number \"70000\"");
    EXPECT_EQ(errorOfGet(server.url("/?a=1\r\nX-Injected: 1")),
              "Control character in request header");
    EXPECT_EQ(errorOfGet(server.url("/?a=\x7F")), "Control character in request header");
    EXPECT_EQ(errorOfGet(server.url("/" + std::string(2048, 'a'))), "Request target too long");
    EXPECT_EQ(server.connections(), 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(HttpTest, CookieFromAServerCannotAddHeaderLines) {
    LoopbackServer server([](int, const std::string&) {
        return whole("HTTP/1.0 302 Found\r\nSet-Cookie: a\rEvil: 1\r\nLocation: /next\r\n\r\n");
    });
    EXPECT_EQ(errorOfGet(server.url("/")), "Control character in request header");
    EXPECT_EQ(server.connections(), 1);
}

TEST_F(HttpTest, UnreachableServersRaiseTheSocketErrors) {
    ClosedPort closed;
    EXPECT_EQ(errorOfGet("http://127.0.0.1:" + std::to_string(closed.port()) + "/"),
              "Connection Failed");
    EXPECT_EQ(errorOfGet("http://no-such-host.invalid/"), "Null Remote Address");
    EXPECT_TRUE(events.empty());
}

TEST_F(HttpTest, ServerThatNeverAnswersEndsTheRequestAndClosesTheConnection) {
    LoopbackServer server = replying(silent());
    client.TimeOut = 150;
    EXPECT_EQ(errorOfGet(server.url("/")), "Request timed out");
    EXPECT_FALSE(client.IsConnected());
    EXPECT_TRUE(events.empty());
}

TEST_F(HttpTest, SecondRequestRunsOnTheReplacementSocket) {
    LoopbackServer server([](int index, const std::string&) {
        return whole("HTTP/1.0 200 OK\r\n\r\nreply " + std::to_string(index));
    });
    int disconnects = 0;
    client.OnDisconnect = [&](net::TSocketClient&) { ++disconnects; };
    client.Get(server.url("/a"));
    EXPECT_EQ(client.Body, "reply 0");
    client.Get(server.url("/b"));
    EXPECT_EQ(client.Body, "reply 1");
    EXPECT_GE(disconnects, 2);
    EXPECT_EQ(server.requests().at(1), requestFor("/b"));
}

TEST_F(HttpTest, UrlWithoutPathAsksForTheRoot) {
    LoopbackServer server = replying(whole("HTTP/1.0 200 OK\r\n\r\n"));
    std::string url = server.url("");
    client.Get(url);
    EXPECT_EQ(server.requests().at(0), requestFor("/"));
    EXPECT_EQ(client.RequestUrl(), url + "/");
}

TEST_F(HttpTest, ProxyGetsTheWholeUrlAndTheOptionalLines) {
    LoopbackServer proxy = replying(whole("HTTP/1.0 200 OK\r\n\r\n"));
    client.Proxy = "127.0.0.1";
    client.ProxyPort = proxy.port();
    client.HeaderInfo.LocalProgram = "pudorock";
    client.HeaderInfo.UserId = "Aladdin";
    client.HeaderInfo.Password = "open sesame";
    client.Get("http://ranking.invalid:8080/x?y");
    EXPECT_EQ(proxy.requests().at(0),
              "GET http://ranking.invalid:8080/x?y HTTP/1.0\r\n"
              "Proxy-Connection: Keep-Alive\r\nHost: ranking.invalid\r\n" +
                  AcceptLines +
                  "User-Agent: pudorock\r\nAuthorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n" +
                  ContentTypeLine + "\r\n");
}

TEST_F(HttpTest, FileModesWriteHeaderAndBodyToFiles) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "net-tests-files";
    std::filesystem::create_directories(folder);
    const std::string body("\x01\x02\x00z", 4);
    LoopbackServer server = replying(whole("HTTP/1.0 200 OK\r\nA: b\r\n\r\n" + body));
    client.OutputFileMode = true;
    client.InputFileMode = true;
    client.Header = (folder / "head.txt").string();
    client.Body = (folder / "body.bin").string();
    client.Get(server.url("/"));
    auto contents = [](const std::string& name) {
        std::ifstream file(name, std::ios::binary);
        return (std::ostringstream() << file.rdbuf()).str();
    };
    EXPECT_EQ(contents(client.Header), "HTTP/1.0 200 OK\r\nA: b\r\n\r\n");
    EXPECT_EQ(contents(client.Body), body);
    client.Body = (folder / "missing" / "body.bin").string();
    EXPECT_EQ(errorOfGet(server.url("/")), "Cannot create file \"" + client.Body + "\"");
    std::filesystem::remove_all(folder);
}

using DefaultBoundHttpTest = BasicNetTest<ScaledClock>;

TEST_F(DefaultBoundHttpTest, TimeOutZeroStillEndsASilentServer) {
    LoopbackServer server = replying(silent());
    THttpClient client(app);
    std::uint32_t start = clock.milliseconds();
    try {
        client.Get(server.url("/"));
        ADD_FAILURE() << "no error";
    } catch (const net::EHttpError& error) {
        EXPECT_EQ(error.failure(), net::HttpFailure::TimedOut);
    }
    EXPECT_GE(clock.milliseconds() - start, net::TSocketClient::DefaultTimeOutMs);
}

}  // namespace
}  // namespace nettest
