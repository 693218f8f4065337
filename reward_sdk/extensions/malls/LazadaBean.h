#pragma once
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// One campaign of the app's own partner campaign table (settings "partners.lazada.campaigns").
struct LazadaCampaign {
  std::string campaign_id;
  std::string campaign_type;
  std::string deeplink;
  std::string click_url;
  std::string impression_tracking_url;
  std::string click_tracking_url;
};
PELLORY_JSON_RECORD(LazadaCampaign, campaign_id, campaign_type, deeplink, click_url, impression_tracking_url,
                    click_tracking_url)

// One entry of the partner's ad decision.
struct LazadaTaget {
  std::string campaign_id;
  std::string tips;
  bool target = false;
};
PELLORY_JSON_RECORD(LazadaTaget, campaign_id, tips, target)

// The decision's data.
struct LazadaResponse {
  std::vector<LazadaTaget> target_list;
  std::string token;
};
PELLORY_JSON_RECORD(LazadaResponse, target_list, token)

// The partner offer; show false: no offer (all texts empty).
struct LazadaBean {
  bool show = false;
  std::string token;
  std::string eventId;
  std::string campaignId;
  std::string campaignType;
  std::string deeplink;
  std::string clickUrl;
  std::string impressionTrackingUrl;
  std::string clickTrackingUrl;
  bool operator==(const LazadaBean&) const = default;
};
PELLORY_JSON_RECORD(LazadaBean, show, token, eventId, campaignId, campaignType, deeplink, clickUrl,
                    impressionTrackingUrl, clickTrackingUrl)

}  // namespace Drelmo::Sorvik::QXSDKExtends
