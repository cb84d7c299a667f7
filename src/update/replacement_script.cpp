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

std::string inQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.append(1, '"').append(text).append(1, '"');
    return out;
}

std::string batchScript(std::string_view newPath, std::string_view exePath) {
    const std::string fresh = inQuotes(batchPath(newPath));
    const std::string exe = inQuotes(batchPath(exePath));
    // The first ping gives the agent about two seconds to end; the move is retried about once a
    // second for as long as the running executable is still locked.
    std::string script = "@echo off\r\nping 127.0.0.1 -n 3 >nul\r\n:retry\r\n";
    script.append("move /y ").append(fresh).append(" ").append(exe).append(" >nul 2>&1\r\n");
    script.append("if exist ")
        .append(fresh)
        .append(" ( ping 127.0.0.1 -n 2 >nul & goto retry )\r\n");
    script.append("start \"\" ").append(exe).append("\r\n");
    script.append("del \"%~f0\"\r\n");
    return script;
}

// Single quotes keep every character literal; a quote itself is closed, escaped and reopened.
std::string shellQuoted(std::string_view path) {
    std::string out(1, '\'');
    for (const char c : path) {
        if (c == '\'')
            out.append("'\\''");
        else
            out.push_back(c);
    }
    out.push_back('\'');
    return out;
}

std::string shellScript(std::string_view newPath, std::string_view exePath) {
    const std::string fresh = shellQuoted(newPath);
    const std::string exe = shellQuoted(exePath);
    std::string script = "#!/bin/sh\nsleep 2\n";
    script.append("while [ -e ").append(fresh).append(" ]; do\n");
    script.append("  mv -f ")
        .append(fresh)
        .append(" ")
        .append(exe)
        .append(" >/dev/null 2>&1 || sleep 1\n");
    script.append("done\n");
    script.append(exe).append(" </dev/null >/dev/null 2>&1 &\n");
    script.append("rm -f \"$0\"\n");
    return script;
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
