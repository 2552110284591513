/*
 * Sends web requests to a small server on this machine and checks how success, server errors,
 * timeouts, oversized bodies and refused hosts are reported. The fixture sets up the routes and
 * starts the server; a test then sends a request and runs frames of a headless platform until it
 * is done. A table of addresses checks, without sending anything, which hosts count as loopback.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "LoopbackServer.h"
#include "WebRequestWait.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/HeadlessPlatform.h"

namespace tessera::testing {
namespace {

using Result = WebRequest::Result;

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Routes are registered before the server starts, so the table of routes does not change
        // while requests are being answered.
        server.server.Get("/ok", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("{\"answer\":42}", "application/json");
        });
        server.server.Get("/fail", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("broken", "text/plain");
        });
        server.server.Get("/big", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(4096, 'x'), "text/plain");
        });
        server.AddStalledRoute("/stall");
        server.Start();
    }

    // Runs frames until the request reports itself done; the transfer takes real time.
    bool Finish(const std::shared_ptr<WebRequest>& request) {
        return RunFramesUntilDone(platform, *request);
    }

    HeadlessPlatform platform{{}};
    LoopbackServer server;
};

TEST_F(WebRequestTest, AnswerArrivesInALaterFrameWithTheBody) {
    auto request = WebRequest::Get(server.Url("/ok"));
    request->Send();
    // No frame has run since Send, so even a very quick answer must not be visible yet.
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->GetResult(), Result::InProgress);
    ASSERT_TRUE(Finish(request));

    EXPECT_EQ(request->GetResult(), Result::Success);
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Text(), "{\"answer\":42}");
    EXPECT_TRUE(request->Error().empty());
}

TEST_F(WebRequestTest, ServerErrorIsAnHttpErrorAndKeepsTheBody) {
    auto request = WebRequest::Get(server.Url("/fail"));
    request->Send();
    ASSERT_TRUE(Finish(request));

    EXPECT_EQ(request->GetResult(), Result::HttpError);
    EXPECT_EQ(request->ResponseCode(), 500);
    // An answer with an error status is still an answer: the error gives the status, and the body
    // stays readable for whatever the server had to say.
    EXPECT_EQ(request->Error(), "HTTP/1.1 500");
    EXPECT_EQ(request->Text(), "broken");
}

TEST_F(WebRequestTest, StalledServerTimesOutAsANetworkError) {
    // The 200 ms total limit is the one meant to run out; the longer connect limit does not come
    // into play once the local server has accepted the connection.
    auto request =
        WebRequest::Get(server.Url("/stall"),
                        {.connectTimeoutMs = 1000, .totalTimeoutMs = 200, .maxBodyBytes = 1024});
    request->Send();
    ASSERT_TRUE(Finish(request));

    EXPECT_EQ(request->GetResult(), Result::NetworkError);
    // The first letter is left out so that the check does not depend on its case.
    EXPECT_NE(request->Error().find("imed out"), std::string::npos) << request->Error();
}

TEST_F(WebRequestTest, BodyOverTheLimitIsRefusedAndNotKept) {
    auto request = WebRequest::Get(server.Url("/big"), {.maxBodyBytes = 1000});
    request->Send();
    ASSERT_TRUE(Finish(request));

    EXPECT_EQ(request->GetResult(), Result::DataError);
    EXPECT_EQ(request->Error(), "Response body is larger than 1000 bytes");
    // The route sends 4096 bytes. A part of the body may remain, but never more than the limit of
    // 1000.
    EXPECT_LE(request->Text().size(), 1000u);
}

TEST_F(WebRequestTest, NothingListeningIsANetworkError) {
    // Starting and then stopping a server yields a well-formed address on this machine where
    // nothing answers any more.
    LoopbackServer closed;
    closed.Start();
    const std::string url = closed.Url("/ok");
    closed.server.stop();

    auto request = WebRequest::Get(url);
    request->Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->GetResult(), Result::NetworkError);
    EXPECT_FALSE(request->Error().empty());
}

// A documentation address and a name that would need the resolver: both refused before any
// packet, a name query included, leaves the machine.
TEST_F(WebRequestTest, HeadlessRunsNeverLeaveTheMachine) {
    // Checked first because the addresses below must not be contacted; without the restriction the
    // loop would send real requests.
    ASSERT_TRUE(WebRequest::IsLoopbackOnly());
    for (const char* url :
         {"http://192.0.2.1/", "https://www.example.com/", "http://user@[2001:db8::1]:80/"}) {
        auto request = WebRequest::Get(url, {.connectTimeoutMs = 2000});
        request->Send();
        ASSERT_TRUE(Finish(request)) << url;
        EXPECT_EQ(request->GetResult(), Result::NetworkError) << url;
        EXPECT_EQ(request->Error(), "Only loopback hosts are reached in this run") << url;
    }
}

// Names that only look like loopback addresses would need the resolver, so they are refused too.
TEST(WebRequestHostTest, OnlyLocalhostAndLoopbackAddressesWrittenOutCountAsLoopback) {
    const std::pair<const char*, bool> cases[] = {
        {"http://127.0.0.1:8080/probe", true},
        {"http://127.45.6.7/", true},
        {"https://user@127.0.0.1/region", true},
        {"http://localhost:99/", true},
        {"http://[::1]:99/", true},
        {"http://[0:0:0:0:0:0:0:1]/", true},
        {"http://127.example.org/", false},
        {"http://127.0.0.1.example.org/", false},
        {"http://127.0.0.1evil/", false},
        {"http://127.1/", false},
        {"http://1270.0.0.1/", false},
        {"http://128.0.0.1/", false},
        {"http://localhost.example.org/", false},
        {"http://127.0.0.1:80@evil.example/", false},
        {"http://[::2]/", false},
        {"http://[::ffff:127.0.0.1]/", false},
    };
    for (const auto& [url, loopback] : cases) {
        EXPECT_EQ(WebRequest::NamesLoopbackHost(url), loopback) << url;
    }
}

TEST_F(WebRequestTest, HttpsOnlyRequestRefusesPlainHttpUnlessTheLoopbackExemptionIsOn) {
    auto refused = WebRequest::Get(server.Url("/ok"));
    refused->RequireHttps();
    refused->Send();
    ASSERT_TRUE(Finish(refused));
    EXPECT_EQ(refused->GetResult(), Result::NetworkError);

    // The exemption belongs to the class and not to one request, so it stays on until it is turned
    // off below.
    WebRequest::SetPlainHttpAllowedOnLoopback(true);
    auto allowed = WebRequest::Get(server.Url("/ok"));
    allowed->RequireHttps();
    allowed->Send();
    ASSERT_TRUE(Finish(allowed));
    WebRequest::SetPlainHttpAllowedOnLoopback(false);
    EXPECT_EQ(allowed->GetResult(), Result::Success);
}

TEST_F(WebRequestTest, DroppingARunningRequestAbortsIt) {
    auto request = WebRequest::Get(server.Url("/stall"));
    request->Send();
    // Two frames let the request get under way before its last owner drops it. The route never
    // answers in time, so reaching the end without a crash or a hang is the whole check.
    platform.RunFrames(2);
    request.reset();
    SUCCEED();
}

}  // namespace
}  // namespace tessera::testing
