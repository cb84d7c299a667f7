#include "update/replacement_script.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hubora {
namespace {

TEST(ReplacementScript, BatchFileNamesOnlyTheFilesOfItsOwnFolder) {
    // The folder, with its spaces, parentheses, "%" and Korean user name, never reaches the
    // script: cmd would read those bytes in the console's code page.
    const std::string script =
        replacementScript(ScriptKind::Batch, {"C:\\Users\\홍길동\\Program Files (x86)\\100% Hubora",
                                              "hubora-agent.exe", 4242});
    EXPECT_EQ(script, "@echo off\r\n"
                      "ping 127.0.0.1 -n 3 >nul\r\n"
                      "copy /y \"hubora-agent.exe\" \"hubora-agent.old.exe\" >nul 2>&1\r\n"
                      "if not exist \"hubora-agent.old.exe\" goto restart\r\n"
                      "set tries=0\r\n"
                      ":swap\r\n"
                      "move /y \"hubora-agent.new.exe\" \"hubora-agent.exe\" >nul 2>&1\r\n"
                      "if not exist \"hubora-agent.new.exe\" goto started\r\n"
                      "set /a tries+=1\r\n"
                      "if %tries% geq 120 goto abandon\r\n"
                      "ping 127.0.0.1 -n 2 >nul\r\n"
                      "goto swap\r\n"
                      ":started\r\n"
                      "del \"hubora-update.ok\" >nul 2>&1\r\n"
                      "start \"\" \"hubora-agent.exe\"\r\n"
                      "set waited=0\r\n"
                      ":health\r\n"
                      "ping 127.0.0.1 -n 2 >nul\r\n"
                      "if exist \"hubora-update.ok\" goto healthy\r\n"
                      "set /a waited+=1\r\n"
                      "if %waited% lss 30 goto health\r\n"
                      "taskkill /f /im \"hubora-agent.exe\" >nul 2>&1\r\n"
                      "set tries=0\r\n"
                      ":restore\r\n"
                      "move /y \"hubora-agent.old.exe\" \"hubora-agent.exe\" >nul 2>&1\r\n"
                      "if not exist \"hubora-agent.old.exe\" goto restored\r\n"
                      "set /a tries+=1\r\n"
                      "if %tries% geq 120 goto end\r\n"
                      "ping 127.0.0.1 -n 2 >nul\r\n"
                      "goto restore\r\n"
                      ":restored\r\n"
                      "move /y \"hubora-update.version\" \"hubora-update.rolledback\" >nul 2>&1\r\n"
                      "start \"\" \"hubora-agent.exe\"\r\n"
                      "goto end\r\n"
                      ":healthy\r\n"
                      "del \"hubora-agent.old.exe\" >nul 2>&1\r\n"
                      "del \"hubora-update.version\" >nul 2>&1\r\n"
                      "del \"hubora-update.ok\" >nul 2>&1\r\n"
                      "goto end\r\n"
                      ":restart\r\n"
                      "start \"\" \"hubora-agent.exe\"\r\n"
                      ":abandon\r\n"
                      "del \"hubora-agent.new.exe\" >nul 2>&1\r\n"
                      "del \"hubora-agent.old.exe\" >nul 2>&1\r\n"
                      "del \"hubora-update.version\" >nul 2>&1\r\n"
                      ":end\r\n"
                      "del \"%~f0\"\r\n");
    EXPECT_TRUE(std::all_of(script.begin(), script.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
}

TEST(ReplacementScript, BatchFileKeepsVariableLikeNamesLiteral) {
    const std::string script = replacementScript(ScriptKind::Batch, {"D:\\x", "%PATH%.exe", 1});
    EXPECT_NE(script.find("move /y \"hubora-agent.new.exe\" \"%%PATH%%.exe\""), std::string::npos);
    EXPECT_NE(script.find("taskkill /f /im \"%%PATH%%.exe\""), std::string::npos);
    EXPECT_EQ(script.find("\"%PATH%"), std::string::npos);
}

TEST(ReplacementScript, LimitsAreTheSetupsOwn) {
    const ScriptLimits limits{.healthySeconds = 3, .unlockSeconds = 7};
    const std::string batch = replacementScript(ScriptKind::Batch, {"C:\\x", "a.exe", 1, limits});
    EXPECT_NE(batch.find("if %waited% lss 3 goto health\r\n"), std::string::npos);
    EXPECT_NE(batch.find("if %tries% geq 7 goto abandon\r\n"), std::string::npos);
    const std::string shell = replacementScript(ScriptKind::Shell, {"/x", "a", 1, limits});
    EXPECT_NE(shell.find("[ \"$waited\" -ge 3 ]"), std::string::npos);
    EXPECT_NE(shell.find("[ \"$tries\" -ge 7 ]"), std::string::npos);
}

TEST(ReplacementScript, ShellScriptQuotesEveryPathAndWaitsForTheAgent) {
    const std::string script =
        replacementScript(ScriptKind::Shell, {"/opt/it's 100%", "hubora-agent", 4242});
    EXPECT_TRUE(script.starts_with("#!/bin/sh\n"
                                   "exe='/opt/it'\\''s 100%/hubora-agent'\n"
                                   "new='/opt/it'\\''s 100%/hubora-agent.new'\n"
                                   "previous='/opt/it'\\''s 100%/hubora-agent.old'\n"
                                   "note='/opt/it'\\''s 100%/hubora-update.version'\n"
                                   "healthy='/opt/it'\\''s 100%/hubora-update.ok'\n"
                                   "rolled='/opt/it'\\''s 100%/hubora-update.rolledback'\n"
                                   "tries=0\n"
                                   "while kill -0 4242 2>/dev/null; do\n"))
        << script;
    // Paths appear only in the assignments; every later use is a quoted variable.
    const std::string afterAssignments = script.substr(script.find("tries=0"));
    EXPECT_EQ(afterAssignments.find("/opt"), std::string::npos);
    EXPECT_TRUE(script.ends_with("rm -f \"$previous\" \"$note\" \"$healthy\" \"$0\"\n"));
}

TEST(ReplacementScript, FileNamesPerKind) {
    EXPECT_EQ(scriptFiles(ScriptKind::Batch).download, "hubora-agent.new.exe");
    EXPECT_EQ(scriptFiles(ScriptKind::Batch).previous, "hubora-agent.old.exe");
    EXPECT_EQ(scriptFiles(ScriptKind::Batch).script, "hubora-update.bat");
    EXPECT_EQ(scriptFiles(ScriptKind::Shell).download, "hubora-agent.new");
    EXPECT_EQ(scriptFiles(ScriptKind::Shell).previous, "hubora-agent.old");
    EXPECT_EQ(scriptFiles(ScriptKind::Shell).script, "hubora-update.sh");
}

} // namespace
} // namespace hubora
