#include "update/replacement_script.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

TEST(ReplacementScript, BatchFileNamesOnlyTheFilesOfItsOwnFolder) {
    // The folder, with its spaces, parentheses, "%" and Korean user name, never reaches the
    // script: cmd would read those bytes in the console's code page.
    const std::string script = replacementScript(
        ScriptKind::Batch, "C:/Users/홍길동/Program Files (x86)/100% Hubora/hubora-agent.new.exe",
        "C:\\Users\\홍길동\\Program Files (x86)\\100% Hubora\\hubora-agent.exe");
    EXPECT_EQ(script,
              "@echo off\r\n"
              "ping 127.0.0.1 -n 3 >nul\r\n"
              ":retry\r\n"
              "move /y \"hubora-agent.new.exe\" \"hubora-agent.exe\" >nul 2>&1\r\n"
              "if exist \"hubora-agent.new.exe\" ( ping 127.0.0.1 -n 2 >nul & goto retry )\r\n"
              "start \"\" \"hubora-agent.exe\"\r\n"
              "del \"%~f0\"\r\n");
}

TEST(ReplacementScript, BatchFileKeepsVariableLikeNamesLiteral) {
    const std::string script =
        replacementScript(ScriptKind::Batch, "D:\\x\\n.exe", "D:\\x\\%PATH%.exe");
    EXPECT_NE(script.find("move /y \"n.exe\" \"%%PATH%%.exe\""), std::string::npos);
    EXPECT_EQ(script.find("\"%PATH%"), std::string::npos);
}

TEST(ReplacementScript, ShellScriptQuotesEveryPath) {
    const std::string script = replacementScript(
        ScriptKind::Shell, "/opt/it's 100%/hubora-agent.new", "/opt/it's 100%/hubora-agent");
    EXPECT_EQ(script, "#!/bin/sh\n"
                      "sleep 2\n"
                      "while [ -e '/opt/it'\\''s 100%/hubora-agent.new' ]; do\n"
                      "  mv -f '/opt/it'\\''s 100%/hubora-agent.new' "
                      "'/opt/it'\\''s 100%/hubora-agent' >/dev/null 2>&1 || sleep 1\n"
                      "done\n"
                      "'/opt/it'\\''s 100%/hubora-agent' </dev/null >/dev/null 2>&1 &\n"
                      "rm -f \"$0\"\n");
}

TEST(ReplacementScript, FileNamesPerKind) {
    EXPECT_EQ(scriptFiles(ScriptKind::Batch).download, "hubora-agent.new.exe");
    EXPECT_EQ(scriptFiles(ScriptKind::Batch).script, "hubora-update.bat");
    EXPECT_EQ(scriptFiles(ScriptKind::Shell).download, "hubora-agent.new");
    EXPECT_EQ(scriptFiles(ScriptKind::Shell).script, "hubora-update.sh");
}

} // namespace
} // namespace hubora
