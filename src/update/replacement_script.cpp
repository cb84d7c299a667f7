#include "update/replacement_script.h"

namespace hubora {
namespace {

// The last component of a path written with either separator.
std::string_view fileName(std::string_view path) {
    const std::size_t cut = path.find_last_of("\\/");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// cmd expands "%" in a batch line even inside quotes, so a name such as "100%" is written
// "100%%"; names cannot hold a double quote, so quoting them is enough for the rest.
std::string batchName(std::string_view name) {
    std::string out(1, '"');
    for (const char c : name) {
        if (c == '%')
            out.append("%%");
        else
            out.push_back(c);
    }
    out.push_back('"');
    return out;
}

// cmd reads a batch file in the console's code page, never as UTF-8, so a folder under a Korean
// user name written into the script would name nothing and the move would be retried forever.
// The script runs in the executable's folder (where the download lies too) and names files only.
std::string batchScript(std::string_view newPath, std::string_view exePath) {
    const std::string fresh = batchName(fileName(newPath));
    const std::string exe = batchName(fileName(exePath));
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
