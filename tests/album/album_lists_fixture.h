#pragma once

#include <string>
#include <vector>

#include "album/service_hosts.h"
#include "album/session_cookie.h"
#include "platform/net/tls_trust.h"
#include "shell/main_view_fixture.h"
#include "support/standin_server.h"

// The main view built in a temporary home, the album service a local stand-in over TLS and a
// session cookie set, as the loaders find them after the sign-in.
class AlbumListsTest : public MainViewTest {
protected:
    static constexpr const char* kCookie = "token=t1; uid=7";

    void SetUp() override {
        MainViewTest::SetUp();
        extraCaFile = standin::SharedCaFile();
        albumServiceHost = server_.HostPort();
        sessionCookie = kCookie;
        BuildMainView();
    }

    void TearDown() override {
        EXPECT_TRUE(WaitForWorkers());
        sessionCookie.clear();
        MainViewTest::TearDown();
    }

    // A fresh main view for the next case of a table, the stand-in's record emptied.
    void RebuildMainView() {
        CloseMainView();
        ConstructGlobals();
        BuildMainView();
        server_.ClearRequests();
    }

    // The cells of every row of followedShopsList, columns 1 to 4.
    static std::vector<std::vector<std::string>> ShopRows() {
        std::vector<std::vector<std::string>> rows;
        for (int row = 1; row <= followedShopsList().ItemCount(); ++row) {
            rows.push_back({});
            for (int column = 1; column <= 4; ++column) {
                rows.back().push_back(followedShopsList().GetItemText(row, column));
            }
        }
        return rows;
    }

    standin::Server server_;
};
