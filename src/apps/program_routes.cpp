#include "apps/program_routes.h"

#include "apps/browse.h"
#include "core/paths.h"
#include "core/text.h"
#include "platform/path_policy.h"
#include "server/answers.h"

namespace hubora {

void handleApps(ApiRequest& req, Agent& agent) {
    Programs& programs = agent.programs;
    const std::string body = programs.catalog.body([&] {
        return catalogJson(buildCatalog({agent.registry, programs.env, programs.decodeAnsi}));
    });
    answerJson(req, status::kOk, body);
}

void handleAppIcon(ApiRequest& req, Agent& agent) {
    const std::string path = req.param("path").value_or("");
    // A missing file is not remembered: it may be there on the next request.
    Programs& programs = agent.programs;
    const bool local = !isNetworkOrDevicePath(path);
    const auto png = local && existsAt(pathFromUtf8(path))
                         ? programs.icons.icon(path, programs.extractIcon)
                         : std::nullopt;
    if (png)
        writePngAnswer(req.socket(), req.echoOrigin(), *png);
    else
        answerJson(req, status::kNotFound, R"({"error":"icon"})");
}

void handleBrowse(ApiRequest& req, Agent& agent) {
    const std::string dir = req.param("dir").value_or("");
    if (trim(dir).empty())
        answerJson(req, status::kOk, browseRootsJson(agent.programs.env("USERPROFILE")));
    else
        answerJson(req, status::kOk, browseFolderJson(dir));
}

void handleRecent(ApiRequest& req, Agent& agent) {
    answerJson(req, status::kOk,
               recentFilesJson(agent.programs.env("USERPROFILE"), recentLimit(req.param("limit"))));
}

} // namespace hubora
