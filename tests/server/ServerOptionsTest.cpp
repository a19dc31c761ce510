// --database takes the two stores' URLs and nothing else, and a refusal never repeats a URL that may hold
// a password.

#include <gtest/gtest.h>

#include "ServerOptions.h"

namespace backend {
namespace {

TEST(ServerOptionsTest, DatabaseTakesSqliteOrPostgresql) {
    struct Case {
        const char* value;
        bool accepted;
    };
    const Case cases[] = {
        {"sqlite:/srv/fieldsales/server.db", true},
        {"postgresql://fieldsales@db:5432/fieldsales", true},
        {"postgres://fieldsales@db/fieldsales", true},
        {"sqlite:", false},
        {"/srv/fieldsales/server.db", false},
        {"mysql://fieldsales:secret-word@db/fieldsales", false},
    };
    for (const Case& c : cases) {
        const char* argv[] = {"fieldsales-server", "--data-dir", "/tmp/x", "--database", c.value};
        auto options = ServerOptions::Parse(5, argv);
        ASSERT_EQ(options.ok(), c.accepted) << c.value;
        if (c.accepted)
            EXPECT_EQ(options.value().database, c.value);
        else
            EXPECT_EQ(options.error().find("secret-word"), std::string::npos) << options.error();
    }
    const char* none[] = {"fieldsales-server", "--data-dir", "/tmp/x"};
    EXPECT_EQ(ServerOptions::Parse(3, none).value().database, "");  // the data directory's own file
}

}  // namespace
}  // namespace backend
