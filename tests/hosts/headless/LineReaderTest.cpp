/*
 * Checks how LineReader cuts a byte stream into lines, using a pipe whose write end the test
 * controls. Next returns a status and fills the line; unfinished text stays in the reader until
 * more bytes or the end of the stream arrive.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "hosts/headless/LineReader.h"

namespace {

using Status = hosts::LineReader::Status;

class LineReaderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(::pipe(fds), 0); }
    void TearDown() override {
        ::close(fds[0]);
        // CloseWriter leaves -1 here, so a descriptor is not closed twice.
        if (fds[1] >= 0) ::close(fds[1]);
    }
    void Write(const std::string& text) {
        size_t done = 0;
        // A pipe may accept fewer bytes than offered, so writing goes on from where the last call
        // stopped.
        while (done < text.size()) {
            ssize_t n = ::write(fds[1], text.data() + done, text.size() - done);
            ASSERT_GT(n, 0);
            done += static_cast<size_t>(n);
        }
    }
    void CloseWriter() {
        ::close(fds[1]);
        fds[1] = -1;
    }

    int fds[2] = {-1, -1};
    std::string line;
};

TEST_F(LineReaderTest, SplitsLinesAndWaitsForTheRest) {
    hosts::LineReader reader(fds[0]);
    EXPECT_EQ(reader.Next(line, 0), Status::Timeout);
    // One whole line with a CRLF ending, then the start of a second that has to survive the
    // Timeout below.
    Write("{\"id\":1}\r\n{\"id\"");
    ASSERT_EQ(reader.Next(line, 100), Status::Line);
    EXPECT_EQ(line, "{\"id\":1}");
    EXPECT_EQ(reader.Next(line, 0), Status::Timeout);
    Write(":2}\n\n{\"id\":3}");
    ASSERT_EQ(reader.Next(line, 100), Status::Line);
    EXPECT_EQ(line, "{\"id\":2}");
    ASSERT_EQ(reader.Next(line, 100), Status::Line);
    // An empty line is reported as a line, not skipped.
    EXPECT_EQ(line, "");
    CloseWriter();
    // The last line counts without a line break.
    ASSERT_EQ(reader.Next(line, -1), Status::Line);
    EXPECT_EQ(line, "{\"id\":3}");
    EXPECT_EQ(reader.Next(line, -1), Status::End);
}

TEST_F(LineReaderTest, DropsAnOverlongLineAndKeepsReading) {
    hosts::LineReader reader(fds[0]);
    std::string big(hosts::LineReader::kMaxLine + 10, 'x');
    // The writer would block on a full pipe, so the reader drains it from here.
    std::thread writer([&] {
        Write(big + "\n{\"id\":4}\n");
        CloseWriter();
    });
    Status status;
    // A Timeout here only means that the writer thread has not delivered enough yet.
    while ((status = reader.Next(line, 1000)) == Status::Timeout) {
    }
    // Joining comes before TearDown looks at fds[1], which the thread changes.
    writer.join();
    EXPECT_EQ(status, Status::TooLong);
    // The rest of the long line was thrown away up to its line break, so the next line is intact.
    ASSERT_EQ(reader.Next(line, -1), Status::Line);
    EXPECT_EQ(line, "{\"id\":4}");
    EXPECT_EQ(reader.Next(line, -1), Status::End);
}

}  // namespace
