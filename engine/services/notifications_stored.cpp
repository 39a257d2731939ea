/*
 * Keeps the pending notifications as one JSON array in the key-value store, with no copy in
 * memory. Each change reads the whole list through Pending(), edits it and writes it all back
 * through Save(). No lock spans the two steps, so calls that change the list must not overlap.
 */
#include "engine/services/notifications_stored.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace engine {

namespace {

using Json = nlohmann::json;

Json ToJson(const PendingNotification& n) {
    return {{"id", n.id},
            {"title", n.content.title},
            {"subtitle", n.content.subtitle},
            {"body", n.content.body},
            {"categoryId", n.content.categoryId},
            {"due", n.dueTime}};
}

bool FromJson(const Json& j, PendingNotification& out) {
    // Only the id and due time are required; a text field that is missing or not a string becomes
    // empty.
    if (!j.is_object() || !j.contains("id") || !j["id"].is_number_integer() || !j.contains("due") ||
        !j["due"].is_number())
        return false;
    out.id = j["id"].get<int64_t>();
    out.dueTime = j["due"].get<double>();
    if (!std::isfinite(out.dueTime)) return false;
    auto text = [&j](const char* key) {
        return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
    };
    out.content = {text("title"), text("subtitle"), text("body"), text("categoryId")};
    return true;
}

}  // namespace

std::vector<PendingNotification> StoredLocalNotifications::Pending() const {
    std::vector<PendingNotification> pending;
    const std::string text = store->GetString(STORE_KEY);
    if (text.empty()) return pending;
    // With exceptions off, malformed text gives a discarded value, which is not an array, so it
    // takes the same path as valid JSON of another type.
    const Json list = Json::parse(text, nullptr, false);
    if (!list.is_array()) {
        spdlog::warn("notifications: the stored pending list is unreadable; treating it as empty");
        return pending;
    }
    for (const Json& item : list) {
        PendingNotification n;
        // An entry that fails is skipped here, and disappears from the store at the next Save().
        if (FromJson(item, n)) pending.push_back(std::move(n));
    }
    // Stable, so notifications due at the same moment stay in the order they were stored.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const auto& a, const auto& b) { return a.dueTime < b.dueTime; });
    return pending;
}

void StoredLocalNotifications::Save(const std::vector<PendingNotification>& pending) {
    Json list = Json::array();
    for (const auto& n : pending) list.push_back(ToJson(n));
    // Without the replace handler, dump() throws on invalid UTF-8 in a title or body.
    store->SetString(STORE_KEY, list.dump(-1, ' ', false, Json::error_handler_t::replace));
}

int64_t StoredLocalNotifications::Schedule(const NotificationContent& content, double delaySeconds) {
    if (!std::isfinite(delaySeconds) || delaySeconds < 0) delaySeconds = 0;
    std::vector<PendingNotification> pending = Pending();
    int64_t id = 1;
    // One above the highest pending id: 3 and 7 give 8, and an empty list gives 1. An id can
    // therefore come back once its notification is no longer pending.
    for (const auto& n : pending) id = std::max(id, n.id + 1);
    pending.push_back({id, content, now() + delaySeconds});
    Save(pending);
    return id;
}

std::vector<PendingNotification> StoredLocalNotifications::CancelAllPending() {
    std::vector<PendingNotification> cancelled = Pending();
    // Nothing written when nothing is pending, so a start with no reminder leaves the store
    // alone; an unreadable list is cleared.
    const std::string text = store->GetString(STORE_KEY);
    // "[]" is what Save({}) itself writes, so an already emptied list is not written again.
    if (!cancelled.empty() || (!text.empty() && text != "[]")) Save({});
    return cancelled;
}

std::vector<PendingNotification> StoredLocalNotifications::TakeDue() {
    std::vector<PendingNotification> pending = Pending();
    // Read once, so every entry is judged against the same moment.
    const double time = now();
    std::vector<PendingNotification> due;
    std::vector<PendingNotification> rest;
    for (auto& n : pending) (n.dueTime <= time ? due : rest).push_back(std::move(n));
    // Polling with nothing due costs a read but no write.
    if (!due.empty()) Save(rest);
    return due;
}

}  // namespace engine
