#include "update/replacement_script.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

TEST(ReplacementScript, BatchFileBytesWithSpacesAndPercentInThePath) {
    const std::string script = replacementScript(
        ScriptKind::Batch, "C:/Program Files (x86)/100% Hubora/hubora-agent.new.exe",
        "C:\\Program Files (x86)\\100% Hubora\\hubora-agent.exe");
    EXPECT_EQ(script, "@echo off\r\n"
                      "ping 127.0.0.1 -n 3 >nul\r\n"
                      ":retry\r\n"
                      "move /y \"C:\\Program Files (x86)\\100%% Hubora\\hubora-agent.new.exe\" "
                      "\"C:\\Program Files (x86)\\100%% Hubora\\hubora-agent.exe\" >nul 2>&1\r\n"
                      "if exist \"C:\\Program Files (x86)\\100%% Hubora\\hubora-agent.new.exe\" "
                      "( ping 127.0.0.1 -n 2 >nul & goto retry )\r\n"
                      "start \"\" \"C:\\Program Files (x86)\\100%% Hubora\\hubora-agent.exe\"\r\n"
                      "del \"%~f0\"\r\n");
}

TEST(ReplacementScript, BatchFileKeepsVariableLikeNamesLiteral) {
    const std::string script =
        replacementScript(ScriptKind::Batch, "D:\\%PATH%\\n.exe", "D:\\%PATH%\\a.exe");
    EXPECT_NE(script.find("move /y \"D:\\%%PATH%%\\n.exe\" \"D:\\%%PATH%%\\a.exe\""),
              std::string::npos);
    EXPECT_EQ(script.find("%PATH%\\"), std::string::npos);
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
