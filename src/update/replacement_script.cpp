#include "update/replacement_script.h"

namespace hubora {
namespace {

// cmd expands "%" in a batch line even inside quotes, so a folder such as "100%" is written
// "100%%"; paths cannot hold a double quote, so quoting them is enough for the rest.
std::string batchPath(std::string_view path) {
    std::string out;
    for (const char c : path) {
        if (c == '/')
            out.push_back('\\');
        else if (c == '%')
            out.append("%%");
        else
            out.push_back(c);
    }
    return out;
}

std::string batchScript(std::string_view newPath, std::string_view exePath) {
    const std::string fresh = "\"" + batchPath(newPath) + "\"";
    const std::string exe = "\"" + batchPath(exePath) + "\"";
    // The first ping gives the agent about two seconds to end; the move is retried about once a
    // second for as long as the running executable is still locked.
    return "@echo off\r\n"
           "ping 127.0.0.1 -n 3 >nul\r\n"
           ":retry\r\n"
           "move /y " +
           fresh + " " + exe +
           " >nul 2>&1\r\n"
           "if exist " +
           fresh +
           " ( ping 127.0.0.1 -n 2 >nul & goto retry )\r\n"
           "start \"\" " +
           exe +
           "\r\n"
           "del \"%~f0\"\r\n";
}

// Single quotes keep every character literal; a quote itself is closed, escaped and reopened.
std::string shellQuoted(std::string_view path) {
    std::string out = "'";
    for (const char c : path) {
        if (c == '\'')
            out.append("'\\''");
        else
            out.push_back(c);
    }
    return out + "'";
}

std::string shellScript(std::string_view newPath, std::string_view exePath) {
    const std::string fresh = shellQuoted(newPath);
    const std::string exe = shellQuoted(exePath);
    return "#!/bin/sh\n"
           "sleep 2\n"
           "while [ -e " +
           fresh +
           " ]; do\n"
           "  mv -f " +
           fresh + " " + exe +
           " >/dev/null 2>&1 || sleep 1\n"
           "done\n" +
           exe +
           " </dev/null >/dev/null 2>&1 &\n"
           "rm -f \"$0\"\n";
}

} // namespace

ScriptFiles scriptFiles(ScriptKind kind) {
    if (kind == ScriptKind::Batch)
        return {"hubora-agent.new.exe", "hubora-update.bat"};
    return {"hubora-agent.new", "hubora-update.sh"};
}

std::string replacementScript(ScriptKind kind, std::string_view newPath, std::string_view exePath) {
    return kind == ScriptKind::Batch ? batchScript(newPath, exePath)
                                     : shellScript(newPath, exePath);
}

} // namespace hubora
