#include "../support/SimRun.h"
#include "SimRunner.h"
#include "SimScript.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>

namespace pixelora {
namespace {

// Standard input as a pipe gives it: read once, no seeking back.
class PipeBuffer : public std::streambuf {
public:
    explicit PipeBuffer(std::string text)
        : m_text(std::move(text))
    {
        setg(m_text.data(), m_text.data(), m_text.data() + m_text.size());
    }

private:
    std::string m_text;
};

testing::SimResult RunFromPipe(const std::string& script)
{
    PipeBuffer buffer(script);
    std::istream input(&buffer);
    std::ostringstream out;
    std::ostringstream err;
    const int status = SimRunner::Main({}, input, out, err);
    return { status, out.str(), err.str() };
}

// The run reads its script as it goes; from a pipe it is kept aside first, so both ways give the
// same output, and a malformed or unknown line at the end still stops the run before it starts.
TEST(SimScriptStreamTest, APipedScriptRunsAsAReadableOneAndIsCheckedWholeFirst)
{
    const std::string script = "frames 30\ntap start\nseconds 0.5\ntap next\nclick settings\nframes 5\ndump screen\n"
                               "dump state\ndump ui\n";
    const testing::SimResult readable = testing::RunSim(script);
    const testing::SimResult piped = RunFromPipe(script);
    EXPECT_EQ(readable.status, 0) << readable.err;
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, readable.out);
    EXPECT_FALSE(piped.out.empty());

    for (const std::string& last : { std::string("fly away\n"), std::string("click noSuchElement\n") }) {
        for (const testing::SimResult& result : { testing::RunSim(script + last), RunFromPipe(script + last) }) {
            EXPECT_EQ(result.status, 2) << last;
            EXPECT_NE(result.err.find("line 10:"), std::string::npos) << result.err;
            EXPECT_TRUE(result.out.empty()) << last;
        }
    }
}

// Read a command at a time, the script gives what Parse gives, line numbers and frames included.
TEST(SimScriptStreamTest, ReadingACommandAtATimeGivesWhatParseGives)
{
    const std::string text = "# a comment\nframes 3\n\n  tap   left  # held briefly\nseconds 0.5\nkey down b\ndump state\n";
    SimScript whole;
    std::istringstream wholeInput(text);
    std::string error;
    ASSERT_TRUE(whole.Parse(wholeInput, error)) << error;
    SimScript stream;
    std::istringstream input(text);
    std::size_t index = 0;
    for (SimCommand command; stream.ReadNext(input, command, error); ++index) {
        ASSERT_LT(index, whole.Commands().size());
        const SimCommand& expected = whole.Commands()[index];
        EXPECT_EQ(command.kind, expected.kind);
        EXPECT_EQ(command.frames, expected.frames);
        EXPECT_EQ(command.argument, expected.argument);
        EXPECT_EQ(command.line, expected.line);
    }
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(index, whole.Commands().size());
    EXPECT_EQ(whole.Commands()[1].argument, "left");
    EXPECT_EQ(whole.Commands()[1].line, 4);
    EXPECT_EQ(whole.Commands()[2].frames, 30);
}

} // namespace
} // namespace pixelora
