/*
 * Plain records for the login reply: LoginInfo holds the account and the configuration, and the
 * configuration holds the feature switches. Each struct is followed by a PELLORY_JSON_RECORD line
 * naming its members for the JSON layer, with inner records declared before those that contain
 * them. Numbers start at 0 and flags at false, so a fresh record has every feature off.
 */
#pragma once
#include <cstdint>
#include <string>

#include "platform/json/Json.h"

namespace Drelmo::Sorvik::QXSDK {

// The player's account, as the login record carries it.
struct AccountDto {
  std::string accessToken;
  std::string activityChannel;
  std::string countryCode;
  std::string ctime;
  bool newUser = false;
  std::int64_t userId = 0;
  // In milliseconds, unlike PlayerBonusRecord::curTime, which is in seconds: 1700000000000 here is
  // 1700000000 there.
  std::int64_t currentTimeStamp = 0;  // server time at login, ms since 1970 UTC
  std::string inviteCode;
  std::string deviceId;
  std::string email;
  std::string symbol;
  // DoubleExtensions compares this with "IDR" exactly, so case matters.
  std::string currency;
};
// A member added to the struct has to be added to this list too, or the JSON layer is not told
// about it.
PELLORY_JSON_RECORD(AccountDto, accessToken, activityChannel, countryCode, ctime, newUser, userId, currentTimeStamp,
                    inviteCode, deviceId, email, symbol, currency)

// The server feature switches; a feature is on only when its switch is exactly 1.
struct GameScenesMap {
  std::int32_t LuckyScratch = 0;
  std::int32_t Slot = 0;
  std::int32_t Checkin = 0;
  std::int32_t LuckyWheel = 0;
  std::int32_t Openbox__bubble = 0;
  std::int32_t Openbox__popup = 0;
  std::int32_t Openbox__offline = 0;
  std::int32_t Openbox__float = 0;
  // At 0 InitUserScoreInfo returns at once, so neither the bonus pool nor the server's coin total
  // is requested from there.
  std::int32_t Balance = 0;
  std::int32_t invitation = 0;
  std::int32_t Achievement = 0;
  std::int32_t daily_task = 0;
  std::int32_t new_user_envelope = 0;
  std::int32_t invitation_ad_rebate = 0;
  std::int32_t ad_rebate = 0;
  std::int32_t lucky_draw = 0;
  std::int32_t coin_wall = 0;
  std::int32_t client_json = 0;
  std::int32_t bonus_pool = 0;
  std::int32_t newcomer_task = 0;
  std::int32_t christmas = 0;
  std::int32_t daily_bonus = 0;
  std::int32_t old_invited = 0;
  std::int32_t new_lucky_wheel = 0;
  std::int32_t pop_up_ad = 0;
  std::int32_t announce = 0;
  std::int32_t custom_withdraw = 0;
  std::int32_t guess_color = 0;
};
PELLORY_JSON_RECORD(GameScenesMap, LuckyScratch, Slot, Checkin, LuckyWheel, Openbox__bubble, Openbox__popup,
                    Openbox__offline, Openbox__float, Balance, invitation, Achievement, daily_task, new_user_envelope,
                    invitation_ad_rebate, ad_rebate, lucky_draw, coin_wall, client_json, bonus_pool, newcomer_task,
                    christmas, daily_bonus, old_invited, new_lucky_wheel, pop_up_ad, announce, custom_withdraw,
                    guess_color)

struct ConfigDto {
  bool mstatus = false;
  bool withdrawStatus = false;
  GameScenesMap gameScenesMap;
};
PELLORY_JSON_RECORD(ConfigDto, mstatus, withdrawStatus, gameScenesMap)

// The login record: part 2 of the login reply.
struct LoginInfo {
  AccountDto accountDto;
  ConfigDto configDto;
};
PELLORY_JSON_RECORD(LoginInfo, accountDto, configDto)

}  // namespace Drelmo::Sorvik::QXSDK
