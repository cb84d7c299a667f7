#include "usage/usage_store.h"

#include "core/json_check.h"
#include "core/json_writer.h"
#include "platform/files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace hubora {

std::optional<UsageTable> parseUsageTable(std::string_view text) {
    const auto parsed = parseJson(text, kFetchedJsonDepth);
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    const nlohmann::json& doc = *parsed;
    UsageTable table;
    for (const auto& [day, apps] : doc.items()) {
        if (!apps.is_object())
            return std::nullopt;
        AppSeconds& row = table[day];
        for (const auto& [app, secs] : apps.items()) {
            if (!secs.is_number_unsigned())
                return std::nullopt;
            row[app] = secs.get<std::uint64_t>();
        }
    }
    return table;
}

std::string renderUsageTable(const UsageTable& table) {
    std::string out;
    JsonObject days(out);
    for (const auto& [day, apps] : table) {
        JsonObject seconds = days.object(JsonName::of(day));
        for (const auto& [app, secs] : apps)
            seconds.member(JsonName::of(app), secs);
    }
    days.close();
    return out;
}

void UsageStore::addSample(const std::string& day, const std::string& app) {
    std::lock_guard lock(mutex_);
    loadOnce();
    std::uint64_t& secs = table_[day][app];
    secs = addSeconds(secs, kSampleSeconds);
    if (++samples_ % kSamplesPerSave == 0)
        save();
}

void UsageStore::read(const std::function<void(const UsageTable&)>& read) {
    std::lock_guard lock(mutex_);
    loadOnce();
    read(table_);
}

void UsageStore::saveIfLoaded() {
    std::lock_guard lock(mutex_);
    if (loaded_)
        save();
}

void UsageStore::loadOnce() {
    if (loaded_)
        return;
    loaded_ = true;
    if (const auto text = readFile(file_()))
        table_ = parseUsageTable(*text).value_or(UsageTable{});
}

void UsageStore::save() {
    if (table_.size() > kDaysKept) {
        std::vector<std::string> days;
        for (const auto& entry : table_)
            days.push_back(entry.first);
        std::sort(days.begin(), days.end());
        for (std::size_t i = 0; i < days.size() - kDaysKept; ++i)
            table_.erase(days[i]);
    }
    writeFileAtomically(file_(), renderUsageTable(table_));
}

} // namespace hubora
