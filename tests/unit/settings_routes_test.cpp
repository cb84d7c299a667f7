#include "platform/files.h"
#include "settings/settings_routes.h"
#include "support/handler_call.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <thread>

namespace hubora::test {
namespace {

class DataRouteTest : public ::testing::Test {
protected:
    std::string get() { return bodyOf(call("GET /v1/data HTTP/1.1\r\nHost: localhost\r\n\r\n")); }
    std::string post(std::string_view body) {
        return bodyOf(call("POST /v1/data HTTP/1.1\r\nContent-Length: " +
                           std::to_string(body.size()) + "\r\n\r\n" + std::string(body)));
    }
    std::string call(std::string_view request) {
        return answerOf(handleData, server_.agent().settings, request);
    }
    std::filesystem::path file() const { return server_.dataDir().file("data.json"); }

    TestAgent server_;
};

// The answer's status line and ETag, and its body.
struct Tagged {
    std::string status;
    std::string etag;
    std::string body;
};

Tagged taggedOf(const std::string& answer) {
    const std::size_t statusEnd = answer.find("\r\n");
    Tagged out{answer.substr(9, statusEnd - 9), "", bodyOf(answer)};
    const std::size_t field = answer.find("\r\nETag: ");
    if (field != std::string::npos && field < answer.find("\r\n\r\n")) {
        const std::size_t start = field + 8;
        out.etag = answer.substr(start, answer.find("\r\n", start) - start);
    }
    return out;
}

class DataRevisionTest : public DataRouteTest {
protected:
    Tagged get(std::string_view fields) {
        return taggedOf(call("GET /v1/data HTTP/1.1\r\n" + std::string(fields) + "\r\n"));
    }
    Tagged post(std::string_view body, std::string_view fields) {
        return taggedOf(call("POST /v1/data HTTP/1.1\r\n" + std::string(fields) +
                             "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
                             std::string(body)));
    }
    static std::string ifMatch(std::string_view tags) {
        return "If-Match: " + std::string(tags) + "\r\n";
    }
    static std::string ifNoneMatch(std::string_view tags) {
        return "If-None-Match: " + std::string(tags) + "\r\n";
    }
};

TEST_F(DataRevisionTest, StoresOnlyOverTheRevisionThePageSaw) {
    const Tagged empty = get("");
    EXPECT_EQ(empty.body, "{}");
    ASSERT_FALSE(empty.etag.empty());
    // Nothing is stored yet, so "*" names nothing; the tag of {} does.
    EXPECT_EQ(post(R"({"a":1})", ifMatch("*")).status, "412 Precondition Failed");
    const Tagged first = post(R"({"a":1})", ifMatch(empty.etag));
    EXPECT_EQ(first.status, "200 OK");
    EXPECT_EQ(first.body, R"({"ok":true})");
    EXPECT_EQ(first.etag, get("").etag);
    EXPECT_NE(first.etag, empty.etag);

    // A second page still holding the first revision is refused and nothing changes.
    const Tagged second = post(R"({"b":2})", ifMatch(first.etag));
    ASSERT_EQ(second.status, "200 OK");
    const Tagged stale = post(R"({"c":3})", ifMatch(first.etag));
    EXPECT_EQ(stale.status, "412 Precondition Failed");
    EXPECT_EQ(stale.body, R"({"ok":false,"error":"changed"})");
    EXPECT_EQ(get("").body, R"({"b":2})");

    // Lists, "*" and weak tags as HTTP gives them: a weak tag never passes If-Match.
    const std::string weak = "W/" + second.etag;
    for (const auto& [tags, stored] :
         std::initializer_list<std::pair<std::string, bool>>{{"\"x\", " + second.etag, true},
                                                             {"*", true},
                                                             {weak, false},
                                                             {"\"x\", " + first.etag, false},
                                                             {"", false}}) {
        const Tagged answer = post(R"({"b":2})", ifMatch(tags));
        EXPECT_EQ(answer.status, stored ? "200 OK" : "412 Precondition Failed") << tags;
    }
    // Without If-Match a page stores as it always did.
    EXPECT_EQ(post(R"({"d":4})", "").body, R"({"ok":true})");
    EXPECT_EQ(get("").body, R"({"d":4})");
    // A refused body is refused as before, whatever the condition.
    EXPECT_EQ(post("{", ifMatch(get("").etag)).body, R"({"ok":false})");
}

TEST_F(DataRevisionTest, UnchangedDocumentsAreAnsweredWithoutABody) {
    ASSERT_EQ(post(R"({"a":1})", "").status, "200 OK");
    const std::string tag = get("").etag;
    for (const std::string& seen : {tag, "W/" + tag, "\"x\", " + tag, std::string("*")}) {
        const Tagged same = get(ifNoneMatch(seen));
        EXPECT_EQ(same.status, "304 Not Modified") << seen;
        EXPECT_EQ(same.body, "") << seen;
        EXPECT_EQ(same.etag, tag) << seen;
    }
    ASSERT_EQ(post(R"({"a":2})", "").status, "200 OK");
    const Tagged changed = get(ifNoneMatch(tag));
    EXPECT_EQ(changed.status, "200 OK");
    EXPECT_EQ(changed.body, R"({"a":2})");
    EXPECT_NE(changed.etag, tag);
    // A file edited by hand is a new revision too.
    ASSERT_TRUE(writeFile(file(), R"({"a":3})"));
    EXPECT_EQ(get(ifNoneMatch(changed.etag)).body, R"({"a":3})");
}

// A JSON string of exactly `size` bytes, quotes included. (Built in place: GCC's -O3 reports a
// false overlap for a long string concatenated between two literals.)
std::string quotedOfSize(std::size_t size) {
    std::string text(size, 'x');
    text.front() = '"';
    text.back() = '"';
    return text;
}

std::string nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST_F(DataRouteTest, StoresTrimmedDocumentsAndReturnsThemVerbatim) {
    EXPECT_EQ(get(), "{}");
    EXPECT_EQ(post(" \t{\"a\":1}\r\n "), R"({"ok":true})");
    EXPECT_EQ(get(), R"({"a":1})");
    // Any method but POST reads.
    EXPECT_EQ(bodyOf(call("PUT /v1/data HTTP/1.1\r\n\r\n")), R"({"a":1})");
    for (std::string_view value : {R"("just a string")", "42", "null", "[]"}) {
        EXPECT_EQ(post(value), R"({"ok":true})") << value;
        EXPECT_EQ(get(), value);
    }
    EXPECT_EQ(post(nested(128)), R"({"ok":true})");
}

TEST_F(DataRouteTest, RefusedDocumentsLeaveTheStoredOneAlone) {
    ASSERT_EQ(post(R"({"keep":true})"), R"({"ok":true})");
    const std::string tooLong = quotedOfSize(8388608 + 1);
    for (std::string_view bad :
         {std::string_view(""), std::string_view("  \n "), std::string_view(R"({"a":1}{"b":2})"),
          std::string_view(R"({"a":)"), std::string_view("nul"), std::string_view("{'a':1}"),
          std::string_view(tooLong), std::string_view("{\"a\":1}\0{\"b\":2}", 15)}) {
        EXPECT_EQ(post(bad), R"({"ok":false})") << bad.substr(0, 30);
    }
    EXPECT_EQ(post(nested(129)), R"({"ok":false})");
    // A declared length over the body cap is refused before anything is read.
    EXPECT_EQ(bodyOf(call("POST /v1/data HTTP/1.1\r\nContent-Length: 16777217\r\n\r\n{}")),
              R"({"ok":false})");
    // A body cut short of its length is not stored, even when the part that came is a document.
    EXPECT_EQ(bodyOf(call("POST /v1/data HTTP/1.1\r\nContent-Length: 5000\r\n\r\n{\"a\":1}")),
              R"({"ok":false})");
    EXPECT_EQ(get(), R"({"keep":true})");
}

TEST_F(DataRouteTest, ExactlyTheLargestDocumentIsStored) {
    const std::string largest = quotedOfSize(8388608);
    EXPECT_EQ(post(largest), R"({"ok":true})");
    EXPECT_EQ(get(), largest);
}

TEST_F(DataRouteTest, HandEditedFilesAreReturnedUnlessNotText) {
    ASSERT_TRUE(writeFile(file(), "{not json"));
    EXPECT_EQ(get(), "{not json");
    ASSERT_TRUE(writeFile(file(), "{\"a\":\"\xFF\"}"));
    EXPECT_EQ(get(), "{}");
    // The folder comes back when it was deleted under the running agent.
    std::filesystem::remove_all(server_.dataDir().path());
    EXPECT_EQ(get(), "{}");
    EXPECT_EQ(post("[1]"), R"({"ok":true})");
    EXPECT_EQ(get(), "[1]");
}

TEST_F(DataRouteTest, ReadersNeverSeeHalfADocumentWhileStoresRun) {
    const std::string a = "[\"" + std::string(300000, 'a') + "\"]";
    const std::string b = "{\"b\":\"" + std::string(200000, 'b') + "\"}";
    ASSERT_EQ(post(a), R"({"ok":true})");
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 30; ++i)
            EXPECT_EQ(post(i % 2 ? a : b), R"({"ok":true})") << "store " << i;
        done = true;
    });
    int reads = 0;
    while (!done) {
        const std::string got = get();
        ++reads;
        if (got != a && got != b)
            ADD_FAILURE() << "read " << got.size() << " bytes: " << got.substr(0, 40);
    }
    writer.join();
    EXPECT_GT(reads, 0);
}

} // namespace
} // namespace hubora::test
