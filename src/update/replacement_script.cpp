#include "update/replacement_script.h"

#include <string>
#include <vector>

namespace hubora {
namespace {

// A placeholder of the templates below and what it stands for.
struct Fill {
    std::string_view token;
    std::string value;
};

// The template's lines, each ended by `lineEnd`, with every placeholder replaced.
template <std::size_t N>
std::string render(const std::string_view (&lines)[N], std::string_view lineEnd,
                   const std::vector<Fill>& fills) {
    std::string out;
    for (const std::string_view line : lines) {
        std::size_t at = 0;
        while (at < line.size()) {
            const std::size_t open = line.find('{', at);
            if (open == std::string_view::npos) {
                out.append(line.substr(at));
                break;
            }
            out.append(line.substr(at, open - at));
            const std::size_t close = line.find('}', open);
            const std::string_view token = line.substr(open + 1, close - open - 1);
            for (const Fill& fill : fills) {
                if (fill.token == token)
                    out.append(fill.value);
            }
            at = close + 1;
        }
        out.append(lineEnd);
    }
    return out;
}

// cmd reads a batch file in the console's code page, never as UTF-8, so a folder under a Korean
// user name written into the script would name nothing. The script runs in the executable's
// folder (where every file it touches lies) and names files only. `ping` is the pause (about a
// second per extra echo): `timeout` needs a console, which a hidden script does not have.
// Without a process id to watch, the script learns that the new build did not come up only
// from the missing healthy mark, and ends a build that hangs with taskkill.
constexpr std::string_view kBatch[] = {
    "@echo off",
    "ping 127.0.0.1 -n 3 >nul",
    "copy /y {exe} {previous} >nul 2>&1",
    "if not exist {previous} goto restart",
    "set tries=0",
    ":swap",
    "move /y {new} {exe} >nul 2>&1",
    "if not exist {new} goto started",
    "set /a tries+=1",
    "if %tries% geq {unlock} goto abandon",
    "ping 127.0.0.1 -n 2 >nul",
    "goto swap",
    ":started",
    "del {healthy} >nul 2>&1",
    "start \"\" {exe}",
    "set waited=0",
    ":health",
    "ping 127.0.0.1 -n 2 >nul",
    "if exist {healthy} goto healthy",
    "set /a waited+=1",
    "if %waited% lss {healthySeconds} goto health",
    "taskkill /f /im {exe} >nul 2>&1",
    "set tries=0",
    ":restore",
    "move /y {previous} {exe} >nul 2>&1",
    "if not exist {previous} goto restored",
    "set /a tries+=1",
    "if %tries% geq {unlock} goto end",
    "ping 127.0.0.1 -n 2 >nul",
    "goto restore",
    ":restored",
    "move /y {note} {rolledBack} >nul 2>&1",
    "start \"\" {exe}",
    "goto end",
    ":healthy",
    "del {previous} >nul 2>&1",
    "del {note} >nul 2>&1",
    "del {healthy} >nul 2>&1",
    "goto end",
    ":restart",
    "start \"\" {exe}",
    ":abandon",
    "del {new} >nul 2>&1",
    "del {previous} >nul 2>&1",
    "del {note} >nul 2>&1",
    ":end",
    "del \"%~f0\"",
};

// The agent started this script, so it waits on the agent's process id, and on the new build's
// own id for an exit before the healthy mark.
constexpr std::string_view kShell[] = {
    "#!/bin/sh",
    "exe={exe}",
    "new={new}",
    "previous={previous}",
    "note={note}",
    "healthy={healthy}",
    "rolled={rolledBack}",
    "tries=0",
    "while kill -0 {agent} 2>/dev/null; do",
    "  tries=$((tries + 1))",
    "  if [ \"$tries\" -ge {unlock} ]; then rm -f \"$new\" \"$note\" \"$0\"; exit 1; fi",
    "  sleep 1",
    "done",
    "if ! cp -p \"$exe\" \"$previous\" || ! mv -f \"$new\" \"$exe\"; then",
    "  rm -f \"$new\" \"$previous\" \"$note\"",
    "  \"$exe\" </dev/null >/dev/null 2>&1 &",
    "  rm -f \"$0\"",
    "  exit 1",
    "fi",
    "rm -f \"$healthy\"",
    "\"$exe\" </dev/null >/dev/null 2>&1 &",
    "pid=$!",
    "waited=0",
    "while [ ! -e \"$healthy\" ]; do",
    "  if ! kill -0 \"$pid\" 2>/dev/null || [ \"$waited\" -ge {healthySeconds} ]; then",
    "    kill -9 \"$pid\" 2>/dev/null",
    "    mv -f \"$previous\" \"$exe\" && mv -f \"$note\" \"$rolled\"",
    "    \"$exe\" </dev/null >/dev/null 2>&1 &",
    "    rm -f \"$0\"",
    "    exit 0",
    "  fi",
    "  sleep 1",
    "  waited=$((waited + 1))",
    "done",
    "rm -f \"$previous\" \"$note\" \"$healthy\" \"$0\"",
};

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

std::string shellPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/')
        path.push_back('/');
    return shellQuoted(path.append(name));
}

std::vector<Fill> batchFills(const ReplacementPlan& plan) {
    const ScriptFiles files = scriptFiles(ScriptKind::Batch);
    return {
        {"exe", batchName(plan.exeName)},
        {"new", batchName(files.download)},
        {"previous", batchName(files.previous)},
        {"note", batchName(kVersionNote)},
        {"healthy", batchName(kHealthyMark)},
        {"rolledBack", batchName(kRolledBackNote)},
        {"unlock", std::to_string(plan.limits.unlockSeconds)},
        {"healthySeconds", std::to_string(plan.limits.healthySeconds)},
    };
}

std::vector<Fill> shellFills(const ReplacementPlan& plan) {
    const ScriptFiles files = scriptFiles(ScriptKind::Shell);
    return {
        {"exe", shellPath(plan.folder, plan.exeName)},
        {"new", shellPath(plan.folder, files.download)},
        {"previous", shellPath(plan.folder, files.previous)},
        {"note", shellPath(plan.folder, kVersionNote)},
        {"healthy", shellPath(plan.folder, kHealthyMark)},
        {"rolledBack", shellPath(plan.folder, kRolledBackNote)},
        {"agent", std::to_string(plan.agent)},
        {"unlock", std::to_string(plan.limits.unlockSeconds)},
        {"healthySeconds", std::to_string(plan.limits.healthySeconds)},
    };
}

} // namespace

ScriptFiles scriptFiles(ScriptKind kind) {
    if (kind == ScriptKind::Batch)
        return {"hubora-agent.new.exe", "hubora-agent.old.exe", "hubora-update.bat"};
    return {"hubora-agent.new", "hubora-agent.old", "hubora-update.sh"};
}

std::string replacementScript(ScriptKind kind, const ReplacementPlan& plan) {
    return kind == ScriptKind::Batch ? render(kBatch, "\r\n", batchFills(plan))
                                     : render(kShell, "\n", shellFills(plan));
}

} // namespace hubora
