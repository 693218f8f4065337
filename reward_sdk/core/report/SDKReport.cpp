/*
 * Builds the SDK's named analytics events and passes them on to TrackModel. The Track methods turn
 * numbers and flags into text and go through Report, which logs the event and forwards it;
 * ReportAF does the same for attribution events. The one lasting state is the ad rebate count,
 * kept in the key-value store so that it outlives the process.
 */
#include "reward_sdk/core/report/SDKReport.h"

#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/text/Culture.h"
#include "reward_sdk/core/report/TrackModel.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

// Serves the log lines alone; the events themselves are forwarded as the map.
std::string AsJson(const SDKReport::Values& values) {
  engine::json::Json j = engine::json::Json::object();
  for (const auto& [k, v] : values) j[k] = v;
  return engine::json::Dump(j);
}

const char* Flag(bool b) { return b ? "1" : "0"; }

}  // namespace

std::string SDKReport::TwoDecimals(double value) { return engine::text::Format(value, "N2"); }

void SDKReport::Report(const std::string& eventName, const std::optional<Values>& values) {
  // Absent values become an empty map, so an event without properties, such as the achievement ad
  // ones, is still sent.
  Values props = values.value_or(Values{});
  engine::log::Debug("<color=#737373>上报事件：" + eventName + ", 属性：" + AsJson(props) + "</color>");
  TrackModel::ReportEvent(eventName, props);
}

void SDKReport::ReportAF(const std::string& eventName, const Values& values) {
  engine::log::Debug("<color=#737373>上报AF事件：" + eventName + ", 属性：" + AsJson(values) + "</color>");
  TrackModel::ReportAFEvent(eventName, values);
}

int SDKReport::AdRebateAddCount() { return engine::KeyValueStore::GetInt("ad_rebate_count", 0); }
void SDKReport::SetAdRebateAddCount(int value) { engine::KeyValueStore::SetInt("ad_rebate_count", value); }

void SDKReport::TrackLogin(double interval, bool isSuccessful) {
  Report(SDKReportEvent::login, Values{{"interval", TwoDecimals(interval)}, {"is_successful", Flag(isSuccessful)}});
}

void SDKReport::TrackAdRebate(double interval, bool isSuccessful) {
  // Counted before the report is built, so the number sent includes this success: with 4 stored, a
  // success sends "5" and a failure sends "4".
  if (isSuccessful) SetAdRebateAddCount(AdRebateAddCount() + 1);
  Report(SDKReportEvent::adRebate, Values{{"interval", TwoDecimals(interval)},
                                          {"is_successful", Flag(isSuccessful)},
                                          {"ad_rebate_count", std::to_string(AdRebateAddCount())}});
}

void SDKReport::TrackDoubleReward(double interval, const std::string& pageName) {
  Report(SDKReportEvent::double_reward, Values{{"interval", TwoDecimals(interval)}, {"page_name", pageName}});
}

void SDKReport::TrackOnlineTime(int time) {
  Report(SDKReportEvent::online_time, Values{{"interval", std::to_string(time)}});
}

void SDKReport::TrackGamePass(int level, std::optional<Values> values) {
  Values props = values.value_or(Values{});
  // Set after copying the caller's values, so the level argument wins over a "level" entry already
  // there.
  props["level"] = std::to_string(level);
  Report(SDKReportEvent::game_pass, props);
}

void SDKReport::TrackGameIn(int level, std::optional<Values> values) {
  Values props = values.value_or(Values{});
  props["level"] = std::to_string(level);
  Report(SDKReportEvent::game_in, props);
}

void SDKReport::AchievementAdClick() { Report(SDKReportEvent::achievement_ad_click); }
void SDKReport::AchievementAdShow() { Report(SDKReportEvent::achievement_ad_show); }
void SDKReport::AchievementAdSuccess() { Report(SDKReportEvent::achievement_ad_success); }
void SDKReport::AchievementAdFailed() { Report(SDKReportEvent::achievement_ad_failed); }

void SDKReport::TrackKeyEvent(const std::optional<std::vector<std::string>>& values) {
  // No list at all means no events, the same outcome as an empty list.
  if (!values) return;
  for (size_t i = 0; i < values->size(); ++i) {
    const std::string& value = (*values)[i];
    if (value.empty()) continue;
    // The number comes from the position in the list, counted from 1, and a skipped empty value
    // still uses up its number: "a", "", "c" send key_event1 and key_event3. Each goes out both as
    // an analytics and as an attribution event.
    std::string name = std::string(SDKReportEvent::key_event) + std::to_string(i + 1);
    Report(name, Values{{"key1", value}});
    ReportAF(name, Values{{"key1", value}});
  }
}

}  // namespace Drelmo::Sorvik::QXSDK
