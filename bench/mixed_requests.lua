-- The soak's request mix for wrk: the page, an asset, small JSON routes, the settings document,
-- a preflight, a refused host and a missing route, in turn. ASSET is set by bench/soak.sh.
local asset = os.getenv("ASSET") or "/"
local requests = {
    wrk.format("GET", "/"),
    wrk.format("GET", asset),
    wrk.format("GET", "/v1/agent"),
    wrk.format("GET", "/v1/data"),
    wrk.format("GET", "/v1/usage"),
    wrk.format("OPTIONS", "/v1/data", {["Origin"] = "https://hubora.app",
                                       ["Access-Control-Request-Method"] = "POST"}),
    wrk.format("GET", "/v1/agent", {["Host"] = "evil.example"}),
    wrk.format("GET", "/v1/nothing-here"),
    wrk.format("POST", "/v1/data", {["Content-Type"] = "application/json"},
               '{"widgets":[{"id":"clock","x":1}],"theme":"dark"}'),
}
local i = 0
request = function()
    i = i % #requests + 1
    return requests[i]
end
